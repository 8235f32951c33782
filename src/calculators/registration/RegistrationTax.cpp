#include "calculators/registration/RegistrationTax.h"
#include "calculators/MoneyMath.h"
#include "core/Rounding.h"
#include <cmath>

namespace {
const Currency kFixedTax = Currency::fromInt(67);
const Currency kMinimumWithGuarantee = Currency::fromInt(200);
const Currency kFixed109T = Currency::fromInt(200);

// The rate in half percents (0.5 % -> 1, 1 % -> 2, 2 % -> 4).
int rateHalves(const RegistrationAnswers &a) { return int(std::lround(RegistrationRate(a) * 2)); }

Currency roundUpToCents(Currency amount, long double factor)
{
    return Currency::fromDouble(RoundUpToCents(amount.toLongDouble() * factor / 100.0L));
}

// Guarantee, whole euros and the minimum, for the lease cases.
void finish(const RegistrationAnswers &a, bool withMinimum, RegistrationResult &r)
{
    if (a.guarantee) {
        const Currency g = roundUpToCents(a.guaranteed, 0.5L);
        r.tax109T = g;
        // The guarantee is paid with the main code, at least 200 together.
        r.tax = r.tax + g < kMinimumWithGuarantee ? kMinimumWithGuarantee : r.tax + g;
        r.show109T = false;
    }
    r.tax = Currency::fromInt(RoundHalfEven(r.tax.toLongDouble()));
    if (withMinimum && r.tax < kFixedTax)
        r.tax = kFixedTax;
}

RegistrationResult leaseTax(const RegistrationAnswers &a)
{
    RegistrationResult r;
    r.rate = RegistrationRate(a);
    const int rh = rateHalves(a);
    if (a.underTwoYears) {
        // The amount given is the total rent of the contract.
        r.tax = MulDivHalfEven(a.rent, rh, 200);
        r.code = QStringLiteral("1500");
        finish(a, true, r);
        return r;
    }
    const Currency annual = AnnualRent(a);
    bool withMinimum = true;
    switch (a.taxKind) {
    case ltFirstYear:
    case ltFollowingYear:
    case ltExtension:
        r.tax = MulDivHalfEven(annual, rh, 200);
        if (a.taxKind == ltFirstYear)
            r.code = QStringLiteral("1500");
        else if (a.taxKind == ltExtension || a.renewal)
            r.code = QStringLiteral("1504");
        else {
            r.code = QStringLiteral("1501");
            withMinimum = false; // a following year that does not renew has no minimum
        }
        break;
    case ltWholeContract:
    case ltWholeExtension: {
        // T = A × years × r ÷ 100, less 1.25 % of T for each year paid in advance:
        // A × y × (rh / 2) ÷ 100 × (400 − 5y) ÷ 400.
        const std::int64_t y = a.years;
        r.tax = MulDivHalfEven(annual, y * rh * (400 - 5 * y), 80000);
        r.code = a.taxKind == ltWholeContract ? QStringLiteral("1500") : QStringLiteral("1504");
        break;
    }
    default:
        return RegistrationResult{};
    }
    finish(a, withMinimum, r);
    return r;
}
} // namespace

double RegistrationRate(const RegistrationAnswers &a)
{
    if (a.kind == rkRuralLand)
        return 0.5;
    if (!a.vatLandlord)
        return 2;
    return a.instrumental ? 1 : 2;
}

Currency AnnualRent(const RegistrationAnswers &a)
{
    static const int periods[] = {12, 6, 4, 3, 2, 1};
    if (a.rentBase < 0 || a.rentBase > 5)
        return Currency();
    const Currency annual = a.rent * periods[a.rentBase];
    return a.agreedRent ? MulDivHalfEven(annual, 70, 100) : annual;
}

RegistrationResult PurchaseProposalTax(const RegistrationAnswers &a)
{
    RegistrationResult r;
    r.code = a.land ? QStringLiteral("105T") : QStringLiteral("104T");
    r.tax = kFixed109T;
    switch (a.paymentKind) {
    case ppDeposit:
        r.tax109T = roundUpToCents(a.paid, 0.5L);
        break;
    case ppAdvance:
        r.tax109T = a.vatIncluded ? kFixed109T : roundUpToCents(a.paid, 3);
        break;
    default:
        r.tax109T = a.vatIncluded ? roundUpToCents(a.deposit, 0.5L) + kFixed109T
                                  : roundUpToCents(a.paid, 3) + roundUpToCents(a.deposit, 0.5L);
        break;
    }
    r.show109T = true;
    return r;
}

RegistrationResult ComputeRegistrationTax(const RegistrationAnswers &a)
{
    RegistrationResult r;
    switch (a.kind) {
    case rkLease:
    case rkRuralLand:
        return leaseTax(a);
    case rkTermination:
        r.tax = kFixedTax;
        r.code = QStringLiteral("1503");
        return r;
    case rkTransfer:
        r.tax = kFixedTax;
        r.code = QStringLiteral("1502");
        return r;
    case rkFreeLoan:
        r.tax = Currency::fromInt(200);
        r.code = QStringLiteral("109T");
        return r;
    case rkPurchaseProposal:
        return PurchaseProposalTax(a);
    default:
        return r;
    }
}

Currency RegistrationTotal(const RegistrationResult &r)
{
    return r.show109T ? r.tax + r.tax109T.value_or(Currency()) : r.tax;
}

QString PrintLinkCaption(const RegistrationResult &r)
{
    return r.show109T || r.code == QLatin1String("109T") ? QStringLiteral("Stampa modello F24/F23")
                                                         : QStringLiteral("Stampa modello F24 ELIDE");
}

QString RavvedimentoKindButton(const RegistrationAnswers &a)
{
    switch (a.kind) {
    case rkLease:
        if (a.underTwoYears)
            return QStringLiteral("cbReg");
        switch (a.taxKind) {
        case ltFirstYear:
        case ltWholeContract:
            return QStringLiteral("cbReg");
        case ltFollowingYear:
            return QStringLiteral("cbYearReg");
        case ltExtension:
            return QStringLiteral("cbProroga");
        default:
            return QString();
        }
    case rkTermination:
        return QStringLiteral("cbRisol");
    case rkTransfer:
        return QStringLiteral("cbSubentro");
    case rkFreeLoan:
        return QStringLiteral("cxRadioButton5");
    case rkPurchaseProposal:
        return QStringLiteral("cbProposta");
    default:
        return QString();
    }
}
