#pragma once

// Registers the registry screens (and the users screen) in the main menu's command table.
void registerRegistryCommands();
