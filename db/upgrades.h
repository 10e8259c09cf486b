#pragma once

#include "db/connection.h"

#include <QStringList>
#include <functional>

namespace upgrades {

const QStringList& listA(); // 51 statements: tables, columns, keys, cascading foreign keys
const QStringList& listB(); // 20 statements: drop and create each trigger and procedure

// Runs every statement in order, swallowing each failure, never stopping early; reports
// (step, total) as each statement starts, so the bar shows the one running. Returns the
// number of statements that failed.
// `failed` hears each failure, for a screen that tells a lost connection or a full disk from
// the expected "already there".
int runStatements(db::Connection& connection, const QStringList& statements,
                  const std::function<void(int step, int total)>& progress = {},
                  const std::function<void(const db::Error&)>& failed = {});

// After list B: the eight asset triggers and the two current-department procedures must
// exist and be active, or the derived asset values go unmaintained. A missing one is created
// from the current definition, an inactive one activated. Returns the names still missing
// or inactive afterwards (empty when all is well); throws db::Error when the catalogue
// cannot be read.
QStringList ensureAssetObjects(db::Connection& connection);

} // namespace upgrades
