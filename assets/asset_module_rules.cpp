/*
 * Applies the movable-asset rules when a field of the module's dataset changes. assetFieldChanged
 * looks at the field's name and runs one rule on the module's dataset. TOMBAMENTO is padded with
 * padTag. A group code loads the group's life and residual percentage from GRUPOBM. The
 * acquisition value or the residual percentage recomputes the residual and current values through
 * residualValue and currentValue.
 */
#include "assets/asset_module_rules.h"

#include "assets/value_rules.h"
#include "registry/registry_module.h"

namespace assets {

namespace {

void padTagNumber(db::Dataset& d) {
    const QString tag = d.value(QStringLiteral("TOMBAMENTO")).toText();
    const QString padded = padTag(tag);
    // Writes only when padding changes the text, so a tag that is already padded is not set a
    // second time.
    if (padded != tag) d.setValue(QStringLiteral("TOMBAMENTO"), padded);
}

// The group's life and residual percentage become the asset's; the planned life only
// while the asset is being inserted. A cleared group code keeps the values it had.
void takeGroup(registry::RegistryModule& m) {
    db::Dataset& d = m.dados();
    const db::Value group = d.value(QStringLiteral("IDGRUPOBM"));
    if (group.isNull()) return;
    // The group code goes into the query zero-padded to three digits: for example, group 7 reads
    // "WHERE X.IDGRUPOBM=007".
    const db::Row row = m.runBusca(
        QStringLiteral("SELECT X.I_ANOS,X.N_RESIDUAL FROM GRUPOBM X WHERE X.IDGRUPOBM=") +
        QStringLiteral("%1").arg(group.toInt(), 3, 10, QChar(u'0')));
    // A group with no row gives zero years. A row without a second column gives an empty Money.
    const qint64 years = row.isEmpty() ? 0 : row[0].toInt();
    const Money residual = row.size() < 2 ? Money() : row[1].toMoney();
    d.setValue(QStringLiteral("I_ANOS"), years);
    d.setValue(QStringLiteral("N_RESIDUAL"), residual);
    d.setValue(QStringLiteral("I_ORIGINAL_ANOS"), years);
    d.setValue(QStringLiteral("N_PRESIDUAL"), residual);
    // In edit state the planned life keeps whatever the user or the triggers set.
    if (d.state() == db::Dataset::State::Insert)
        d.setValue(QStringLiteral("I_PREVISAO_ANOS"), years);
}

void recomputeValues(db::Dataset& d) {
    const Money acquisition = d.value(QStringLiteral("N_VALORAQUISICAO")).toMoney();
    const Money residual =
        residualValue(acquisition, d.value(QStringLiteral("N_PRESIDUAL")).toMoney());
    d.setValue(QStringLiteral("N_VRESIDUAL"), residual);
    d.setValue(
        QStringLiteral("N_VALORATUAL"),
        currentValue(acquisition, residual, d.value(QStringLiteral("N_DEPRECIACAO")).toMoney()));
}

} // namespace

void assetFieldChanged(registry::RegistryModule& module, const QString& field) {
    db::Dataset& d = module.dados();
    // Each call runs at most one branch. A field with none of these names changes nothing.
    if (field == QLatin1String("TOMBAMENTO"))
        padTagNumber(d);
    else if (field == QLatin1String("IDGRUPOBM"))
        takeGroup(module);
    else if (field == QLatin1String("N_VALORAQUISICAO") || field == QLatin1String("N_PRESIDUAL"))
        recomputeValues(d);
}

} // namespace assets
