#include "registry/screens.h"

#include "registry/catalogue.h"

using namespace registry;

TFrm_CentrosCustos::TFrm_CentrosCustos(QWidget* parent)
    : RegistryScreen(catalogue::centrosCustos(), parent) {}
TFrm_Responsaveis::TFrm_Responsaveis(QWidget* parent)
    : RegistryScreen(catalogue::responsaveis(), parent) {}
TFrm_Fornecedores::TFrm_Fornecedores(QWidget* parent)
    : RegistryScreen(catalogue::fornecedores(), parent) {}
TFrm_Unidades::TFrm_Unidades(QWidget* parent) : RegistryScreen(catalogue::unidades(), parent) {}
TFrm_Departamentos::TFrm_Departamentos(QWidget* parent)
    : RegistryScreen(catalogue::departamentos(), parent) {}
