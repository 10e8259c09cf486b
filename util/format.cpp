/*
 * Renders exact amounts and integers through Delphi-style display patterns and parses typed
 * amounts, dates and integers, always in Brazilian notation. parsePattern splits a pattern into a
 * literal prefix and suffix plus digit rules, and render applies those rules to a fixed-point
 * value. formatMoney feeds it cents at scale 2 and formatInteger whole numbers at scale 0. The
 * parsers trim their input and return an empty optional rather than a partial value.
 */
#include "util/format.h"

#include <cstdlib>

namespace fmt {

namespace {

// Digit rules read from a pattern: the minimums come from '0' places, and maxDecimals counts every
// place after the point.
struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPatternChar(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

// The digit run starts at the first '#' or '0' and continues while pattern characters follow. In
// "Total de Registros : ###,###,000" the prefix is "Total de Registros : " and minIntegerDigits is
// 3. minDecimals is the position of the last '0' after the point, so "0.0#" gives 1 and
// maxDecimals gives 2.
Pattern parsePattern(const QString& text) {
    Pattern p;
    qsizetype start = 0;
    while (start < text.size() && text[start] != u'#' && text[start] != u'0') ++start;
    qsizetype end = start;
    while (end < text.size() && isPatternChar(text[end])) ++end;
    p.prefix = text.left(start);
    p.suffix = text.mid(end);
    bool afterPoint = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint) p.grouping = true;
        } else if (afterPoint) {
            ++p.maxDecimals;
            if (c == u'0') p.minDecimals = p.maxDecimals;
        } else if (c == u'0') {
            ++p.minIntegerDigits;
        }
    }
    return p;
}

// value is an exact fixed-point number: units / 10^scale.
QString render(std::int64_t units, int scale, const Pattern& p) {
    // Round to the pattern's decimals, half away from zero.
    while (scale > p.maxDecimals) {
        const std::int64_t r = units % 10;
        units /= 10;
        // Example: 1235 cents with pattern "0.0" drops the 5, leaving 123, and rounds to 124,
        // giving "12,4". The zero-units test sends -5 cents to -1 rather than 1.
        if (std::llabs(r) >= 5) units += units < 0 || (units == 0 && r < 0) ? -1 : 1;
        --scale;
    }
    const bool negative = units < 0;
    // Negating through units + 1 avoids overflow when units is the smallest int64.
    std::uint64_t a = negative ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    std::uint64_t div = 1;
    for (int i = 0; i < scale; ++i) div *= 10;
    QString integer = QString::number(a / div);
    QString frac = scale > 0 ? QString::number(a % div).rightJustified(scale, u'0') : QString();
    while (frac.size() > p.minDecimals && frac.endsWith(u'0')) frac.chop(1);
    while (frac.size() < p.minDecimals) frac += u'0';
    // With no '0' before the point, a zero integer part vanishes, so 50 cents as "###.00" renders
    // ",50".
    if (integer == QLatin1String("0") && p.minIntegerDigits == 0) integer.clear();
    while (integer.size() < p.minIntegerDigits) integer.prepend(u'0');
    if (p.grouping)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, u'.');
    QString number = integer;
    if (!frac.isEmpty()) number += u',' + frac;
    if (number.isEmpty()) number = QStringLiteral("0");
    const bool isZero = a == 0;
    return p.prefix + (negative && !isZero ? QStringLiteral("-") : QString()) + number + p.suffix;
}

} // namespace

QString formatMoney(Money value, const QString& pattern) {
    return render(value.cents(), 2, parsePattern(pattern));
}

QString formatInteger(qint64 value, const QString& pattern) {
    return render(value, 0, parsePattern(pattern));
}

QString date(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<Money> parseMoney(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) return std::nullopt;
    if (t.contains(u',')) {
        // Brazilian: "." groups thousands, "," is the decimal separator.
        if (t.count(u',') > 1) return std::nullopt;
        t.remove(u'.');
        return Money::fromDecimal(t);
    }
    const qsizetype dots = t.count(u'.');
    if (dots == 0) return Money::fromDecimal(t);
    // "1.234" and "1.234.567" group thousands; "12.5" is a decimal point.
    const qsizetype last = t.lastIndexOf(u'.');
    // Three digits after a single dot read as thousands, so "1.234" is 123400 cents while "1.23"
    // stays 123 cents.
    if (dots > 1 || t.size() - last - 1 == 3) {
        t.remove(u'.');
        return Money::fromDecimal(t);
    }
    return Money::fromDecimal(t);
}

std::optional<QDate> parseDate(const QString& text) {
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3) return std::nullopt;
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].size() != 4) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<qint64> parseInteger(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace fmt
