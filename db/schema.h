#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace schema {

// Statements that create the base tables of an empty installation, as an older
// installation had them (before the upgrades).
const QStringList& creationScript();

// Creates a new database file: creation script, upgrade list A, upgrade list B, then the
// first user ("0001", "ADMINISTRADOR", password "ADMIN"). Leaves `connection` attached to
// it. Refuses an existing file.
void createDatabase(db::Connection& connection, const QString& path, int shiftCount);

} // namespace schema
