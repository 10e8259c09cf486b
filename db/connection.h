#pragma once

#include "db/error.h"
#include "db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Firebird {
class FbException;
}

namespace db {

class Transaction;

// What the server says about one result column.
struct Column {
    enum class Type { Integer, Text, Money, Date, Timestamp, Real, TextBlob, BinaryBlob, Other };
    QString name;     // alias as the statement names it
    QString field;    // underlying column, empty for expressions
    QString relation; // underlying table, empty for expressions
    Type type = Type::Other;
    int size = 0;     // characters for text columns
    int scale = 0;
    bool nullable = true;
};

using Row = QList<Value>;

struct Result {
    QList<Column> columns;
    QList<Row> rows;
    int columnIndex(const QString& name) const; // -1 when absent; case-insensitive
    bool isEmpty() const { return rows.isEmpty(); }
    const Value& value(int row, const QString& column) const;
};

// One attachment to a Firebird database, with the fixed parameters of the system:
// user SYSDBA, dialect 3, character set WIN1252, read-committed transactions.
// Every call runs in a transaction of its own that is committed before it returns
// (rolled back when the statement fails), unless a Transaction is open on the connection:
// then every call runs in that one and nothing is committed until it is.
// When the server drops the attachment (network failure, server shut down, attachment
// deleted), the failing call throws an Error whose cause is ConnectionLost and the next call
// attaches again to the same database before it runs.
class Connection {
public:
    static constexpr const char* defaultUser = "SYSDBA";
    static constexpr const char* defaultPassword = "gravelpit";
    static constexpr const char* charset = "WIN1252";

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString userName = QString::fromLatin1(defaultUser);
    QString password = QString::fromLatin1(defaultPassword);

    // A local path opens the file with the embedded engine; "host:path" goes to a server.
    void open(const QString& database);
    void close();
    bool isOpen() const;
    QString database() const { return m_database; }
    // The attachment was dropped by the server; the next statement reattaches.
    bool isLost() const;

    // Runs `work` with every statement of this connection in one transaction: committed when
    // `work` returns, rolled back when it throws (the exception then goes on). Inside an open
    // Transaction, `work` joins it.
    void inTransaction(const std::function<void()>& work);
    bool transactionOpen() const;

    // Deletes the attached database (a half-made one) and closes the connection.
    void drop();

    // Creates an empty database (dialect 3, default character set WIN1252) and leaves
    // this connection attached to it. Refuses to touch an existing file.
    void create(const QString& database);

    // Statements use Firebird's positional parameters ("?"); the text goes to the server
    // unchanged, so PSQL bodies with :VARIABLES pass through as written.
    Result query(const QString& sql, const QList<Value>& params = {});
    // First row of a query, or an empty row when there is none.
    Row queryRow(const QString& sql, const QList<Value>& params = {});
    // Rows streamed to a callback, for results too large to hold twice.
    void forEachRow(const QString& sql, const QList<Value>& params,
                    const std::function<void(const QList<Column>&, const Row&)>& onRow);
    // Runs a statement without a result; returns the number of rows it changed.
    int execute(const QString& sql, const QList<Value>& params = {});
    // Prepares a statement once and runs it for each list of parameters, in one transaction
    // (the open Transaction, or one of its own committed at the end); `progress` hears the
    // number of lists done. Returns the rows changed in all.
    int executeEach(const QString& sql, const QList<QList<Value>>& params,
                    const std::function<void(int done)>& progress = {});

private:
    friend class Transaction;
    void attach(const QString& database, bool creating);
    void reattachIfLost();
    Error failure(const Firebird::FbException& e, const QString& sql);
    void run(const QString& sql, const QList<Value>& params,
             const std::function<void(const QList<Column>&)>& onColumns,
             const std::function<void(const Row&)>& onRow);
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_database;
};

// Work that must be whole: while this object lives, every statement of the connection runs
// in one transaction, which commit() makes permanent; leaving the scope any other way (an
// error, an exception thrown by the caller) rolls all of it back. A snapshot transaction
// reads the database as it was when it began, and its changes to a row that another
// workstation changed meanwhile fail instead of overwriting that change.
class Transaction {
public:
    enum class Isolation { ReadCommitted, Snapshot };
    explicit Transaction(Connection& connection, Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

// True for a server connection string ("host:path", "host/port:path"), false for a local file.
bool isServerDatabase(const QString& database);

// Replaces :NAME parameters outside quotes with "?" and gives the names in order, so
// statements written with named parameters ("A.IDAPOLICE=:UM") can be bound positionally.
QString positionalParameters(const QString& sql, QStringList* names);

} // namespace db
