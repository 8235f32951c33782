#include "calculators/dates/BareOwnership.h"
#include "calculators/MoneyMath.h"
#include <cmath>

const std::array<CoefNudaRow, 18> dxCoefNuda = {{
    {20, 95},
    {30, 90},
    {40, 85},
    {45, 80},
    {50, 75},
    {53, 70},
    {56, 65},
    {60, 60},
    {63, 55},
    {66, 50},
    {69, 45},
    {72, 40},
    {75, 35},
    {78, 30},
    {82, 25},
    {86, 20},
    {92, 15},
    {99, 10},
}};

double UsufructCoefficient(int age)
{
    double coef = 0;
    for (const CoefNudaRow &row : dxCoefNuda) {
        coef = row.coef;
        if (row.anni >= age)
            break;
    }
    return coef;
}

BareOwnershipResult ComputeBareOwnership(const BareOwnershipInput &in)
{
    BareOwnershipResult r;
    if (in.value.isZero()) {
        r.error = QStringLiteral("Specificare il valore dell'immobile");
        return r;
    }
    r.coef = UsufructCoefficient(in.age);
    // The coefficients are percentages of the full value: the usufruct is that share and
    // the bare ownership the rest, so the two always add up to the value.
    // Hundredths of a per cent keep the arithmetic exact.
    const auto pct100 = static_cast<std::int64_t>(std::llround(r.coef * 100));
    r.usufruct = MulDivHalfEven(in.value, pct100, 100 * 100);
    r.bareOwnership = in.value - r.usufruct;
    r.registrationFirstHome = MulDivHalfEven(in.value, pct100 * 3, 100 * 100 * 100);
    r.registrationSecondHome = MulDivHalfEven(in.value, pct100 * 7, 100 * 100 * 100);
    return r;
}
