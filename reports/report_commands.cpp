#include "reports/report_commands.h"

#include "app/commands.h"

void registerReportCommands() {}
