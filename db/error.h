#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

// GDS codes the program reacts to.
namespace gds {
constexpr long uniqueKeyViolation = 335544665; // PRIMARY or UNIQUE KEY constraint
constexpr long foreignKeyViolation = 335544466;
constexpr long ioError = 335544344;             // file missing or unreadable
constexpr long networkError = 335544721;        // server unreachable
constexpr long transliterationFailed = 335544565;
constexpr long badDbHandle = 335544324;
constexpr long deadlock = 335544336;       // with updateConflict: a row changed meanwhile
constexpr long updateConflict = 335544451;
constexpr long lockConflict = 335544345;
constexpr long noPermission = 335544352; // "no permission for read-write access to database"
constexpr long readOnlyTransaction = 335544361;
constexpr long readOnly = 335544444;
constexpr long lockTimeout = 335544510;
constexpr long shutdown = 335544528;
constexpr long connectionLost = 335544648;
constexpr long netConnect = 335544722;
constexpr long netRead = 335544726;
constexpr long netWrite = 335544727;
constexpr long ioWrite = 335544737;
constexpr long lostDbConnection = 335544741;
constexpr long readOnlyDatabase = 335544765;
constexpr long attachmentShutdown = 335544856;
constexpr long shutdownInProgress = 335544506;
constexpr long openedByAnotherEngine = 335545107; // the embedded file is held by another process
} // namespace gds

// A failure reported by the database (or refused before reaching it). The screens never
// show serverText; they show their own fixed messages, chosen by cause().
class Error : public std::runtime_error {
public:
    // What went wrong, as far as a message to the user is concerned.
    enum class Cause {
        Other,
        KeyViolation,   // a row with this primary (or unique) key exists
        ConnectionLost, // the server went away, or the attachment was shut down
        OpenElsewhere,  // the file is held by another program or server
        ReadOnly,       // the file or its folder cannot be written
        DiskFull,       // no space left for the database to grow
    };

    Error(long gdsCode, const QString& serverText, const QString& sql = {},
          QList<long> codes = {}, int osError = 0)
        : std::runtime_error(serverText.toStdString()), m_gds(gdsCode), m_text(serverText),
          m_sql(sql), m_codes(codes.isEmpty() ? QList<long>{gdsCode} : codes),
          m_osError(osError) {}
    long gdsCode() const { return m_gds; }
    const QString& serverText() const { return m_text; }
    const QString& sql() const { return m_sql; }
    // Every GDS code of the status vector, the first one included.
    const QList<long>& codes() const { return m_codes; }
    // The operating system's error number the server passed on (errno), 0 when none.
    int osError() const { return m_osError; }
    bool isKeyViolation() const { return m_gds == gds::uniqueKeyViolation; }
    bool isConnectionLost() const { return cause() == Cause::ConnectionLost; }
    // Another transaction changed or deleted the row this statement was changing.
    bool isUpdateConflict() const {
        return m_codes.contains(gds::updateConflict) || m_codes.contains(gds::deadlock);
    }
    Cause cause() const;

private:
    long m_gds;
    QString m_text;
    QString m_sql;
    QList<long> m_codes;
    int m_osError;
};

// A sentence for the user naming the cause of a failure on the database `database`
// ("o banco de dados ... está aberto em outro programa" ...); empty for Cause::Other and
// Cause::KeyViolation, which the screens word themselves.
QString causeText(const Error& error, const QString& database);

} // namespace db
