#include "reports/catalogue.h"

namespace rpt {

const Listing* findListing(int number) {
    for (const Listing& l : registryListings())
        if (l.number == number) return &l;
    if (depreciationListing().number == number) return &depreciationListing();
    return nullptr;
}

} // namespace rpt
