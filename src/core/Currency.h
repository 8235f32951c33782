#pragma once
#include <QVariant>
#include <compare>
#include <cstdint>

// Fixed-point money: a 64-bit count of 1/10000. Sums and differences are exact;
// conversions from floating point round half to even, as the old runtime did.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static Currency fromDouble(long double value);
    static constexpr Currency fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * 10000); }

    constexpr std::int64_t raw() const { return m_raw; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / 10000.0L; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    bool isZero() const { return m_raw == 0; }

    Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Product of two currency values, rounded half to even to four decimals.
    Currency operator*(Currency o) const;
    Currency operator*(std::int64_t k) const { return fromRaw(m_raw * k); }
    // Quotient as an extended value, as the old runtime gave it.
    long double operator/(Currency o) const
    {
        return static_cast<long double>(m_raw) / static_cast<long double>(o.m_raw);
    }

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)

// Lower layers (in-memory tables, grid export) know money only as a number: let a QVariant
// holding money be read as a double, and a double be read as money (four decimals).
namespace currency_detail {
inline const bool kVariantConversions = [] {
    QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
    QMetaType::registerConverter<double, Currency>([](double v) { return Currency::fromDouble(v); });
    return true;
}();
} // namespace currency_detail

// Rounds a value to an integer, half to even.
std::int64_t RoundHalfEven(long double value);
