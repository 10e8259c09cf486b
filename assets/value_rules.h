#pragma once

#include "util/money.h"

#include <QDate>
#include <QString>

// The arithmetic of an asset's record, kept apart from the screen so that it reads as the
// rules it is.
namespace assets {

// Left-padded with "0" to the five characters of the tag column; letters stay.
QString padTag(const QString& tag);

// Residual value: acquisition × percentage / 100, rounded half away from zero to the cent,
// when both are above zero; otherwise 0. The stored, rounded residual is what the
// value-entry triggers subtract, so screen and database agree to the cent.
Money residualValue(Money acquisition, Money percentage);

// Acquisition − residual + entry sum, the formula of the value-entry triggers.
Money currentValue(Money acquisition, Money residual, Money entrySum);

// Whole years between two dates: the absolute difference in milliseconds integer-divided
// by 365.25 days (365 days give 0, 366 give 1).
qint64 wholeYearsBetween(const QDate& a, const QDate& b);

// "Tempo Restante": the planned life minus the whole years since the reference date,
// "0" when there is no reference date.
QString remainingLife(qint64 plannedYears, const QDate& reference, const QDate& today);

} // namespace assets
