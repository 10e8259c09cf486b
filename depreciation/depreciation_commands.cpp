/*
 * Puts the depreciation screen and its report into the command table, under the names the menu
 * looks up.
 */
#include "depreciation/depreciation_commands.h"

#include "core/commands.h"
#include "depreciation/frm_depreciacao_mensal.h"
#include "reports/catalogue.h"

void registerDepreciationCommands() {
    registerCommand(QStringLiteral("TFrm_DepreciacaoMensal"), &runDepreciationScreen);
    registerCommand(rpt::depreciationListing().formName(), &runDepreciationReport);
}
