#pragma once

#include "db/connection.h"

#include <QList>
#include <QStringList>

// Tables that the program's own features add beside the register's tables. A new database
// gets them when it is created; an older one gets them from addOwnTables, which creates only
// what is missing and can run any number of times.
namespace upgrades {

struct OwnTable {
    QString name;
    QStringList statements; // the table, then its keys
};

const QList<OwnTable>& ownTables();

// Creates each own table the database lacks, each in its own statements; returns the names
// created. A failure is thrown, never swallowed: a feature must not run on half a table.
QStringList addOwnTables(db::Connection& connection);

} // namespace upgrades
