#include "registry/screen_factory.h"

#include "registry/screens.h"

#include <QHash>
#include <QStringList>

namespace registry {

namespace {

template <typename Screen> ScreenFactory factory() {
    return [](QWidget* parent) -> RegistryScreen* { return new Screen(parent); };
}

QHash<QString, ScreenFactory>& factories() {
    static QHash<QString, ScreenFactory> table = {
        {QStringLiteral("TFrm_CentrosCustos"), factory<TFrm_CentrosCustos>()},
        {QStringLiteral("TFrm_Responsaveis"), factory<TFrm_Responsaveis>()},
        {QStringLiteral("TFrm_Fornecedores"), factory<TFrm_Fornecedores>()},
        {QStringLiteral("TFrm_Unidades"), factory<TFrm_Unidades>()},
        {QStringLiteral("TFrm_Departamentos"), factory<TFrm_Departamentos>()},
    };
    return table;
}

} // namespace

void registerScreen(const QString& screenClass, ScreenFactory factory) {
    factories().insert(screenClass, std::move(factory));
}

RegistryScreen* createScreen(const QString& screenClass, QWidget* parent) {
    const ScreenFactory f = factories().value(screenClass);
    return f ? f(parent) : nullptr;
}

QStringList knownScreens() {
    return factories().keys();
}

} // namespace registry
