#include "calculators/registration/RegistrationTax.h"
#include <gtest/gtest.h>

namespace {
Currency eur(double v) { return Currency::fromDouble(v); }

// A multi-year lease: rent per base period and the tax kind; the rest as designed.
RegistrationAnswers lease(double rent, int base, int taxKind)
{
    RegistrationAnswers a;
    a.kind = rkLease;
    a.rent = eur(rent);
    a.rentBase = base;
    a.taxKind = taxKind;
    return a;
}

RegistrationAnswers proposal(int paymentKind, double paid, double deposit = 0, bool vat = false, bool land = false)
{
    RegistrationAnswers a;
    a.kind = rkPurchaseProposal;
    a.paymentKind = paymentKind;
    a.paid = eur(paid);
    a.deposit = eur(deposit);
    a.vatIncluded = vat;
    a.land = land;
    return a;
}

struct Case {
    const char *what;
    RegistrationAnswers answers;
    const char *code;
    double tax;
    bool show109T = false;
    double tax109T = -1; // -1: no value written for the second row
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

class RegistrationTaxCases : public ::testing::TestWithParam<Case> {};

RegistrationAnswers with(RegistrationAnswers a, auto change)
{
    change(a);
    return a;
}
} // namespace

TEST_P(RegistrationTaxCases, CodeAmountAndSecondRow)
{
    const Case &c = GetParam();
    const RegistrationResult r = ComputeRegistrationTax(c.answers);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.tax, eur(c.tax));
    EXPECT_EQ(r.show109T, c.show109T);
    if (c.tax109T < 0)
        EXPECT_FALSE(r.tax109T.has_value());
    else
        EXPECT_EQ(r.tax109T.value_or(eur(-1)), eur(c.tax109T));
    EXPECT_EQ(RegistrationTotal(r), eur(c.tax + (c.show109T ? c.tax109T : 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Leases, RegistrationTaxCases,
    ::testing::Values(Case{"first year, 500 a month, 2 %", lease(500, 0, ltFirstYear), "1500", 120},
                      Case{"agreed rent counts 70 %",
                           with(lease(500, 0, ltFirstYear), [](auto &a) { a.agreedRent = true; }), "1500", 84},
                      Case{"bimonthly base", lease(1000, 1, ltFirstYear), "1500", 120},
                      Case{"quarterly base", lease(1500, 2, ltFirstYear), "1500", 120},
                      Case{"four-monthly base", lease(2000, 3, ltFirstYear), "1500", 120},
                      Case{"half-yearly base", lease(3000, 4, ltFirstYear), "1500", 120},
                      Case{"yearly base", lease(6000, 5, ltFirstYear), "1500", 120},
                      Case{"first year below the minimum", lease(1500, 5, ltFirstYear), "1500", 67},
                      Case{"following year, no renewal: no minimum", lease(1500, 5, ltFollowingYear), "1501", 30},
                      Case{"following year that renews: minimum",
                           with(lease(1500, 5, ltFollowingYear), [](auto &a) { a.renewal = true; }), "1504", 67},
                      Case{"extension", lease(1500, 5, ltExtension), "1504", 67},
                      Case{"extension above the minimum", lease(9000, 5, ltExtension), "1504", 180},
                      Case{"whole contract, 4 years",
                           with(lease(6000, 5, ltWholeContract), [](auto &a) { a.years = 4; }), "1500", 456},
                      Case{"whole extension, 2 years",
                           with(lease(6000, 5, ltWholeExtension), [](auto &a) { a.years = 2; }), "1504", 234},
                      Case{"whole contract below the minimum",
                           with(lease(1000, 5, ltWholeContract), [](auto &a) { a.years = 3; }), "1500", 67},
                      Case{"120.50 rounds to 120", lease(6025, 5, ltFirstYear), "1500", 120},
                      Case{"121.50 rounds to 122", lease(6075, 5, ltFirstYear), "1500", 122},
                      Case{"tie reached through the agreed rent: 7,250 × 70 % × 2 % = 101.50",
                           with(lease(7250, 5, ltFirstYear), [](auto &a) { a.agreedRent = true; }), "1500", 102},
                      Case{"VAT landlord, instrumental: 1 %",
                           with(lease(9000, 5, ltFirstYear),
                                [](auto &a) {
                                    a.vatLandlord = true;
                                    a.instrumental = true;
                                }),
                           "1500", 90},
                      Case{"VAT landlord, dwelling: 2 %",
                           with(lease(9000, 5, ltFirstYear), [](auto &a) { a.vatLandlord = true; }), "1500", 180},
                      Case{"instrumental without VAT landlord: 2 %",
                           with(lease(9000, 5, ltFirstYear), [](auto &a) { a.instrumental = true; }), "1500", 180},
                      Case{"rural land 0.5 % whatever VAT and property",
                           with(lease(30000, 5, ltFirstYear),
                                [](auto &a) {
                                    a.kind = rkRuralLand;
                                    a.vatLandlord = true;
                                    a.instrumental = true;
                                }),
                           "1500", 150},
                      Case{"under two years: the amount is the total rent",
                           with(RegistrationAnswers{},
                                [](auto &a) {
                                    a.kind = rkLease;
                                    a.underTwoYears = true;
                                    a.rent = eur(10000);
                                    a.rentBase = 0;
                                }),
                           "1500", 200},
                      Case{"under two years below the minimum",
                           with(RegistrationAnswers{},
                                [](auto &a) {
                                    a.kind = rkLease;
                                    a.underTwoYears = true;
                                    a.rent = eur(3000);
                                }),
                           "1500", 67},
                      Case{"guarantee: 120 + 50 is raised to 200",
                           with(lease(500, 0, ltFirstYear),
                                [](auto &a) {
                                    a.guarantee = true;
                                    a.guaranteed = eur(10000);
                                }),
                           "1500", 200, false, 50},
                      Case{"guarantee added above 200, then whole euros",
                           with(lease(15000, 5, ltFirstYear),
                                [](auto &a) {
                                    a.guarantee = true;
                                    a.guaranteed = eur(1234.57);
                                }),
                           "1500", 306, false, 6.18},
                      Case{"guarantee on a following year without the minimum",
                           with(lease(1500, 5, ltFollowingYear),
                                [](auto &a) {
                                    a.guarantee = true;
                                    a.guaranteed = eur(100);
                                }),
                           "1501", 200, false, 0.5}));

INSTANTIATE_TEST_SUITE_P(
    OtherDeeds, RegistrationTaxCases,
    ::testing::Values(
        Case{"termination", with(RegistrationAnswers{}, [](auto &a) { a.kind = rkTermination; }), "1503", 67},
        Case{"transfer", with(RegistrationAnswers{}, [](auto &a) { a.kind = rkTransfer; }), "1502", 67},
        Case{"free loan", with(RegistrationAnswers{}, [](auto &a) { a.kind = rkFreeLoan; }), "109T", 200},
        Case{"no kind chosen", RegistrationAnswers{}, "", 0},
        Case{"advance 10,000 without VAT: 3 %", proposal(ppAdvance, 10000), "104T", 200, true, 300},
        Case{"advance with VAT: fixed 200", proposal(ppAdvance, 10000, 0, true), "104T", 200, true, 200},
        Case{"deposit on land: 0.5 % rounded up", proposal(ppDeposit, 1234.57, 0, false, true), "105T", 200, true,
             6.18},
        Case{"deposit and advance without VAT", proposal(ppDepositAndAdvance, 10000, 5000), "104T", 200, true, 325},
        Case{"deposit and advance with VAT", proposal(ppDepositAndAdvance, 10000, 5000, true), "104T", 200, true,
             225}));

TEST(RegistrationTax, PrintLinkCaptionAndRavvedimentoKind)
{
    EXPECT_EQ(PrintLinkCaption(ComputeRegistrationTax(lease(500, 0, ltFirstYear))), "Stampa modello F24 ELIDE");
    EXPECT_EQ(PrintLinkCaption(ComputeRegistrationTax(proposal(ppAdvance, 1000))), "Stampa modello F24/F23");
    RegistrationAnswers loan;
    loan.kind = rkFreeLoan;
    EXPECT_EQ(PrintLinkCaption(ComputeRegistrationTax(loan)), "Stampa modello F24/F23");

    struct K {
        int kind;
        bool underTwo;
        int taxKind;
        const char *button;
    };
    const K kinds[] = {
        {rkLease, true, -1, "cbReg"},
        {rkLease, false, ltFirstYear, "cbReg"},
        {rkLease, false, ltFollowingYear, "cbYearReg"},
        {rkLease, false, ltExtension, "cbProroga"},
        {rkLease, false, ltWholeContract, "cbReg"},
        {rkLease, false, ltWholeExtension, ""},
        {rkTermination, false, -1, "cbRisol"},
        {rkTransfer, false, -1, "cbSubentro"},
        {rkFreeLoan, false, -1, "cxRadioButton5"},
        {rkPurchaseProposal, false, -1, "cbProposta"},
        {rkRuralLand, false, ltFirstYear, ""},
    };
    for (const K &k : kinds) {
        RegistrationAnswers a;
        a.kind = k.kind;
        a.underTwoYears = k.underTwo;
        a.taxKind = k.taxKind;
        EXPECT_EQ(RavvedimentoKindButton(a), k.button) << k.kind << " " << k.taxKind;
    }
}
