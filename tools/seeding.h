#pragma once

#include "db/connection.h"

#include <QList>
#include <QPair>
#include <QString>

// Small helpers shared by the demonstration and benchmark registers.
namespace seeding {

using Fields = QList<QPair<const char*, db::Value>>;

// The creation stamp of every seeded row: the first user's CPF and name, as the screens
// write it.
QString stamp();

// INSERT INTO table (columns...) VALUES (?...), with DIGITADO stamped.
void insert(db::Connection& c, const char* table, const Fields& fields);

// A formatted CPF ("###.###.###-##") or CNPJ ("##.###.###/####-##") with correct check
// digits, from its first 9 or 12 digits.
QString cpf(const QString& nineDigits);
QString cnpj(const QString& twelveDigits);

// An SQL string literal, quotes doubled.
QString literal(const QString& text);

} // namespace seeding
