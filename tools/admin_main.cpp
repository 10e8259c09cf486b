/*
 * Holds the command registry, the shared output and error helpers, and the program's entry point.
 * Each subcommand's file constructs a Registration during static initialisation, which appends its
 * Command to the registry. main sets up the Qt application and the profile, takes the first
 * argument as the command name and hands the rest to the matching command's run. fail and usage
 * print to standard error and give the exit statuses 1 and 2 that commands return.
 */
#include "tools/admin.h"

#include "core/profile.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace admin {

namespace {

// A function-local static is built on first use, so Registration objects in other files can append
// to it during static initialisation, whatever order those files initialise in.
QList<Command>& registry() {
    static QList<Command> list;
    return list;
}

const char* const kProgram = "tessara-admin";

} // namespace

Registration::Registration(const Command& command) {
    registry().append(command);
}

QList<Command> commands() {
    // Sorting a copy makes the help order independent of the unspecified order in which files
    // register.
    QList<Command> list = registry();
    std::sort(list.begin(), list.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return list;
}

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int fail(const QString& text) {
    err() << "Erro: " << text << Qt::endl;
    return 1;
}

int usage(const Command& command) {
    err() << "Uso: " << kProgram << ' ' << command.name << ' ' << command.arguments << Qt::endl;
    return 2;
}

int usage(const QString& commandName) {
    for (const Command& c : commands())
        if (c.name == commandName) return usage(c);
    // An unknown name prints nothing and still gives 2.
    return 2;
}

QString newDatabasePath(const QString& path) {
    if (path.isEmpty()) {
        fail(QStringLiteral("informe o arquivo do banco de dados."));
        return {};
    }
    // On a server the server itself refuses to create over an existing file.
    if (db::isServerDatabase(path)) return path;
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    const QFileInfo folder(file.absolutePath());
    // exists() follows symbolic links and reports false for a dangling one; isSymLink catches that
    // case too, so no link is accepted as a new path.
    if (file.exists() || file.isSymLink()) {
        fail(QStringLiteral("o arquivo %1 já existe; nada foi alterado.").arg(absolute));
        return {};
    }
    if (!folder.isDir()) {
        fail(QStringLiteral("a pasta %1 não existe.").arg(folder.filePath()));
        return {};
    }
    if (!folder.isWritable()) {
        fail(QStringLiteral("sem permissão para gravar na pasta %1.").arg(folder.filePath()));
        return {};
    }
    return absolute;
}

} // namespace admin

namespace {

int help(QTextStream& s) {
    s << "Uso: tessara-admin COMANDO [ARGUMENTOS]" << Qt::endl
      << Qt::endl
      << "Comandos:" << Qt::endl;
    for (const admin::Command& c : admin::commands())
        s << "  " << c.name << ' ' << c.arguments << Qt::endl << "      " << c.summary << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A GUI application without a display: the report command paints pages (fonts, PDF).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before the application is constructed; a value already set
    // in the environment is kept.
    QGuiApplication app(argc, argv);
    // The profile is set up before any command runs, since commands read profile().
    setUpProfile();
    QStringList args = app.arguments().mid(1);
    // With no command, the help goes to standard error with status 2; asked for with --help, -h or
    // ajuda, it goes to standard output with status 0.
    if (args.isEmpty()) {
        help(admin::err());
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("ajuda"))
        return help(admin::out());
    // The command whose name matches gets the remaining arguments, and its status becomes the
    // program's.
    for (const admin::Command& c : admin::commands())
        if (c.name == name) return c.run(args);
    admin::fail(QStringLiteral("comando desconhecido: %1").arg(name));
    help(admin::err());
    return 2;
}
