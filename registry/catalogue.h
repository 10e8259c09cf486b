#pragma once

#include "registry/declaration.h"

// The declarations of the sixteen simple registries and of the users registry.
namespace registry::catalogue {

const Declaration& centrosCustos();
const Declaration& responsaveis();
const Declaration& fornecedores();
const Declaration& unidades();
const Declaration& departamentos();

// Every declaration above, in menu order.
QList<const Declaration*> all();

} // namespace registry::catalogue
