#pragma once

#include "util/money.h"

#include <QDate>
#include <QString>
#include <optional>

// The monthly straight-line depreciation of one movable asset: what is left of its
// depreciable value is spread evenly over what is left of its planned life, one quota a month.
namespace depreciation {

// A month as the user writes it, "MM/AAAA"; nullopt when the text is not a month.
// The month is held as its first day.
std::optional<QDate> parseMonth(const QString& text);
QString monthText(const QDate& month); // "03/2027"
QDate lastDay(const QDate& month);

// What the rule reads of an asset.
struct AssetValues {
    Money acquisition;    // N_VALORAQUISICAO
    Money current;        // N_VALORATUAL
    int plannedYears = 0; // I_PREVISAO_ANOS
    QDate incorporation;  // D_INC
    QDate reference;      // latest evaluation's D_DATA, else D_INC
};

// Whole months of the planned life used up before `month`: the calendar months after the
// reference date's month and before the month processed. The reference month itself is not
// counted (an asset incorporated on any day of January has used none of its life when
// February is processed); a reference in the month processed or later counts as 0.
int elapsedMonths(const QDate& reference, const QDate& month);

// Planned life in months minus the months used up; may be 0 or negative once the life is over.
int remainingMonths(int plannedYears, const QDate& reference, const QDate& month);

// Current value ÷ remaining months, rounded half up to the cent; with 1 month or fewer left,
// the whole current value. Never more than the current value, so it never goes below zero.
Money quota(Money current, int remaining);

// The asset takes part in `month`: acquisition, planned life and current value above zero,
// incorporated in an earlier month.
bool takesPart(const AssetValues& asset, const QDate& month);

// The month's quota of an asset that takes part (0.00 for one that does not).
Money monthlyQuota(const AssetValues& asset, const QDate& month);

} // namespace depreciation
