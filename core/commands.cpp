/*
 * A process-wide map from target name to start function: registerCommand fills it, findCommand
 * reads it.
 */
#include "core/commands.h"

#include <QHash>

namespace {
QHash<QString, Command>& table() {
    static QHash<QString, Command> t;
    return t;
}
} // namespace

void registerCommand(const QString& target, Command command) { table().insert(target, std::move(command)); }

Command findCommand(const QString& target) { return table().value(target); }
