/*
 * Converts Money to and from the database's scaled integers and plain decimal text, and computes
 * percentages, keeping every intermediate value in integer cents. Scale conversions and percent
 * round half away from zero, and divRounded does this for the 64-bit paths.
 */
#include "util/money.h"

#include <cstdlib>

namespace {
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
std::int64_t divRounded(std::int64_t value, std::int64_t divisor) {
    const std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    // Example: -150 over 100 gives quotient -1 and remainder -50; since 100 >= 100, the result
    // moves away from zero to -2.
    if (std::llabs(r) * 2 >= divisor) return value < 0 ? q - 1 : q + 1;
    return q;
}
} // namespace

Money Money::fromScaled(std::int64_t raw, int scale) {
    if (scale == -2) return Money(raw);
    if (scale > -2) return Money(raw * pow10(scale + 2));
    // Finer scales are divided down, so raw 123456 at scale -4 gives 1235 cents.
    return Money(divRounded(raw, pow10(-scale - 2)));
}

std::int64_t Money::toScaled(int scale) const {
    if (scale == -2) return m_cents;
    if (scale < -2) return m_cents * pow10(-scale - 2);
    return divRounded(m_cents, pow10(scale + 2));
}

std::optional<Money> Money::fromDecimal(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    t.replace(u',', u'.');
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    // At most 16 whole digits keeps whole * 100 + frac within int64.
    if (frac.size() > 2 || whole.size() > 16) return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    while (frac.size() < 2) frac += u'0';
    const std::int64_t cents = (whole.isEmpty() ? 0 : whole.toLongLong()) * 100 + frac.toLongLong();
    return Money(negative ? -cents : cents);
}

QString Money::toDecimalString() const {
    const std::int64_t a = std::llabs(m_cents);
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QChar(u'0'));
}

Money Money::percent(Money rate) const {
    // cents * (rate cents) / 100 (percent) / 100 (rate scale)
    // In 128 bits: 13 integer digits times a rate of 100.00 overflows 64.
    const __int128 product = static_cast<__int128>(m_cents) * rate.m_cents;
    __int128 q = product / 10000;
    const __int128 r = product % 10000;
    if ((r < 0 ? -r : r) * 2 >= 10000) q += product < 0 ? -1 : 1;
    return Money(static_cast<std::int64_t>(q));
}
