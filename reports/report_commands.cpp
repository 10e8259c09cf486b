#include "reports/report_commands.h"

#include "core/commands.h"
#include "core/screen_host.h"
#include "reports/catalogue.h"
#include "reports/filter_dialog.h"
#include "reports/lookup_list.h"
#include "reports/report_runner.h"

void registerReportCommands() {
    for (const rpt::Listing& listing : rpt::registryListings())
        registerCommand(listing.formName(), [&listing] { rpt::runListing(listing); });
    // The asset listings a menu item runs directly; the others run from their filter dialog.
    for (const rpt::Listing& listing : rpt::assetListings())
        if (!listing.sql.contains(QLatin1String(":UM")))
            registerCommand(listing.formName(), [&listing] { rpt::runListing(listing); });
    for (const rpt::FilterSpec& member : rpt::filterSpecs())
        registerCommand(member.name, [&member] {
            rpt::FilterDialog dialog(member);
            execModal(dialog);
        });
    // The authorization list is also opened by the department-history screens; the result
    // is left in the session's look-up result.
    registerCommand(QStringLiteral("TFrm_PesquisaAutorizacao_Transf"),
                    [] { rpt::runLookup(QStringLiteral("TFrm_PesquisaAutorizacao_Transf")); });
}
