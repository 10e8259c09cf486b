/*
 * Each screen class passes its catalogue declaration to RegistryScreen. Because each accessor
 * keeps its declaration in a function-local static, every screen of the same class shares one
 * declaration, built when the first screen is opened.
 */
#include "assets/sub_record_screens.h"

#include "assets/asset_catalogue.h"

using namespace assets::catalogue;

TFrm_LancamentosBM::TFrm_LancamentosBM(QWidget* parent) : RegistryScreen(lancamentosBM(), parent) {}
TFrm_LancamentosBI::TFrm_LancamentosBI(QWidget* parent) : RegistryScreen(lancamentosBI(), parent) {}
TFrm_Classificacao_BM::TFrm_Classificacao_BM(QWidget* parent)
    : RegistryScreen(classificacaoBM(), parent) {}
TFrm_Classificacao_BI::TFrm_Classificacao_BI(QWidget* parent)
    : RegistryScreen(classificacaoBI(), parent) {}
TFrm_ComponentesBM::TFrm_ComponentesBM(QWidget* parent) : RegistryScreen(componentesBM(), parent) {}
TFrm_DepBM_Ida::TFrm_DepBM_Ida(QWidget* parent) : RegistryScreen(depBM(), parent) {}
TFrm_DepBI_Ida::TFrm_DepBI_Ida(QWidget* parent) : RegistryScreen(depBI(), parent) {}
