/*
 * Implements the straight-line rule. Months are compared through a single month index, the
 * remaining life is derived from the reference date, and quota divides the current value by it
 * with integer-cent rounding.
 */
#include "depreciation/rule.h"

#include <QRegularExpression>

namespace depreciation {

namespace {
int monthIndex(const QDate& d) {
    // March 2027 gives 2027 × 12 + 2 = 24326, so consecutive months differ by exactly 1, even
    // across year ends.
    return d.year() * 12 + d.month() - 1;
}
} // namespace

std::optional<QDate> parseMonth(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate first(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    // Rejects months such as 13 or 00, which QDate refuses, and years before 1900.
    if (!first.isValid() || first.year() < 1900) return std::nullopt;
    return first;
}

QString monthText(const QDate& month) {
    return month.toString(QStringLiteral("MM/yyyy"));
}

QDate lastDay(const QDate& month) {
    return QDate(month.year(), month.month(), month.daysInMonth());
}

int elapsedMonths(const QDate& reference, const QDate& month) {
    // Reference 15/01/2027 and month 03/2027 give 24326 − 24324 − 1 = 1 month used, February.
    return std::max(0, monthIndex(month) - monthIndex(reference) - 1);
}

int remainingMonths(int plannedYears, const QDate& reference, const QDate& month) {
    return plannedYears * 12 - elapsedMonths(reference, month);
}

Money quota(Money current, int remaining) {
    if (current.cents() <= 0) return Money();
    if (remaining <= 1) return current;
    // Half up on integer cents: floor((2c + r) / 2r) = c / r rounded to the nearest cent,
    // halves upwards. With r >= 2 the result is at most half the current value (rounded up),
    // so it never exceeds it.
    const std::int64_t c = current.cents();
    const std::int64_t r = remaining;
    // 10.00 over 3 months gives (2000 + 3) / 6 = 333 cents, 3.33. 0.05 over 2 months gives (10 +
    // 2) / 4 = 3 cents, since 2.5 rounds up.
    return Money::fromCents((2 * c + r) / (2 * r));
}

bool takesPart(const AssetValues& asset, const QDate& month) {
    return asset.acquisition.cents() > 0 && asset.plannedYears > 0 && asset.current.cents() > 0 &&
           asset.incorporation.isValid() && monthIndex(asset.incorporation) < monthIndex(month);
}

Money monthlyQuota(const AssetValues& asset, const QDate& month) {
    if (!takesPart(asset, month)) return Money();
    // Without an evaluation date, the incorporation date is the reference.
    const QDate reference = asset.reference.isValid() ? asset.reference : asset.incorporation;
    return quota(asset.current, remainingMonths(asset.plannedYears, reference, month));
}

} // namespace depreciation
