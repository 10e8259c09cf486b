#include "reports/catalogue.h"

namespace rpt {

const Listing* findListing(int number) {
    for (const QList<Listing>* all : {&registryListings(), &assetListings()})
        for (const Listing& l : *all)
            if (l.number == number) return &l;
    if (number == authorizationListing().number) return &authorizationListing();
    return nullptr;
}

} // namespace rpt
