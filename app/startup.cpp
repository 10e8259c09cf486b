/*
 * Runs the start-up in this order: the profile, a splash held for a pause, the data module and
 * main window, opening and checking the database, and then the login. A failure at any step drops
 * the window; openDatabase or the login dialog has already called program::end. Running owns the
 * data module and window, and its destructor frees the window first.
 */
#include "app/startup.h"

#include "app/frm_abertura.h"
#include "app/frm_principal.h"
#include "app/frm_senha.h"
#include "core/messages.h"
#include "core/profile.h"
#include "app/program.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "db/principal.h"
#include "db/schema.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

namespace startup {

Running::Running() = default;
Running::Running(Running&&) noexcept = default;
// The global pointer is cleared only while it still points at this object's data module, so a
// module set by someone else is left alone.
Running::~Running() {
    window.reset();
    if (data && dmPrincipal == data.get()) dmPrincipal = nullptr;
}

void installTranslations(QCoreApplication& app) {
    // The translator is parented to the application, and it is deleted right away if the Brazilian
    // Portuguese Qt translations do not load.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

namespace {

// The local loop lets the splash paint during the pause, while clicks and keys wait until it ends.
void waitPainted(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool openOnline(db::Connection& connection, const Profile& p) {
    connection.userName = QString::fromLatin1(db::Connection::defaultUser);
    connection.password = QString::fromLatin1(db::Connection::defaultPassword);
    try {
        connection.open(p.onlineDatabase);
        return true;
    } catch (const db::Error&) {
        showMessage(QStringLiteral("Atenção, procedimento abortado, internet desligada ou problema no seu servidor web"),
                    MessageService::Icon::Warning);
        return false;
    }
}

// The program never runs without its database: a missing or unreadable file is named and
// the program ends.
bool openLocal(db::Connection& connection, const QString& workingDirectory) {
    // The database file is always looked for in the working directory.
    const QString path = QDir(workingDirectory).filePath(QStringLiteral("TESSARA.FDB"));
    if (!QFileInfo::exists(path)) {
        showMessage(QStringLiteral("Atenção, o banco de dados \"%1\" não foi encontrado. "
                                   "O sistema será encerrado.").arg(QDir::toNativeSeparators(path)),
                    MessageService::Icon::Error);
        return false;
    }
    try {
        connection.open(path);
        return true;
    } catch (const db::Error& e) {
        // Open in another program, read-only or on a full disk: said as such.
        const QString cause = db::causeText(e, path);
        showMessage(cause.isEmpty()
                        ? QStringLiteral("Atenção, não foi possível abrir o banco de dados \"%1\". "
                                         "O sistema será encerrado.")
                              .arg(QDir::toNativeSeparators(path))
                        : QStringLiteral("Atenção, não foi possível abrir o banco de dados: %1. "
                                         "O sistema será encerrado.")
                              .arg(cause),
                    MessageService::Icon::Error);
        return false;
    }
}

QString listed(const QStringList& names) {
    // Eleven names show as the first eight followed by " e mais 3".
    const int shown = 8;
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown) text += QStringLiteral(" e mais %1").arg(names.size() - shown);
    return text;
}

// A database that lacks part of the schema or every user (a creation cut short, another
// program's file) cannot be used: it is named with what it lacks, instead of a login no
// one can pass. One that only lacks what the upgrades add is used, with a word on them.
bool checkSchema(db::Connection& connection, const QString& name) {
    schema::Missing missing;
    try {
        missing = schema::inspect(connection);
    } catch (const db::Error& e) {
        const QString cause = db::causeText(e, name);
        showMessage(QStringLiteral("Atenção, não foi possível ler o banco de dados \"%1\"%2. "
                                   "O sistema será encerrado.")
                        .arg(QDir::toNativeSeparators(name),
                             cause.isEmpty() ? QString() : QStringLiteral(": ") + cause),
                    MessageService::Icon::Error);
        return false;
    }
    if (missing.unusable()) {
        showMessage(QStringLiteral("Atenção, o banco de dados \"%1\" está incompleto ou não é um "
                                   "banco de dados deste sistema (falta: %2). O sistema será "
                                   "encerrado.")
                        .arg(QDir::toNativeSeparators(name), listed(missing.all())),
                    MessageService::Icon::Error);
        return false;
    }
    if (missing.needsUpgrade())
        showMessage(QStringLiteral("Atenção, o banco de dados \"%1\" precisa ser atualizado "
                                   "(falta: %2). Use \"Procedimentos\", \"Atualizar Banco de "
                                   "Dados\" e \"Atualizar Banco de Dados II\".")
                        .arg(QDir::toNativeSeparators(name), listed(missing.all())),
                    MessageService::Icon::Warning);
    return true;
}

} // namespace

// Any earlier connection is closed first. Because of short-circuiting, checkSchema runs only after
// a successful open, and any failure closes the connection and ends the program.
bool openDatabase(TFrm_Principal& window, const Profile& p) {
    window.LOnLine->setVisible(p.online);
    session().workingDirectory = QDir::currentPath();
    db::Connection& connection = dmPrincipal->QuillonConnection;
    connection.close();
    const bool opened =
        (p.online ? openOnline(connection, p) : openLocal(connection, session().workingDirectory)) &&
        checkSchema(connection, connection.database());
    if (!opened) {
        connection.close();
        program::end();
    }
    return opened;
}

bool login(TFrm_Principal& window) {
    // A second call after a successful login returns at once, and an ending program skips the
    // dialog altogether.
    if (session().loginDone) return true;
    if (program::isEnding()) return false;
    {
        // The dialog is scoped so it is destroyed before the flag is checked; its done() has
        // already either filled the session or ended the program.
        TFrm_Senha dialog(&window);
        execModal(dialog);
    }
    if (program::isEnding()) return false;
    session().loginDone = true;
    return true;
}

Running start(const Options& options) {
    setUpProfile();

    TFrm_Abertura splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();
    (options.wait ? options.wait : waitPainted)(options.splashPause);

    Running running;
    running.data = std::make_unique<TdmPrincipal>();
    // The global is set before the window and openDatabase exist, since openDatabase reaches the
    // connection through it.
    dmPrincipal = running.data.get();
    running.window = std::make_unique<TFrm_Principal>();
    // The login runs only after the database has opened and passed its check. On failure the
    // returned Running has no window, so main returns 0, and the splash closes when it goes out of
    // scope.
    if (!openDatabase(*running.window, profile()) || !login(*running.window)) {
        running.window.reset();
        return running;
    }
    running.window->showMaximized();
    splash.close();
    return running;
}

} // namespace startup
