#pragma once

#include "db/connection.h"

// A small, realistic register for demonstrations and manual tests of a new database.
namespace demo {

// Every registry, with a handful of plausible rows for the installation's city; a second
// user ("0002", password "MARIA") enciphered with `shiftCount`.
void fillRegistries(db::Connection& c, int shiftCount);

// The registries, then 20 movable assets and 5 properties with value entries, evaluations,
// components, department placements and moves, and a transfer authorization that some of
// the moves name.
void fill(db::Connection& c, int shiftCount);

} // namespace demo
