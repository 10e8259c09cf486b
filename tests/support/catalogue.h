#pragma once

#include "db/connection.h"

#include <QMap>
#include <QStringList>

// What a database's own catalogue says about its user objects, as comparable text.
namespace catalogue {

// Per table: "COLUMN TYPE" per column, sorted, then "PK(A,B)". Types are written short:
// I integer, N NUMERIC(15,2), D date, T text blob (segment 80), B binary blob, V<n> VARCHAR(n)
// in WIN1252; a trailing "!" marks NOT NULL.
QMap<QString, QStringList> tables(db::Connection& c);
// "NAME TABLE(COLUMN) -> MASTER delete RULE update RULE", sorted.
QStringList foreignKeys(db::Connection& c);
// "NAME TABLE type N position N active|inactive", sorted.
QStringList triggers(db::Connection& c);
// "NAME(OUT1,OUT2,...)", sorted.
QStringList procedures(db::Connection& c);

} // namespace catalogue
