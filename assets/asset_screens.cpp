/*
 * Registers each asset screen and each sub-record screen with the screen factory under its class
 * name, so menu commands and sub-record buttons can create them by that name.
 */
#include "assets/asset_screens.h"

#include "assets/asset_screen.h"
#include "assets/sub_record_screens.h"
#include "registry/screen_factory.h"

namespace {

// The registered factory builds a new Screen under the parent it receives; the name string is the
// key that a lookup by class name matches.
template <typename Screen> void add(const char* name) {
    registry::registerScreen(
        QString::fromLatin1(name),
        [](QWidget* parent) -> registry::RegistryScreen* { return new Screen(parent); });
}

} // namespace

void registerAssetScreens() {
    add<TFrm_BensMoveis>("TFrm_BensMoveis");
    add<TFrm_BensImoveis>("TFrm_BensImoveis");
    add<TFrm_LancamentosBM>("TFrm_LancamentosBM");
    add<TFrm_LancamentosBI>("TFrm_LancamentosBI");
    add<TFrm_Classificacao_BM>("TFrm_Classificacao_BM");
    add<TFrm_Classificacao_BI>("TFrm_Classificacao_BI");
    add<TFrm_ComponentesBM>("TFrm_ComponentesBM");
    add<TFrm_DepBM_Ida>("TFrm_DepBM_Ida");
    add<TFrm_DepBI_Ida>("TFrm_DepBI_Ida");
}
