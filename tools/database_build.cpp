#include "tools/admin.h"

#include "core/profile.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace admin {

namespace {

// The half-built file to remove when the tool is interrupted (Ctrl+C, kill): written before
// the file exists, read by the signal handler, which may only call unlink and _exit.
char g_building[4096];

extern "C" void removeHalfBuilt(int signal) {
    if (g_building[0]) unlink(g_building);
    _exit(128 + signal);
}

class InterruptGuard {
public:
    explicit InterruptGuard(const QString& localFile) {
        const QByteArray path = QFile::encodeName(localFile);
        std::memset(g_building, 0, sizeof g_building);
        if (path.size() < qsizetype(sizeof g_building))
            std::memcpy(g_building, path.constData(), size_t(path.size()));
        struct sigaction action {};
        action.sa_handler = removeHalfBuilt;
        sigemptyset(&action.sa_mask);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaction(s, &action, nullptr);
    }
    ~InterruptGuard() {
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, SIG_DFL);
        g_building[0] = 0;
    }
};

// "host:path" → ("host:", "path"); a local path → ("", path).
QPair<QString, QString> splitServer(const QString& database) {
    if (!db::isServerDatabase(database)) return {QString(), database};
    const qsizetype colon = database.indexOf(u':');
    return {database.left(colon + 1), database.mid(colon + 1)};
}

// A name in the target's folder that nothing uses, hidden and marked as unfinished.
QString temporaryPath(const QString& localTarget) {
    const QFileInfo target(localTarget);
    for (;;) {
        const QString candidate = target.dir().filePath(
            QStringLiteral(".%1.%2-%3.criando")
                .arg(target.fileName())
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
    }
}

// Puts the finished file at the target unless something is there by now: a hard link is
// made only when the name is free (two runs racing for one target cannot both win), then
// the temporary name goes.
QString moveIntoPlace(const QString& temporary, const QString& target) {
    if (::link(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) !=
        0) {
        const int error = errno;
        return error == EEXIST
                   ? QStringLiteral("o arquivo %1 foi criado por outro processo durante a "
                                    "criação; nada foi alterado.")
                         .arg(target)
                   : QStringLiteral("não foi possível pôr o banco de dados em %1: %2")
                         .arg(target, QString::fromLocal8Bit(std::strerror(error)));
    }
    ::unlink(QFile::encodeName(temporary).constData());
    return {};
}

} // namespace

QString buildDatabase(const QString& target, const std::function<void(db::Connection&)>& fill) {
    const auto [server, localTarget] = splitServer(target);
    // A server on this machine shows its folder here: the database is then built under a
    // temporary name and moved into place as on a local disk. A remote server's folder is
    // out of reach; there the server builds the target itself (refusing an existing file),
    // and a half-made one is dropped, or left without its first user when the tool is
    // killed, which the program recognises as incomplete.
    const QString host = server.section(u':', 0, 0).section(u'/', 0, 0).toLower();
    const bool thisMachine =
        host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
    const QFileInfo folder(QFileInfo(localTarget).absolutePath());
    const bool viaTemporary =
        server.isEmpty() || (thisMachine && folder.isDir() && folder.isWritable());
    const QString localBuild = viaTemporary ? temporaryPath(localTarget) : localTarget;
    const QString building = server + localBuild;

    db::Connection c;
    std::optional<InterruptGuard> guard;
    try {
        if (viaTemporary) guard.emplace(localBuild);
        schema::createDatabase(c, building, profile().shiftCount);
        if (fill) fill(c);
        c.close();
    } catch (const db::Error& e) {
        // The file is ours: it did not exist before this run (createDatabase refuses one).
        if (c.isOpen() && server.size()) {
            try {
                c.drop();
            } catch (const db::Error&) {
                // The creation error below is the one the user needs to read.
            }
        }
        c.close();
        if (viaTemporary) QFile::remove(localBuild);
        const QString cause = db::causeText(e, target);
        return QStringLiteral("não foi possível criar o banco de dados %1: %2")
            .arg(target, cause.isEmpty() ? e.serverText() : cause);
    }
    if (!viaTemporary) return {};
    const QString moved = moveIntoPlace(localBuild, localTarget);
    if (!moved.isEmpty()) QFile::remove(localBuild);
    return moved;
}

} // namespace admin
