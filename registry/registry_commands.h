#pragma once

#include <QString>

// Registers the registry screens (and the users screen) in the main menu's command table.
void registerRegistryCommands();

// Opens a registry screen the way its menu item does: over the active window, in browse
// state, destroyed when it closes.
void openRegistryScreen(const QString& screenClass);
