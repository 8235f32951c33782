#include "calculators/desk/DeskArithmetic.h"
#include "calculators/desk/CalculatorTape.h"
#include "core/Rounding.h"
#include <cfloat>
#include <cmath>

bool IsRealResult(long double value) { return std::isfinite(value) && std::fabs(value) <= DBL_MAX; }

long double RoundUpCents(long double value)
{
    if (std::fabs(value) >= 9.0e16L)
        return value;
    return RoundUpToCents(value);
}

std::optional<Currency> FixedPoint(long double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.0L)
        return std::nullopt;
    return Currency::fromDouble(value);
}

namespace {
// A four-decimal amount divided by 100, rounded to four decimals (half to even) at the
// fixed-point level, where the halves are exact.
Currency hundredth(Currency c) { return Currency::fromRaw(RoundHalfEven(static_cast<long double>(c.raw()) / 100.0L)); }
} // namespace

long double VatAdded(long double amount, int rate) { return RoundUpCents(amount * rate / 100.0L); }

std::optional<long double> VatContained(long double gross, int rate)
{
    const std::optional<Currency> amount = FixedPoint(gross);
    if (!amount)
        return std::nullopt;
    const Currency divisor = Currency::fromInt(1) + Currency::fromCents(rate);
    const long double quotient = *amount / divisor;
    // The quotient is below the amount, so the product fits the fixed-point range.
    const Currency vat = Currency::fromDouble(quotient * Currency::fromCents(rate).toLongDouble());
    return RoundUpCents(vat.toLongDouble());
}

std::optional<long double> VatOfValue(long double value, int rate)
{
    const std::optional<Currency> product = FixedPoint(value * rate);
    if (!product)
        return std::nullopt;
    return RoundUpCents(hundredth(*product).toLongDouble());
}

namespace {
// An integral exponent by repeated squaring (a negative one through the reciprocal),
// any other through e^(y ln x); a zero base gives 0 for a positive exponent.
long double power(long double base, long double exponent)
{
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0L) {
        unsigned long long n = static_cast<unsigned long long>(std::fabs(exponent));
        long double result = 1.0L;
        long double b = base;
        while (n != 0) {
            if (n & 1ULL)
                result *= b;
            n >>= 1;
            if (n != 0)
                b *= b;
        }
        return exponent < 0 ? 1.0L / result : result;
    }
    if (base == 0.0L)
        return exponent > 0 ? 0.0L : HUGE_VALL;
    return std::exp(exponent * std::log(base));
}
} // namespace

long double BinaryResult(int code, long double accumulator, long double operand)
{
    switch (code) {
    case opAdd:
        return accumulator + operand;
    case opMultiply:
        return accumulator * operand;
    case opSubtract:
        return accumulator - operand;
    case opDivide:
        return accumulator / operand;
    case opPower:
        return power(accumulator, operand);
    default:
        return accumulator;
    }
}

long double FunctionResult(int code, long double v)
{
    switch (code) {
    case opExp:
        return std::exp(v);
    case opSquare:
        return v * v;
    case opCube:
        return v * v * v;
    case opSqrt:
        return std::sqrt(v);
    case opReciprocal:
        return 1.0L / v;
    case opLog:
        return v > 0 ? std::log10(v) : NAN;
    case opLn:
        return v > 0 ? std::log(v) : NAN;
    default:
        return v;
    }
}

long double FeeInps(long double f) { return f * 4 / 100.0L; }

long double FeeSurcharge(int choice, long double f, long double inps)
{
    switch (choice) {
    case 2:
        return f * 2 / 100.0L;
    case 3:
        return f * 4 / 100.0L;
    case 4:
        return 2 * (f + inps) / 100.0L;
    case 5:
        return 4 * (f + inps) / 100.0L;
    default:
        return 0;
    }
}

long double FeeVat(int choice, long double f, const FeeItems &items)
{
    const int rate = choice == 1 ? 4 : choice == 2 ? 10 : choice == 3 ? 22 : 0;
    return (items.inps + f + items.magg) * rate / 100.0L;
}

std::optional<long double> FeeWithholding(int choice, long double f, long double inps)
{
    const long double base = inps + f;
    switch (choice) {
    case 1:
        return base * 20 / 100.0L;
    case 4:
        return base * 4 / 100.0L;
    case 2:
    case 3: {
        // 11.5 and 4.6 are four-decimal amounts: product and quotient each rounded.
        const Currency rate = Currency::fromRaw(choice == 2 ? 115000 : 46000);
        const std::optional<Currency> product = FixedPoint(base * rate.toLongDouble());
        if (!product)
            return std::nullopt;
        return hundredth(*product).toLongDouble();
    }
    default:
        return 0;
    }
}

long double FeeTotal(long double f, const FeeItems &items)
{
    return items.inps + f + items.magg + items.iva - items.rit;
}
