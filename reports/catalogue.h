#pragma once

#include "reports/standard_frame.h"

namespace rpt {

// The registry and transfer-authorization listings, each started from its menu item.
const QList<Listing>& registryListings();
// Columns of the transfer-authorization listings (all of them, or one authorization).
QList<Column> transferColumns();

// The monthly depreciation report of the movable assets; its parameter is the month, "MM/AAAA".
const Listing& depreciationListing();

// The catalogued listing with this number, or nullptr.
const Listing* findListing(int number);

} // namespace rpt
