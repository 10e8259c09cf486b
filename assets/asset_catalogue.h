#pragma once

#include "assets/asset_screen.h"
#include "registry/declaration.h"

// The declarations of the movable-asset screen and of the per-asset sub-record screens.
namespace assets::catalogue {

const registry::Declaration& bensMoveis();
const AssetScreenDecl& bensMoveisExtras();
const registry::Declaration& bensImoveis();
const AssetScreenDecl& bensImoveisExtras();
const registry::Declaration& lancamentosBM();
const registry::Declaration& lancamentosBI();
const registry::Declaration& classificacaoBM();
const registry::Declaration& classificacaoBI();
const registry::Declaration& componentesBM();
const registry::Declaration& depBM();
const registry::Declaration& depBI();

// Code lists shared by the asset records and the classification history.
QStringList classificationItems();
QStringList conservationItems();

} // namespace assets::catalogue
