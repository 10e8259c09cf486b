#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace cleanup {

struct Callbacks {
    std::function<void(int maximum)> start;         // number of tables
    std::function<void(int position)> step;         // after each table, USUARIOS included
    std::function<void(const QString& text)> message; // the screen's message boxes
};

// Empties every user table but USUARIOS, all in one transaction. A wrong password shows
// "Atenção, procedimento cancelado! Senha não confere." and deletes nothing. A table that
// cannot be emptied shows "Problema ao Excluir dados da Tabela " + name and the whole run is
// undone (nothing is deleted), which a last message says; a run that went through ends with
// "concluido".
// Returns false when the password was refused.
bool run(db::Connection& connection, const QString& typedPassword,
         const QString& maintenancePassword, const Callbacks& callbacks);

// User tables from the system catalogue, trailing blanks removed, in the server's order.
QStringList userTables(db::Connection& connection);

} // namespace cleanup
