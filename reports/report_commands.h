#pragma once

// Registers the reports and report filter dialogs in the main menu's command table.
void registerReportCommands();
