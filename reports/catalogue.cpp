/*
 * Looks a listing up by number in the registry list, the asset list, then the authorization and
 * depreciation listings; the first match wins, else nullptr.
 */
#include "reports/catalogue.h"

namespace rpt {

const Listing* findListing(int number) {
    for (const QList<Listing>* all : {&registryListings(), &assetListings()})
        for (const Listing& l : *all)
            if (l.number == number) return &l;
    if (number == authorizationListing().number) return &authorizationListing();
    if (depreciationListing().number == number) return &depreciationListing();
    return nullptr;
}

} // namespace rpt
