#pragma once

#include "registry/registry_screen.h"

// The registry screens by their class names; each is the common screen over its
// declaration (registry/catalogue.h).

class TFrm_CentrosCustos final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_CentrosCustos(QWidget* parent = nullptr);
};

class TFrm_Responsaveis final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Responsaveis(QWidget* parent = nullptr);
};

class TFrm_Fornecedores final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Fornecedores(QWidget* parent = nullptr);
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
