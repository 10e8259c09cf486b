#pragma once

#include "db/connection.h"

#include <QList>
#include <QString>
#include <functional>

// A large synthetic register for benchmarks: the demonstration registries, more suppliers,
// departments and authorizations, then movable assets and properties with value entries,
// evaluations and department histories at the ratios of a real municipal register.
namespace bench {

struct Phase {
    QString name; // what was filled, in Portuguese
    qint64 rows = 0;
    qint64 milliseconds = 0;
};

// The same counts always give the same rows. `done` is told after each phase.
QList<Phase> seed(db::Connection& c, int movables, int realEstate, int shiftCount,
                  const std::function<void(const Phase&)>& done = {});

} // namespace bench
