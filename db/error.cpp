/*
 * Sorts a database error into a broad cause from its engine status codes and its operating-system
 * error number, then turns that cause into a Portuguese message naming the database path. The
 * checks in cause() run in a fixed priority, so an error carrying codes of several kinds gets the
 * first cause that matches.
 */
#include "db/error.h"

#include <QDir>
#include <cerrno>

namespace db {

Error::Cause Error::cause() const {
    const auto has = [this](long code) { return m_codes.contains(code); };
    // A full disk or exhausted quota wins over any engine code the error also carries.
    if (m_osError == ENOSPC || m_osError == EDQUOT) return Cause::DiskFull;
    if (has(gds::attachmentShutdown) || has(gds::shutdown) || has(gds::shutdownInProgress) ||
        has(gds::networkError) || has(gds::netConnect) || has(gds::netRead) || has(gds::netWrite) ||
        has(gds::connectionLost) || has(gds::lostDbConnection) || has(gds::badDbHandle))
        return Cause::ConnectionLost;
    if (has(gds::readOnlyDatabase) || has(gds::readOnly) || has(gds::noPermission) ||
        m_osError == EROFS || m_osError == EACCES || m_osError == EPERM)
        return Cause::ReadOnly;
    // An error for which isUpdateConflict() holds returns Other here, even when it also carries
    // lock codes that would otherwise mean OpenElsewhere.
    if (isUpdateConflict()) return Cause::Other;
    if (has(gds::lockTimeout) || has(gds::lockConflict) || has(gds::openedByAnotherEngine) ||
        m_osError == EBUSY ||
        m_osError == EAGAIN)
        return Cause::OpenElsewhere;
    // Checked last, so a key violation reported together with any code above takes that earlier
    // cause instead.
    if (has(gds::uniqueKeyViolation)) return Cause::KeyViolation;
    return Cause::Other;
}

QString causeText(const Error& error, const QString& database) {
    const QString name = QDir::toNativeSeparators(database);
    switch (error.cause()) {
    case Error::Cause::ConnectionLost:
        return QStringLiteral("a conexão com o banco de dados \"%1\" foi perdida").arg(name);
    case Error::Cause::OpenElsewhere:
        return QStringLiteral("o banco de dados \"%1\" está aberto em outro programa ou "
                              "servidor")
            .arg(name);
    case Error::Cause::ReadOnly:
        return QStringLiteral("o banco de dados \"%1\" está somente para leitura (o arquivo "
                              "ou a pasta não pode ser gravado)")
            .arg(name);
    case Error::Cause::DiskFull:
        return QStringLiteral("o disco do banco de dados \"%1\" está cheio").arg(name);
    case Error::Cause::KeyViolation:
    // These causes give an empty text, so the caller must word the message itself.
    case Error::Cause::Other:
        break;
    }
    return {};
}

} // namespace db
