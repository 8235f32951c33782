#include "core/Currency.h"
#include <cmath>

std::int64_t RoundHalfEven(long double value)
{
    long double fl = std::floor(value);
    long double diff = value - fl;
    std::int64_t r = static_cast<std::int64_t>(fl);
    if (diff > 0.5L || (diff == 0.5L && (r % 2 != 0)))
        ++r;
    return r;
}

Currency Currency::fromDouble(long double value) { return fromRaw(RoundHalfEven(value * 10000.0L)); }

Currency Currency::operator*(Currency o) const
{
    __int128 p = static_cast<__int128>(m_raw) * o.m_raw;
    __int128 q = p / 10000;
    __int128 rem = p % 10000;
    if (rem < 0) {
        rem += 10000;
        q -= 1;
    }
    if (rem > 5000 || (rem == 5000 && (q & 1)))
        q += 1;
    return fromRaw(static_cast<std::int64_t>(q));
}
