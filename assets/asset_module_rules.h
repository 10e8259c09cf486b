#pragma once

#include <QString>

namespace registry {
class RegistryModule;
}

namespace assets {

// The movable-asset data module's on-change events: tag padding, group change and the
// value recomputation.
void assetFieldChanged(registry::RegistryModule& module, const QString& field);

} // namespace assets
