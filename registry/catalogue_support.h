#pragma once

#include "registry/declaration.h"

// Shorthands for writing the registry declarations.
namespace registry::catalogue::detail {

FieldDecl text(const char* control, const char* column, const char* label);
FieldDecl masked(const char* control, const char* column, const char* label, const char* mask);
FieldDecl formatted(const char* control, const char* column, const char* label, const char* format);
FieldDecl memo(const char* control, const char* column, const char* label);
FieldDecl list(const char* control, const char* column, const char* label,
               const QStringList& items);
FieldDecl valueList(const char* control, const char* column, const char* label,
                    const QStringList& items);
FieldDecl lookupList(const char* control, const char* column, const char* label,
                     const char* lookup);
// A masked CPF or CNPJ: digits-only keys, check digits verified when it changes, and
// (with a statement) the look-up of another record carrying the same number.
FieldDecl taxpayer(const char* control, const char* column, const char* label, TaxpayerCheck check,
                   const char* table, const char* key, const char* message, const char* keyFormat);

QStringList federalUnits();     // the 27, "AC" to "TO"
QStringList budgetUnitStates(); // the six of the budget units

// Names, table, key and the queries every registry has: the record by key (:UM), the
// numbering statement, and the search list.
Declaration registry(const char* name, const char* title, const char* table, const char* key,
                     const char* keyFormat, const QStringList& columns, const char* searchSql);

// A default of zero for an amount or a count.
DefaultValue zero(const char* column);

PickerDecl picker(const char* caption, const char* screen, const char* column, const char* lookup);

LookupDecl lookupOf(const char* name, const char* table, const char* key, const char* nameColumn);

} // namespace registry::catalogue::detail
