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

// What a database lacks of the schema this program expects, by the names of the objects.
struct Missing {
    QStringList baseTables;    // tables of the creation script: without them it is not ours
    bool noUser = false;       // USUARIOS is empty (or absent): no one can log in
    QStringList upgradeTables; // tables the first upgrade list adds
    QStringList triggers;      // missing or inactive
    QStringList procedures;
    // Incomplete or foreign: the program cannot work on it.
    bool unusable() const { return !baseTables.isEmpty() || noUser; }
    // Usable, but an upgrade is due.
    bool needsUpgrade() const {
        return !upgradeTables.isEmpty() || !triggers.isEmpty() || !procedures.isEmpty();
    }
    QStringList all() const; // every missing name, "nenhum usuário" for no user
};

// Reads the system catalogue and the users table. Throws db::Error when it cannot read.
Missing inspect(db::Connection& connection);

// The names the schema defines, read from the statements that create them.
QStringList baseTableNames();
QStringList upgradeTableNames();
QStringList triggerNames();   // the eight asset triggers
QStringList procedureNames(); // the two current-department procedures

// Creates a new database file: creation script, upgrade list A, upgrade list B, then the
// first user ("0001", "ADMINISTRADOR", password "ADMIN"). Leaves `connection` attached to
// it. Refuses an existing file.
void createDatabase(db::Connection& connection, const QString& path, int shiftCount);

} // namespace schema
