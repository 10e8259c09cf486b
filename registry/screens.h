/*
 * Declares one final RegistryScreen subclass per registry name, each adding only a constructor.
 * Q_OBJECT gives every one its own meta-object, so its class name is the one the screen factory
 * registers it under and the one RegistryScreen::liveScreen can be asked about. Being final, none
 * is meant to be derived further; a subsystem that needs another screen registers its own class
 * with registerScreen.
 */
#pragma once

#include "registry/registry_screen.h"

// The registry screens by their class names; each is the common screen over its
// declaration (registry/catalogue.h).

class TFrm_GrupoBens final : public registry::RegistryScreen {
    Q_OBJECT
public:
    // The default nullptr parent makes a top-level dialog; the screen factory always passes the
    // parent it was given.
    explicit TFrm_GrupoBens(QWidget* parent = nullptr);
};

class TFrm_CentrosCustos final : public registry::RegistryScreen {
    Q_OBJECT
public:
    // Like every constructor here, it has no body beyond passing its declaration on.
    explicit TFrm_CentrosCustos(QWidget* parent = nullptr);
};

class TFrm_Responsaveis final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Responsaveis(QWidget* parent = nullptr);
};

class TFrm_Autorizacoes final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Autorizacoes(QWidget* parent = nullptr);
};

class TFrm_Fornecedores final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Fornecedores(QWidget* parent = nullptr);
};

class TFrm_Seguradoras final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Seguradoras(QWidget* parent = nullptr);
};

class TFrm_Apolices final : public registry::RegistryScreen {
    Q_OBJECT
public:
    // The policies screen, like each other, is built from its declaration alone, so any change to
    // its fields or rules belongs in that declaration.
    explicit TFrm_Apolices(QWidget* parent = nullptr);
};

class TFrm_Unidades final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Unidades(QWidget* parent = nullptr);
};

class TFrm_Departamentos final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Departamentos(QWidget* parent = nullptr);
};

class TFrm_GrupoBI final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_GrupoBI(QWidget* parent = nullptr);
};

class TFrm_PrincipalMoveis final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_PrincipalMoveis(QWidget* parent = nullptr);
};

class TFrm_GrupoBM final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_GrupoBM(QWidget* parent = nullptr);
};

class TFrm_TiposA final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_TiposA(QWidget* parent = nullptr);
};

class TFrm_TiposL final : public registry::RegistryScreen {
    Q_OBJECT
public:
    // Every constructor here is explicit, so a QWidget pointer never silently converts into a new
    // screen.
    explicit TFrm_TiposL(QWidget* parent = nullptr);
};

class TFrm_Especies final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Especies(QWidget* parent = nullptr);
};

class TFrm_Recursos final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Recursos(QWidget* parent = nullptr);
};

class TFrm_Usuarios final : public registry::RegistryScreen {
    Q_OBJECT
public:
    // Its declaration turns on the user-code padding of the search and turns off the CNPJ mask.
    explicit TFrm_Usuarios(QWidget* parent = nullptr);
};
