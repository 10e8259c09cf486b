#pragma once

#include "util/money.h"

#include <QDate>
#include <QString>
#include <optional>

// The one formatter of numbers and dates for screens and reports: Brazilian style (decimal
// comma, "." thousands, dd/mm/yyyy) whatever the machine's locale.
namespace fmt {

// Display patterns in the Delphi style the system uses: "###,###,##0.00", "000", "000000",
// "0", "###,###,##0.00%", "Total de Registros : ###,###,000", "########0.00", "###,###,##0".
// Literal text before and after the digits is kept; "," groups thousands with "." and "."
// is the decimal comma.
QString formatMoney(Money value, const QString& pattern);
QString formatInteger(qint64 value, const QString& pattern);

inline QString money(Money value) { return formatMoney(value, QStringLiteral("###,###,##0.00")); }
QString date(const QDate& date); // "dd/mm/yyyy", empty for a null date

// Typed input. Amounts accept "1.234,50", "1234,5", "1234" (and "-"); dates "dd/mm/yyyy"
// with a day that exists. Empty on anything else.
std::optional<Money> parseMoney(const QString& text);
std::optional<QDate> parseDate(const QString& text);
std::optional<qint64> parseInteger(const QString& text);

} // namespace fmt
