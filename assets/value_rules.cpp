/*
 * Implements the value rules declared in value_rules.h: tag padding, residual and current value
 * computed in Money, and the remaining-life text counted in whole 365.25-day years.
 */
#include "assets/value_rules.h"

#include <cstdlib>

namespace assets {

QString padTag(const QString& tag) {
    constexpr int width = 5;
    QString padded = tag;
    // A tag of five or more characters is returned unchanged.
    while (padded.size() < width)
        padded.prepend(u'0');
    return padded;
}

Money residualValue(Money acquisition, Money percentage) {
    if (acquisition <= Money() || percentage <= Money()) return Money();
    return acquisition.percent(percentage);
}

Money currentValue(Money acquisition, Money residual, Money entrySum) {
    return acquisition - residual + entrySum;
}

qint64 wholeYearsBetween(const QDate& a, const QDate& b) {
    constexpr qint64 msPerDay = 86'400'000;
    constexpr qint64 msPerYear = 31'557'600'000; // 365.25 days
    // Example: 730 days give 730 × 86,400,000 = 63,072,000,000 ms, and dividing by 31,557,600,000
    // truncates to 1 year.
    return std::llabs(a.daysTo(b)) * msPerDay / msPerYear;
}

QString remainingLife(qint64 plannedYears, const QDate& reference, const QDate& today) {
    if (!reference.isValid()) return QStringLiteral("0");
    // Because the difference is absolute, a reference date in the future also counts. Example: a
    // planned life of 10 with a reference 730 days away from today gives "9".
    return QString::number(plannedYears - wholeYearsBetween(today, reference));
}

} // namespace assets
