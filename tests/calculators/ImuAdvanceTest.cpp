#include "calculators/imu/ImuAdvance.h"
#include "platform/MemTable.h"
#include <gtest/gtest.h>

namespace {
Currency C(const char *euro) { return Currency::fromRaw(std::llround(std::stold(euro) * 10000)); }

// The form as the tab leaves it after choosing the kind (and the home choice first).
ImuFormState formFor(int kind, bool mainHome = true, double perc = 100)
{
    ImuFormState s;
    s.perc = perc;
    if (mainHome)
        ImuMainHomeChosen(s);
    else
        ImuSecondHomeChosen(s);
    s.kind = kind;
    ImuKindChanged(s);
    ImuPercChanged(s);
    return s;
}

ImuAdvanceInput input(int kind, const char *rendita, bool mainHome = true)
{
    ImuAdvanceInput in;
    in.form = formFor(kind, mainHome);
    in.rendita = C(rendita);
    return in;
}

std::string money(const std::optional<Currency> &c) { return c ? std::to_string(c->raw()) : std::string("empty"); }
} // namespace

TEST(ImuFormTest, KindChangeShowsTheRowsOfTheKind)
{
    struct Case {
        int kind;
        bool mainHome;
        double perc;
        bool radio, pertinenza, rendita, dominicale, valore, figli, comprops, rate, storico;
        double aliquota;
    } cases[] = {
        {1, true, 100, true, false, true, false, false, true, false, true, true, 5},
        {1, true, 50, true, false, true, false, false, true, true, true, true, 5},
        {1, false, 50, true, false, true, false, false, false, false, false, true, 8.6},
        {14, true, 50, true, false, true, false, false, true, true, true, false, 5},
        {14, false, 100, true, false, true, false, false, false, false, false, false, 8.6},
        {13, true, 50, true, true, true, false, false, false, false, true, true, 5},
        {13, false, 100, true, true, true, false, false, false, false, false, true, 8.6},
        {2, true, 50, false, false, true, false, false, false, false, false, true, 8.6},
        {5, true, 100, false, false, true, false, false, false, false, false, true, 8.6},
        {7, true, 100, false, false, true, false, false, false, false, false, true, 8.6},
        {8, true, 100, false, false, true, true, false, false, false, false, false, 7.6},
        {9, false, 100, false, false, true, true, false, false, false, false, false, 7.6},
        {10, true, 100, false, false, false, false, true, false, false, false, false, 8.6},
        {11, true, 100, false, false, true, false, false, false, false, false, false, 1},
        {12, false, 100, false, false, true, false, false, false, false, false, false, 1},
    };
    for (const Case &c : cases) {
        ImuFormState s;
        s.perc = c.perc;
        s.mainHome = c.mainHome;
        s.storico = true;
        s.rate = 3;
        s.kind = c.kind;
        ImuKindChanged(s);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " main " << c.mainHome << " perc " << c.perc);
        EXPECT_EQ(s.radioShown, c.radio);
        if (c.radio) {
            EXPECT_EQ(s.pertinenzaCaptions, c.pertinenza);
        }
        EXPECT_EQ(s.renditaShown, c.rendita);
        EXPECT_EQ(s.renditaDominicale, c.dominicale);
        EXPECT_EQ(s.valoreShown, c.valore);
        EXPECT_EQ(s.figliShown, c.figli);
        EXPECT_EQ(s.compropsShown, c.comprops);
        EXPECT_EQ(s.rateShown, c.rate);
        EXPECT_EQ(s.storicoShown, c.storico);
        EXPECT_EQ(s.storico, c.storico); // a hidden tick is cleared
        EXPECT_EQ(s.rate, c.rate ? 3 : 2);
        EXPECT_DOUBLE_EQ(s.aliquota, c.aliquota);
        EXPECT_DOUBLE_EQ(s.delibera, c.aliquota);
    }
}

TEST(ImuFormTest, HomeChoiceAndShareRules)
{
    ImuFormState s; // kind 1, main home, share 100
    s.rate = 3;
    s.delibera = 5.5;
    ImuSecondHomeChosen(s);
    EXPECT_FALSE(s.mainHome);
    EXPECT_FALSE(s.figliShown);
    EXPECT_FALSE(s.compropsShown);
    EXPECT_FALSE(s.rateShown);
    EXPECT_EQ(s.rate, 2);
    EXPECT_EQ(s.rateMax, 2);
    EXPECT_DOUBLE_EQ(s.delibera, 8.6); // L. 160/2019, art. 1 c. 754

    s.perc = 50;
    ImuPercChanged(s); // not the main home: no co-owners
    EXPECT_FALSE(s.compropsShown);

    ImuMainHomeChosen(s);
    EXPECT_TRUE(s.figliShown);
    EXPECT_TRUE(s.compropsShown);
    EXPECT_TRUE(s.rateShown);
    EXPECT_EQ(s.rateMax, 3);
    EXPECT_DOUBLE_EQ(s.aliquota, 5);
    EXPECT_DOUBLE_EQ(s.delibera, 5);

    s.comprops = 5;
    s.perc = 100;
    ImuPercChanged(s);
    EXPECT_FALSE(s.compropsShown);
    EXPECT_EQ(s.comprops, 2); // hidden again: back to two

    // The appurtenance clears the co-owners; the main-home choice shows children only for kind 1.
    s.kind = 13;
    ImuKindChanged(s);
    EXPECT_EQ(s.comprops, 0);
    ImuMainHomeChosen(s);
    EXPECT_FALSE(s.figliShown);
}

TEST(ImuAdvanceTest, EveryKind)
{
    struct Case {
        int kind;
        bool mainHome;
        const char *base, *totale;
        const char *detrazione; // nullptr: empty
        const char *stato, *comune, *saldo;
        const char *code;
    } cases[] = {
        // main home of kind 1: the advance is half the tax net of the 200 euro deduction
        // (5 per mille, L. 160/2019, art. 1 c. 748; deduction of 200 euro, c. 749)
        {1, true, "168000", "840", "200", "0", "320", "320", "3912"},
        {1, false, "168000", "1444.8", nullptr, "0", "722.4", "722.4", "3918"},
        {14, false, "168000", "1444.8", nullptr, "0", "722.4", "722.4", "3918"},
        {13, true, "168000", "840", "0", "0", "420", "420", "3912"},
        {13, false, "168000", "1444.8", nullptr, "0", "722.4", "722.4", "3918"},
        // the home choice is hidden for the other kinds; it still counts as made
        {2, true, "84000", "722.4", "0", "0", "361.2", "361.2", "3918"},
        {3, true, "57750", "496.65", "0", "0", "248.325", "248.325", "3918"},
        {4, false, "147000", "1264.2", nullptr, "0", "632.1", "632.1", "3918"},
        // group D: 8,6 per mille, of which 7,6 the State's (L. 160/2019, art. 1 c. 753)
        {5, true, "68250", "586.95", "0", "259.35", "34.13", "293.48", "3930/3925"},
        {6, true, "84000", "722.4", "0", "319.2", "42", "361.2", "3930/3925"},
        {7, true, "147000", "1264.2", "0", "0", "632.1", "632.1", "3918"},
        {8, true, "168750", "1282.5", "0", "0", "641.25", "641.25", "3914"},
        {9, true, "137500", "1045", "0", "0", "522.5", "522.5", "3914"},
        // rural buildings for farming: 1 per mille (c. 750)
        {11, true, "63000", "63", "0", "31.5", "0", "31.5", "3919"},
        {12, true, "168000", "168", "0", "0", "84", "84", "3913"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " main " << c.mainHome);
        const ImuAdvanceResult r = CalculateImuAdvance(input(c.kind, "1000", c.mainHome));
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_TRUE(r.notice.isEmpty());
        EXPECT_EQ(r.base, C(c.base));
        EXPECT_EQ(r.totale, C(c.totale));
        EXPECT_EQ(money(r.detrazione), c.detrazione ? money(C(c.detrazione)) : "empty");
        EXPECT_EQ(r.stato, C(c.stato));
        EXPECT_EQ(r.comune, C(c.comune));
        EXPECT_EQ(r.saldo, C(c.saldo));
        const ImuFormState &f = formFor(c.kind, c.mainHome);
        EXPECT_EQ(ImuTaxCode(c.kind, f.radioShown && f.mainHome, r.comune), QString::fromLatin1(c.code));
    }
}

TEST(ImuAdvanceTest, BuildingLandTakesTheMarketValue)
{
    ImuAdvanceInput in = input(10, "0");
    EXPECT_EQ(CalculateImuAdvance(in).error, QStringLiteral("Il valore di mercato deve essere inserito"));
    in.rendita = C("5000"); // not shown for building land: ignored
    in.valore = C("100000");
    const ImuAdvanceResult r = CalculateImuAdvance(in);
    EXPECT_EQ(r.base, C("100000"));
    EXPECT_EQ(r.totale, C("860"));
    EXPECT_EQ(r.saldo, C("430"));
    EXPECT_EQ(ImuTaxCode(10, false, r.comune), QStringLiteral("3916"));
}

TEST(ImuAdvanceTest, MissingIncomeStops)
{
    for (int kind : {1, 13, 2, 8, 11, 14}) {
        const ImuAdvanceResult r = CalculateImuAdvance(input(kind, "0"));
        EXPECT_EQ(r.error, QStringLiteral("La rendita deve essere inserita")) << kind;
        EXPECT_TRUE(r.totale.isZero());
    }
}

TEST(ImuAdvanceTest, SharesMonthsAndHistoricBuildings)
{
    struct Case {
        int kind;
        const char *rendita;
        double perc;
        int mesi;
        bool storico;
        const char *base, *totale, *saldo;
    } cases[] = {
        // six months or less pay the whole year's tax in the advance
        // 8,6 per mille of 84000 is 722,40 a year
        {2, "1000", 100, 6, false, "84000", "361.2", "361.2"},
        {2, "1000", 100, 1, false, "84000", "60.2", "60.2"},
        {2, "1000", 100, 7, false, "84000", "421.4", "210.7"},
        {2, "1000", 50, 12, false, "84000", "361.2", "180.6"},
        // 33,33 % of 722,40 is 240,77592: rounded up to the cent
        {2, "1000", 33.33, 12, false, "84000", "240.78", "120.39"},
        // the historic building halves the base, rounded up to the cent
        {2, "1000", 100, 12, true, "42000", "361.2", "180.6"},
        // 71296,4175 × 8,6 / 1000 = 613,1491905, kept 613,1492, up 613,15
        {3, "1234.57", 100, 12, false, "71296.4175", "613.15", "306.575"},
        // 35648,21 × 8,6 / 1000 = 306,5746 up 306,58; halved 153,29
        {3, "1234.57", 100, 12, true, "35648.21", "306.58", "153.29"},
        // five months: 306,5746 × 5 / 12 = 127,7394 up 127,74, all of it in the advance
        {3, "1234.57", 100, 5, true, "35648.21", "127.74", "127.74"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " R " << c.rendita << " P " << c.perc << " M " << c.mesi
                                        << " storico " << c.storico);
        ImuAdvanceInput in = input(c.kind, c.rendita);
        in.form.perc = c.perc;
        in.form.storico = c.storico;
        in.mesi = c.mesi;
        const ImuAdvanceResult r = CalculateImuAdvance(in);
        EXPECT_EQ(r.base, C(c.base));
        EXPECT_EQ(r.totale, C(c.totale));
        EXPECT_EQ(r.saldo, C(c.saldo));
        EXPECT_EQ(r.comune, r.saldo);
    }
}

TEST(ImuAdvanceTest, MainHomeDeduction)
{
    struct Case {
        double perc;
        int figli;
        int comprops; // used when the share is not 100
        int mesi;
        const char *rendita;
        const char *totale, *detrazione, *saldo;
    } cases[] = {
        // 5 per mille of 168.000 (L. 160/2019, art. 1 c. 748)
        {100, 0, 2, 12, "1000", "840", "200", "320"},
        {100, 3, 2, 12, "1000", "840", "350", "245"},
        {100, 0, 2, 6, "1000", "420", "200", "220"}, // six months: the whole net tax
        // co-owners share the deduction and the children's part
        {50, 2, 2, 12, "1000", "420", "150", "135"},
        {50, 1, 3, 12, "1000", "420", "83.3333", "168.3334"},
        {50, 1, 0, 12, "1000", "420", "50", "185"},
        // a deduction above the tax leaves nothing to pay, never a negative advance
        {100, 0, 2, 12, "200", "168", "200", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.perc << " F " << c.figli << " C " << c.comprops << " M "
                                        << c.mesi);
        ImuAdvanceInput in = input(1, c.rendita);
        in.form.perc = c.perc;
        ImuPercChanged(in.form);
        in.form.comprops = c.comprops;
        in.figli = c.figli;
        in.mesi = c.mesi;
        const ImuAdvanceResult r = CalculateImuAdvance(in);
        EXPECT_EQ(r.totale, C(c.totale));
        EXPECT_EQ(money(r.detrazione), money(C(c.detrazione)));
        EXPECT_EQ(r.saldo, C(c.saldo));
        EXPECT_EQ(r.comune, r.saldo);
        EXPECT_TRUE(r.stato.isZero());
    }
}

TEST(ImuAdvanceTest, OrdinaryMainHomeIsExempt)
{
    ImuAdvanceInput in = input(14, "1000");
    in.figli = 2;
    const ImuAdvanceResult r = CalculateImuAdvance(in);
    EXPECT_EQ(r.notice, QStringLiteral("Niente da pagare"));
    EXPECT_EQ(r.base, C("168000"));
    EXPECT_TRUE(r.totale.isZero());
    EXPECT_EQ(money(r.detrazione), money(Currency()));
    EXPECT_TRUE(r.saldo.isZero());
    EXPECT_TRUE(r.comune.isZero());
}

TEST(ImuAdvanceTest, StateShareWithDeliberatedRate)
{
    struct Case {
        int kind;
        double delibera;
        const char *stato, *comune, *saldo, *code;
    } cases[] = {
        // a rate above the basic one goes to the municipality
        {5, 10.6, "259.35", "102.38", "361.73", "3930/3925"},
        {6, 8.6, "319.2", "42", "361.2", "3930/3925"},
        {11, 3, "31.5", "63", "94.5", "3919"},
        // a rate below the State's never gives the municipality a negative share
        {5, 7, "259.35", "0", "259.35", "3925"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rate " << c.delibera);
        ImuAdvanceInput in = input(c.kind, "1000");
        in.form.delibera = c.delibera;
        const ImuAdvanceResult r = CalculateImuAdvance(in);
        EXPECT_EQ(r.stato, C(c.stato));
        EXPECT_EQ(r.comune, C(c.comune));
        EXPECT_EQ(r.saldo, C(c.saldo));
        EXPECT_EQ(ImuTaxCode(c.kind, false, r.comune), QString::fromLatin1(c.code));
    }
    // Months and share reach the State share too.
    ImuAdvanceInput in = input(5, "1000");
    in.form.delibera = 7.6;
    in.form.perc = 50;
    in.mesi = 5;
    const ImuAdvanceResult r = CalculateImuAdvance(in);
    EXPECT_EQ(r.totale, C("108.07")); // 518,70 / 2 * 5 / 12 = 108,0625
    EXPECT_EQ(r.stato, C("54.04"));
    EXPECT_EQ(r.saldo, C("54.04"));
    EXPECT_TRUE(r.comune.isZero());
}

TEST(ImuLatePaymentTest, PenaltyBands)
{
    const QDate due(2024, 6, 17);
    struct Case {
        int days;
        const char *penalty;
    } cases[] = {
        {-5, "0"},     {0, "0"},      {1, "1"},     {10, "10"},   {14, "14"},   {15, "15"},
        {20, "15"},    {30, "15"},    {31, "16.7"}, {90, "16.7"}, {91, "37.5"}, {365, "37.5"},
        {366, "42.9"}, {730, "42.9"}, {731, "50"},  {2000, "50"},
    };
    for (const Case &c : cases) {
        const ImuLatePaymentResult r = CalculateImuLatePayment(C("1000"), due, due.addDays(c.days));
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.penalty, C(c.penalty)) << c.days;
        EXPECT_EQ(r.interest.isZero(), c.days < 1) << c.days;
    }
    // per-day band on an amount with cents: 0,3 % of 336,35 = 1,00905, kept to four decimals
    EXPECT_EQ(CalculateImuLatePayment(C("336.35"), due, due.addDays(3)).penalty, C("1.009"));
}

// Due dates from 1 September 2024: art. 13 D.Lgs. 471/1997 as amended by D.Lgs. 87/2024
// (25 %, 12,5 % within 90 days, a fifteenth of it a day within 15 days), reduced by art. 13
// D.Lgs. 472/1997 (1/10 within 30 days, 1/9 within 90, 1/8 within a year, 1/7 beyond), to
// four decimals: 10 days 1000 × 12,5 % × 10/15 / 10 = 8,3333; 20 days 12,5; 60 days
// 1000 × 12,5 % / 9 = 13,8889; 200 days 1000 × 25 % / 8 = 31,25; beyond a year 1000 × 25 % / 7
// = 35,7143. A due date of 31 August 2024 keeps the earlier scale.
TEST(ImuLatePaymentTest, PenaltiesFromSeptember2024)
{
    const QDate due(2026, 6, 16);
    struct Case {
        QDate paid;
        const char *penalty;
    } const cases[] = {
        {due.addDays(10), "8.3333"},     {due.addDays(14), "11.6667"}, {due.addDays(15), "12.5"},
        {due.addDays(20), "12.5"},       {due.addDays(30), "12.5"},    {due.addDays(31), "13.8889"},
        {due.addDays(60), "13.8889"},    {due.addDays(91), "31.25"},   {QDate(2027, 6, 16), "31.25"},
        {QDate(2027, 6, 17), "35.7143"},
    };
    for (const Case &c : cases) {
        const ImuLatePaymentResult r = CalculateImuLatePayment(C("1000"), due, c.paid);
        EXPECT_EQ(r.penalty, C(c.penalty)) << c.paid.toString().toStdString();
        EXPECT_EQ(r.regime, SanctionRegime::From2024);
    }
    const ImuLatePaymentResult before = CalculateImuLatePayment(C("1000"), QDate(2024, 8, 31), QDate(2024, 9, 10));
    EXPECT_EQ(before.penalty, C("10")); // 10 days at 0,1 %
    EXPECT_EQ(before.regime, SanctionRegime::Before2024);
    EXPECT_EQ(CalculateImuLatePayment(C("1000"), QDate(2024, 9, 2), QDate(2024, 9, 12)).penalty, C("8.3333"));
}

TEST(ImuLatePaymentTest, InterestPerRatePeriod)
{
    // Within 2024 (2,5 %): 20 days on 336 = 0,460274 -> 0,4603.
    ImuLatePaymentResult r = CalculateImuLatePayment(C("336"), QDate(2024, 6, 17), QDate(2024, 7, 7));
    EXPECT_EQ(r.days, 20);
    EXPECT_EQ(r.interest, C("0.4603"));
    EXPECT_EQ(r.penalty, C("5.04"));

    // Across the change of 1 January 2024: 16 days at 5 % (2,191781 -> 2,1918) and 14 days
    // at 2,5 % (0,958904 -> 0,9589), each kept to four decimals before the sum.
    r = CalculateImuLatePayment(C("1000"), QDate(2023, 12, 16), QDate(2024, 1, 15));
    EXPECT_EQ(r.interest, C("3.1507"));
    EXPECT_EQ(r.penalty, C("15"));
}

TEST(ImuLatePaymentTest, MissingDates)
{
    EXPECT_EQ(CalculateImuLatePayment(C("10"), QDate(), QDate(2024, 1, 1)).error,
              QStringLiteral("La data di scadenza per il pagamento deve essere indicata"));
    EXPECT_EQ(CalculateImuLatePayment(C("10"), QDate(2024, 1, 1), QDate()).error,
              QStringLiteral("La data in cui pagate deve essere indicata"));
}

TEST(ImuListTest, RowsKeepTheirValuesAndEmptyResults)
{
    MemTable t;
    DefineImuListFields(t);
    ImuListRow row;
    row.nome = QStringLiteral("Prima casa");
    row.cc = QStringLiteral("H501X"); // longer than the field: cut to four
    row.ct = QStringLiteral("3930/3925");
    row.perc = 50;
    row.baseimu = C("71296.4175");
    row.aliquota = 10.6;
    row.totale = C("541.86");
    row.saldo = C("270.93");
    row.sanzioni = C("1.009");
    ASSERT_TRUE(AppendImuListRow(t, row));
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.value(0, "cc").toString(), QStringLiteral("H501"));
    EXPECT_EQ(t.value(0, "ct").toString(), QStringLiteral("3930/3925"));
    EXPECT_EQ(Currency::fromDouble(t.value(0, "baseimu").toDouble()), C("71296.4175"));
    EXPECT_FALSE(t.value(0, "detrazione").isValid());
    EXPECT_FALSE(t.value(0, "interessi").isValid());
    EXPECT_EQ(t.displayText(0, "perc"), QStringLiteral("50,00 %"));
    EXPECT_EQ(t.displayText(0, "saldo"), QStringLiteral("€ 270,93"));
}
