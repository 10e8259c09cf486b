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

// Empties every user table but USUARIOS. A wrong password shows "Atenção, procedimento
// cancelado! Senha não confere." and deletes nothing; a table that cannot be emptied shows
// "Problema ao Excluir dados da Tabela " + name; the run ends with "concluido".
// Returns false when the password was refused.
bool run(db::Connection& connection, const QString& typedPassword,
         const QString& maintenancePassword, const Callbacks& callbacks);

// User tables from the system catalogue, trailing blanks removed, in the server's order.
QStringList userTables(db::Connection& connection);

} // namespace cleanup
