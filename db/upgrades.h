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
int runStatements(db::Connection& connection, const QStringList& statements,
                  const std::function<void(int step, int total)>& progress = {});

} // namespace upgrades
