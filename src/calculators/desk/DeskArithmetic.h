#pragma once
#include "core/Currency.h"
#include <optional>

// The arithmetic of the desk calculator, shared by the keys and by the recalculation of
// the tape, so that a recalculated tape gives exactly the values the keys gave.

// A result a double can hold (not NaN, not infinite, not beyond the double range).
bool IsRealResult(long double value);

// Rounding up to the cent; at magnitudes whose cent count no 64-bit integer holds a
// double has no fraction left, so the value stays as it is.
long double RoundUpCents(long double value);

// The value as a four-decimal fixed-point amount; none beyond that type's range.
std::optional<Currency> FixedPoint(long double value);

// VAT added to an amount: rate % rounded up to the cent.
long double VatAdded(long double amount, int rate);
// VAT contained in a gross amount: amount / (1 + rate) × rate in four-decimal steps,
// rounded up to the cent; none beyond the fixed-point range.
std::optional<long double> VatContained(long double gross, int rate);
// The VAT key: rate % of a value through four-decimal steps, rounded up to the cent;
// none beyond the fixed-point range.
std::optional<long double> VatOfValue(long double value, int rate);

// Binary operation of the keys (codes 2, 3, 4, 5, 19); NaN or infinity when there is no
// real result. Division by zero is the caller's to test.
long double BinaryResult(int code, long double accumulator, long double operand);
// One-value function (codes 16 to 18 and 20 to 23); NaN or infinity when there is no real
// result (also for the logarithm of a value not above 0).
long double FunctionResult(int code, long double value);

// The fee breakdown: one item of it from the amount F and the items before it.
struct FeeItems {
    long double inps = 0;
    long double magg = 0;
    long double iva = 0;
    long double rit = 0;
};
// "Previdenza" choice 1 to 5: the INPS contribution (choices 1, 4, 5) and the surcharge
// (choices 2 to 5) of F.
long double FeeInps(long double f);
long double FeeSurcharge(int choice, long double f, long double inps);
// "IVA" choice 1 to 3 (4, 10, 22 %) of F with its contributions.
long double FeeVat(int choice, long double f, const FeeItems &items);
// "Rit. d'acconto" choice 1 to 4 on F and INPS; none beyond the fixed-point range.
std::optional<long double> FeeWithholding(int choice, long double f, long double inps);
// The breakdown's total: INPS + F + surcharge + VAT − withholding.
long double FeeTotal(long double f, const FeeItems &items);
