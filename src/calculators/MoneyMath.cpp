#include "calculators/MoneyMath.h"

Currency MulDivHalfEven(Currency amount, std::int64_t num, std::int64_t den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 p = static_cast<__int128>(amount.raw()) * num;
    __int128 q = p / den;
    __int128 rem = p % den;
    if (rem < 0) { // floor division, so that the remainder is in [0, den)
        rem += den;
        q -= 1;
    }
    const __int128 twice = rem * 2;
    if (twice > den || (twice == den && (q & 1)))
        q += 1;
    return Currency::fromRaw(static_cast<std::int64_t>(q));
}
