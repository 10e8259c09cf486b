#pragma once

#include "registry/registry_screen.h"

// The per-asset sub-record screens by their class names; each is the common screen over its
// declaration (assets/asset_catalogue.h), opened for the session's current asset key.

class TFrm_LancamentosBM final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_LancamentosBM(QWidget* parent = nullptr);
};

class TFrm_LancamentosBI final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_LancamentosBI(QWidget* parent = nullptr);
};

class TFrm_Classificacao_BM final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Classificacao_BM(QWidget* parent = nullptr);
};

class TFrm_Classificacao_BI final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Classificacao_BI(QWidget* parent = nullptr);
};

class TFrm_ComponentesBM final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_ComponentesBM(QWidget* parent = nullptr);
};

class TFrm_DepBM_Ida final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_DepBM_Ida(QWidget* parent = nullptr);
};

class TFrm_DepBI_Ida final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_DepBI_Ida(QWidget* parent = nullptr);
};
