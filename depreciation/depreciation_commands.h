#pragma once

// Registers the depreciation screen and the month's report in the main menu's command table.
void registerDepreciationCommands();
