#pragma once

#include "reports/standard_frame.h"

namespace rpt {

// The registry and transfer-authorization listings, each started from its menu item.
const QList<Listing>& registryListings();
// One transfer authorization, chosen in its filter dialog.
const Listing& authorizationListing();
// The real-estate and movable-asset listings.
const QList<Listing>& assetListings();
// Columns of the transfer-authorization listings (all of them, or one authorization).
QList<Column> transferColumns();

// The monthly depreciation report of the movable assets; its parameter is the month, "MM/AAAA".
const Listing& depreciationListing();

// The catalogued listing with this number (registry or asset), or nullptr.
const Listing* findListing(int number);

} // namespace rpt
