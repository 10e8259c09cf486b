#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace schema {

// The first user, seeded into every new database; password and level are stored enciphered.
inline constexpr const char* firstUserCode = "0001";
inline constexpr const char* firstUserName = "ADMINISTRADOR";
inline constexpr const char* firstUserCpf = "111.444.777-35";
inline constexpr const char* firstUserPassword = "ADMIN";
inline constexpr const char* firstUserLevel = "ADMINISTRADOR";

// Statements that create the base tables of an empty installation, as an older
// installation had them (before the upgrades).
const QStringList& creationScript();

// Creates a new database file: creation script, upgrade list A, upgrade list B, then the
// first user ("0001", "ADMINISTRADOR", password "ADMIN"). Leaves `connection` attached to
// it. Refuses an existing file.
void createDatabase(db::Connection& connection, const QString& path, int shiftCount);

} // namespace schema
