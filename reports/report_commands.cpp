#include "reports/report_commands.h"

#include "core/commands.h"
#include "reports/catalogue.h"
#include "reports/report_runner.h"

void registerReportCommands() {
    for (const rpt::Listing& listing : rpt::registryListings())
        registerCommand(listing.formName(), [&listing] { rpt::runListing(listing); });
}
