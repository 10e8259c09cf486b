#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// An amount of money held exactly, in integer cents (NUMERIC(15,2) on the database side).
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    // Scaled integer as the database delivers it: value = raw * 10^scale.
    static Money fromScaled(std::int64_t raw, int scale);
    // Plain decimal text with a point or a comma as decimal separator and no thousands
    // separators ("1234.5", "-0,01"); more than two decimals is refused.
    static std::optional<Money> fromDecimal(const QString& text);

    constexpr std::int64_t cents() const { return m_cents; }
    // Scaled integer for a column of the given (negative) scale.
    std::int64_t toScaled(int scale) const;
    // "1234.50": for SQL text and files, never for display.
    QString toDecimalString() const;

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    constexpr Money operator-() const { return Money(-m_cents); }
    Money& operator+=(Money o) { m_cents += o.m_cents; return *this; }
    Money& operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    constexpr auto operator<=>(const Money&) const = default;
    // Percentage of this amount, rounded half away from zero to the cent.
    Money percent(Money rate) const;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};
