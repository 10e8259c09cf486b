#pragma once

#include <QString>
#include <functional>

// The main menu's command table: each menu item names the screen, dialog or report it
// starts (the class name, "TFrm_CentrosCustos", "TFrm_Relatorio12", "TFrm_PorTipoA"), and
// the subsystem that builds that target registers how to start it. The main window sets the
// session's report title and selector before running a report or filter command.
using Command = std::function<void()>;

void registerCommand(const QString& target, Command command);
// Empty function when no subsystem registered the target.
Command findCommand(const QString& target);
