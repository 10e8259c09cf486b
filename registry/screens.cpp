/*
 * Defines each catalogue screen's constructor, which does nothing but hand RegistryScreen its
 * declaration from registry/catalogue.h; all behaviour comes from that declaration and its hooks.
 */
#include "registry/screens.h"

#include "registry/catalogue.h"

using namespace registry;

// RegistryScreen keeps the declaration as a const reference, so each catalogue function must
// return an object that outlives the screen; usuarios(), for one, returns a function-local static
// that lasts for the whole program.
TFrm_GrupoBens::TFrm_GrupoBens(QWidget* parent) : RegistryScreen(catalogue::grupoBens(), parent) {}
TFrm_CentrosCustos::TFrm_CentrosCustos(QWidget* parent)
    : RegistryScreen(catalogue::centrosCustos(), parent) {}
TFrm_Responsaveis::TFrm_Responsaveis(QWidget* parent)
    : RegistryScreen(catalogue::responsaveis(), parent) {}
TFrm_Autorizacoes::TFrm_Autorizacoes(QWidget* parent)
    : RegistryScreen(catalogue::autorizacoes(), parent) {}
TFrm_Fornecedores::TFrm_Fornecedores(QWidget* parent)
    : RegistryScreen(catalogue::fornecedores(), parent) {}
TFrm_Seguradoras::TFrm_Seguradoras(QWidget* parent)
    : RegistryScreen(catalogue::seguradoras(), parent) {}
TFrm_Apolices::TFrm_Apolices(QWidget* parent) : RegistryScreen(catalogue::apolices(), parent) {}
TFrm_Unidades::TFrm_Unidades(QWidget* parent) : RegistryScreen(catalogue::unidades(), parent) {}
TFrm_Departamentos::TFrm_Departamentos(QWidget* parent)
    : RegistryScreen(catalogue::departamentos(), parent) {}
TFrm_GrupoBI::TFrm_GrupoBI(QWidget* parent) : RegistryScreen(catalogue::grupoBI(), parent) {}
TFrm_PrincipalMoveis::TFrm_PrincipalMoveis(QWidget* parent)
    : RegistryScreen(catalogue::principalMoveis(), parent) {}
TFrm_GrupoBM::TFrm_GrupoBM(QWidget* parent) : RegistryScreen(catalogue::grupoBM(), parent) {}
TFrm_TiposA::TFrm_TiposA(QWidget* parent) : RegistryScreen(catalogue::tiposA(), parent) {}
TFrm_TiposL::TFrm_TiposL(QWidget* parent) : RegistryScreen(catalogue::tiposL(), parent) {}
TFrm_Especies::TFrm_Especies(QWidget* parent) : RegistryScreen(catalogue::especies(), parent) {}
TFrm_Recursos::TFrm_Recursos(QWidget* parent) : RegistryScreen(catalogue::recursos(), parent) {}
// The users screen gets its ciphering of password and level, its save checks and its compound
// search tab through the hooks set in usuarios().
TFrm_Usuarios::TFrm_Usuarios(QWidget* parent) : RegistryScreen(catalogue::usuarios(), parent) {}
