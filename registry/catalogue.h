#pragma once

#include "registry/declaration.h"

// The declarations of the sixteen simple registries and of the users registry.
namespace registry::catalogue {

const Declaration& grupoBens();
const Declaration& centrosCustos();
const Declaration& responsaveis();
const Declaration& autorizacoes();
const Declaration& fornecedores();
const Declaration& seguradoras();
const Declaration& apolices();
const Declaration& unidades();
const Declaration& departamentos();
const Declaration& grupoBI();
const Declaration& principalMoveis();
const Declaration& grupoBM();
const Declaration& tiposA();
const Declaration& tiposL();
const Declaration& especies();
const Declaration& recursos();
const Declaration& usuarios();

} // namespace registry::catalogue
