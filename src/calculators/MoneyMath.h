#pragma once
#include "core/Currency.h"
#include <cstdint>

// Amount × num ÷ den rounded once, half to even, to the four decimals of Currency.
// Percentages and day prorations are exact fractions, so they are worked out on the
// integer count of 1/10000 instead of in binary floating point: an amount that falls
// exactly half-way between two ten-thousandths then rounds the way the figures say.
Currency MulDivHalfEven(Currency amount, std::int64_t num, std::int64_t den);
