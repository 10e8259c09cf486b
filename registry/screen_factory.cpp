/*
 * Keeps one table from screen class name to a factory that builds that screen, seeded with the
 * catalogue's seventeen screens. registerScreen adds or replaces an entry, createScreen looks a
 * name up and builds a new screen, and knownScreens lists every name. The table is a
 * function-local static, built on the first call of any of the three, so a registration works the
 * same whichever call comes first.
 */
#include "registry/screen_factory.h"

#include "registry/screens.h"

#include <QHash>
#include <QStringList>

namespace registry {

namespace {

// The lambda captures nothing and allocates a new Screen on each call; with a parent given, Qt's
// parent ownership deletes it along with that parent.
template <typename Screen> ScreenFactory factory() {
    return [](QWidget* parent) -> RegistryScreen* { return new Screen(parent); };
}

QHash<QString, ScreenFactory>& factories() {
    // A function-local static is initialised once, on first use, and thread-safely under C++11, so
    // registerScreen can run from another translation unit's static initialiser without an
    // initialisation-order problem.
    static QHash<QString, ScreenFactory> table = {
        {QStringLiteral("TFrm_GrupoBens"), factory<TFrm_GrupoBens>()},
        {QStringLiteral("TFrm_CentrosCustos"), factory<TFrm_CentrosCustos>()},
        {QStringLiteral("TFrm_Responsaveis"), factory<TFrm_Responsaveis>()},
        {QStringLiteral("TFrm_Autorizacoes"), factory<TFrm_Autorizacoes>()},
        {QStringLiteral("TFrm_Fornecedores"), factory<TFrm_Fornecedores>()},
        {QStringLiteral("TFrm_Seguradoras"), factory<TFrm_Seguradoras>()},
        {QStringLiteral("TFrm_Apolices"), factory<TFrm_Apolices>()},
        {QStringLiteral("TFrm_Unidades"), factory<TFrm_Unidades>()},
        {QStringLiteral("TFrm_Departamentos"), factory<TFrm_Departamentos>()},
        {QStringLiteral("TFrm_GrupoBI"), factory<TFrm_GrupoBI>()},
        {QStringLiteral("TFrm_PrincipalMoveis"), factory<TFrm_PrincipalMoveis>()},
        {QStringLiteral("TFrm_GrupoBM"), factory<TFrm_GrupoBM>()},
        {QStringLiteral("TFrm_TiposA"), factory<TFrm_TiposA>()},
        {QStringLiteral("TFrm_TiposL"), factory<TFrm_TiposL>()},
        {QStringLiteral("TFrm_Especies"), factory<TFrm_Especies>()},
        {QStringLiteral("TFrm_Recursos"), factory<TFrm_Recursos>()},
        {QStringLiteral("TFrm_Usuarios"), factory<TFrm_Usuarios>()},
    };
    return table;
}

} // namespace

void registerScreen(const QString& screenClass, ScreenFactory factory) {
    // QHash::insert replaces any entry already under this name, so a subsystem can put its own
    // factory in place of a catalogue screen.
    factories().insert(screenClass, std::move(factory));
}

RegistryScreen* createScreen(const QString& screenClass, QWidget* parent) {
    // For an unknown name value() returns an empty std::function, which tests false, so the result
    // is nullptr instead of a call on an empty function.
    const ScreenFactory f = factories().value(screenClass);
    return f ? f(parent) : nullptr;
}

QStringList knownScreens() {
    // The names come back in QHash's own order, not in the order of the table above.
    return factories().keys();
}

} // namespace registry
