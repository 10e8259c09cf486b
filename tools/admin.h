#pragma once

#include "db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// tessara-admin: a small dispatcher over subcommands. Each subcommand lives in its own file
// and registers itself with one line:
//   static const admin::Registration registration{{"name", "ARGUMENTOS", "o que faz", &run}};
// Its source file is added to the tessara-admin target in tools/CMakeLists.txt.
namespace admin {

struct Command {
    QString name;
    QString arguments;                   // usage after the name, e.g. "ARQUIVO [--demo]"
    QString summary;                     // one line for the help text
    int (*run)(const QStringList& args); // arguments after the name; returns the exit status
};

struct Registration {
    explicit Registration(const Command& command);
};

// Every registered command, sorted by name.
QList<Command> commands();

QTextStream& out(); // standard output
QTextStream& err(); // standard error

// Prints "Erro: " + text to standard error and returns 1.
int fail(const QString& text);
// Prints the command's usage line to standard error and returns 2.
int usage(const Command& command);
int usage(const QString& commandName);

// A path where a new database may be created: the folder exists and is writable, and no file
// of that name exists. Gives the absolute path (a server's "host:path" unchanged), or prints
// why not and gives an empty text.
QString newDatabasePath(const QString& path);

// Builds a new database at `target` (a local path or "host:path"): the complete schema and
// first user, then `fill`. It is built under a temporary name beside the target and moved
// into place only when complete; an existing target is never replaced, and only the
// temporary file this run made is ever removed (also when the tool is interrupted).
// Returns why it failed, or an empty text.
QString buildDatabase(const QString& target, const std::function<void(db::Connection&)>& fill);

// Shared by the commands that make databases: what a database holds (tables, triggers,
// procedures, cascading keys, first user) and, with `rows`, the row count of every table.
void printSummary(db::Connection& c, bool rows);
// Why the database refused: the cause in words when it is one the program knows (open in
// another program, read-only, disk full, connection lost), else the server's own text.
QString reason(const db::Error& error, const QString& database);
// "1.234.567" and "12,34 s", the Brazilian way.
QString number(qint64 n);
QString seconds(qint64 milliseconds);

} // namespace admin
