#include "calculators/interest/InterestCalculator.h"
#include "calculators/interest/InterestWalk.h"
#include "calculators/interest/RateTables.h"
#include <gtest/gtest.h>

namespace {
Currency euro(std::int64_t raw) { return Currency::fromRaw(raw); }
const QString E = QStringLiteral("€ ");
} // namespace

TEST(RateTablesTest, NewestFirstAndContiguous)
{
    struct Case {
        const RateTable &table;
        int rows;
        QDate oldest;
        double oldestRate;
    } cases[] = {{dxInteressi(), 24, QDate(1942, 4, 21), 5}, {dxInteressiBCE(), 30, QDate(2002, 11, 7), 3.35}};
    for (const Case &c : cases) {
        ASSERT_EQ(c.table.count(), c.rows);
        EXPECT_FALSE(c.table.row(0).fine.isValid()); // the newest period is open-ended
        EXPECT_EQ(c.table.row(c.rows - 1).inizio, c.oldest);
        EXPECT_EQ(c.table.row(c.rows - 1).interesse, c.oldestRate);
        // Each period ends the day before the next newer one starts: no gap, no overlap.
        for (int i = 1; i < c.rows; ++i)
            EXPECT_EQ(c.table.row(i).fine.addDays(1), c.table.row(i - 1).inizio)
                << c.table.row(i).inizio.toString().toStdString();
        for (const RatePeriod &p : c.table.rows())
            EXPECT_FALSE(p.source.isEmpty()) << p.inizio.toString().toStdString();
    }
    EXPECT_EQ(dxInteressiBCE().row(7).interesse, 0); // 2016-07-01 to 2022-12-31
    EXPECT_EQ(dxInteressiBCE().row(7).fine, QDate(2022, 12, 31));
}

// Every legal rate since 1990, as the act that set it gives it (art. 1284 c.c.).
TEST(RateTablesTest, LegalRatesSince1990)
{
    struct Row {
        QDate from;
        double rate;
        const char *act;
    } const rows[] = {
        {QDate(1990, 12, 16), 10, "L. 353/1990, art. 1"},
        {QDate(1997, 1, 1), 5, "L. 662/1996, art. 2 c. 185"},
        {QDate(1999, 1, 1), 2.5, "D.M. 10/12/1998"},
        {QDate(2001, 1, 1), 3.5, "D.M. 11/12/2000"},
        {QDate(2002, 1, 1), 3, "D.M. 11/12/2001"},
        {QDate(2004, 1, 1), 2.5, "D.M. 1/12/2003"},
        {QDate(2008, 1, 1), 3, "D.M. 12/12/2007"},
        {QDate(2010, 1, 1), 1, "D.M. 4/12/2009"},
        {QDate(2011, 1, 1), 1.5, "D.M. 7/12/2010"},
        {QDate(2012, 1, 1), 2.5, "D.M. 12/12/2011"},
        {QDate(2014, 1, 1), 1, "D.M. 12/12/2013"},
        {QDate(2015, 1, 1), 0.5, "D.M. 11/12/2014"},
        {QDate(2016, 1, 1), 0.2, "D.M. 11/12/2015"},
        {QDate(2017, 1, 1), 0.1, "D.M. 7/12/2016"},
        {QDate(2018, 1, 1), 0.3, "D.M. 13/12/2017"},
        {QDate(2019, 1, 1), 0.8, "D.M. 12/12/2018"},
        {QDate(2020, 1, 1), 0.05, "D.M. 12/12/2019"},
        {QDate(2021, 1, 1), 0.01, "D.M. 11/12/2020"},
        {QDate(2022, 1, 1), 1.25, "D.M. 13/12/2021"},
        {QDate(2023, 1, 1), 5, "D.M. 13/12/2022"},
        {QDate(2024, 1, 1), 2.5, "D.M. 29/11/2023"},
        {QDate(2025, 1, 1), 2, "D.M. 10/12/2024"},
        {QDate(2026, 1, 1), 1.6, "D.M. 10/12/2025, G.U. n. 289 del 13/12/2025"},
    };
    const RateTable &t = dxInteressi();
    const int n = static_cast<int>(std::size(rows));
    ASSERT_EQ(t.count(), n + 1); // and the civil code's 5 % before 16/12/1990
    for (int i = 0; i < n; ++i) {
        const RatePeriod &p = t.row(n - 1 - i);
        EXPECT_EQ(p.inizio, rows[i].from) << rows[i].act;
        EXPECT_EQ(p.interesse, rows[i].rate) << rows[i].act;
    }
}

// The ECB reference rate of each half-year from 2023 on (art. 5 D.Lgs. 231/2002, the
// Ministry's half-yearly notices).
TEST(RateTablesTest, EcbRatesFrom2023)
{
    struct Row {
        QDate from;
        double rate;
    } const rows[] = {{QDate(2023, 1, 1), 2.5},  {QDate(2023, 7, 1), 4},    {QDate(2024, 1, 1), 4.5},
                      {QDate(2024, 7, 1), 4.25}, {QDate(2025, 1, 1), 3.15}, {QDate(2025, 7, 1), 2.15},
                      {QDate(2026, 1, 1), 2.15}};
    const RateTable &t = dxInteressiBCE();
    const int n = static_cast<int>(std::size(rows));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(t.row(n - 1 - i).inizio, rows[i].from);
        EXPECT_EQ(t.row(n - 1 - i).interesse, rows[i].rate) << rows[i].from.toString().toStdString();
    }
}

TEST(InterestWalkTest, RoundingPoliciesDifferWhereTheirOrderMatters)
{
    // 0.05 × 34 ÷ 365 × 123.45 = 0.574973: four decimals give 0.5750, ÷ 100 = 0.00575
    // rounds half to even to 0.0058; in one step 0.00574973 gives 0.0057.
    EXPECT_EQ(PeriodInterest(0.05, 34, euro(1234500), InterestRounding::TwoStepPeriods).raw(), 58);
    EXPECT_EQ(PeriodInterest(0.05, 34, euro(1234500), InterestRounding::OneStepPeriods).raw(), 57);
    EXPECT_EQ(PeriodInterest(0.05, 34, euro(1234500), InterestRounding::RunningTotal).raw(), 57);
    // Always 365 days, also across a leap year.
    EXPECT_EQ(PeriodInterest(6, 366, euro(10000000)).raw(), 601644);
}

TEST(InterestWalkTest, SpansAndEmptySpan)
{
    const InterestWalk w = WalkInterest(dxInteressi(), euro(10000000), QDate(2023, 6, 1), QDate(2024, 6, 1), 1);
    ASSERT_EQ(w.spans.size(), 2);
    EXPECT_EQ(w.spans[0].from, QDate(2024, 1, 1));
    EXPECT_EQ(w.spans[0].days, 152);
    EXPECT_DOUBLE_EQ(static_cast<double>(w.spans[0].rate), 3.5);
    EXPECT_EQ(w.spans[1].to, QDate(2024, 1, 1));
    EXPECT_EQ(w.spans[1].days, 214);
    EXPECT_EQ(w.total, w.spans[0].amount + w.spans[1].amount);

    for (const QDate &end : {QDate(2023, 6, 1), QDate(2023, 5, 1), QDate()}) {
        const InterestWalk none = WalkInterest(dxInteressi(), euro(10000000), QDate(2023, 6, 1), end);
        EXPECT_TRUE(none.spans.isEmpty());
        EXPECT_TRUE(none.total.isZero());
    }
    // Entirely before the oldest period: nothing accrues.
    EXPECT_TRUE(WalkInterest(dxInteressiBCE(), euro(10000000), QDate(2001, 1, 1), QDate(2002, 11, 7)).spans.isEmpty());
}

namespace {
struct TableCase {
    const char *name;
    InterestMode mode;
    QDate start, end;
    std::int64_t capital;
    QStringList lines;
    std::int64_t interest, revalued;
    int points = 0;
};

InterestInput inputOf(const TableCase &c)
{
    InterestInput in;
    in.mode = c.mode;
    in.start = c.start;
    in.end = c.end;
    in.capital = euro(c.capital);
    in.legalPoints = in.ecbPoints = c.points;
    in.compoundMonths = c.mode == InterestMode::Compound ? c.points : 12;
    return in;
}

// The list of a rate-table mode: its periods (newest first), then the totals.
QStringList tableLines(const QStringList &periods, const QString &interest, const QString &revalued)
{
    QStringList lines;
    for (const QString &p : periods)
        lines << E + p;
    return lines << "" << E + interest + " - Totale interessi"
                 << "" << E + revalued + " - Capitale rivalutato con gli interessi";
}

// One compounding step: its periods, then its interest and the capital at its end.
struct Step {
    QStringList periods;
    QString interest, revalued, date;
};

QStringList compoundLines(const QList<Step> &steps, const QString &interest, const QString &revalued)
{
    QStringList lines;
    for (const Step &s : steps) {
        for (const QString &p : s.periods)
            lines << E + p;
        lines << E + s.interest + " - Totale interessi al " + s.date
              << E + s.revalued + " - Capitale rivalutato al " + s.date << "";
    }
    return lines << "" << E + interest + " - Totale interessi"
                 << "" << E + revalued + " - Capitale rivalutato";
}

void expectOutcome(const TableCase &c)
{
    const InterestOutcome out = CalculateInterest(inputOf(c));
    EXPECT_TRUE(out.error.isEmpty()) << c.name;
    EXPECT_EQ(out.lines, c.lines) << c.name;
    EXPECT_EQ(out.interest.raw(), c.interest) << c.name;
    EXPECT_EQ(out.revalued.raw(), c.revalued) << c.name; // not rounded up
}
} // namespace

TEST(InterestCalculatorTest, TableModes)
{
    using M = InterestMode;
    const TableCase cases[] = {
        {"across a rate change, newest first", M::Legal, QDate(2023, 6, 1), QDate(2024, 6, 1), 10000000,
         tableLines({"10,41 da 01/01/2024 al 01/06/2024 (152 gg) al 2,5% annuo",
                     "29,32 da 01/06/2023 al 01/01/2024 (214 gg) al 5% annuo"},
                    "39,73", "1.039,73"),
         397300, 10397300},
        // 2,5 % to 31/12/2024 (D.M. 29/11/2023), 2 % in 2025 (D.M. 10/12/2024), 1,6 % from
        // 1/1/2026 (D.M. 10/12/2025): 2.5 × 31 / 365 × 1000 = 212.3288, / 100 = 2.1233;
        // 2 × 365 / 365 × 1000 / 100 = 20; 1.6 × 30 / 365 × 1000 = 131.5068, / 100 = 1.3151;
        // 23.4384 rounded up: 23.44.
        {"across 31/12/2024 and 31/12/2025", M::Legal, QDate(2024, 12, 1), QDate(2026, 1, 31), 10000000,
         tableLines({"1,32 da 01/01/2026 al 31/01/2026 (30 gg) al 1,6% annuo",
                     "20,00 da 01/01/2025 al 01/01/2026 (365 gg) al 2% annuo",
                     "2,12 da 01/12/2024 al 01/01/2025 (31 gg) al 2,5% annuo"},
                    "23,44", "1.023,44"),
         234400, 10234400},
        {"inside one period", M::Legal, QDate(2023, 3, 1), QDate(2023, 3, 31), 10000000,
         tableLines({"4,11 da 01/03/2023 al 31/03/2023 (30 gg) al 5% annuo"}, "4,11", "1.004,11"), 41100, 10041100},
        {"ending on a period start", M::Legal, QDate(2023, 6, 1), QDate(2024, 1, 1), 10000000,
         tableLines({"29,32 da 01/06/2023 al 01/01/2024 (214 gg) al 5% annuo"}, "29,32", "1.029,32"), 293200, 10293200},
        {"starting on a rate change", M::Legal, QDate(2024, 1, 1), QDate(2024, 3, 1), 10000000,
         tableLines({"4,11 da 01/01/2024 al 01/03/2024 (60 gg) al 2,5% annuo"}, "4,11", "1.004,11"), 41100, 10041100},
        // The line shows the amount to the nearest cent, the total rounds up.
        {"before the oldest legal period", M::Legal, QDate(1940, 1, 1), QDate(1943, 1, 1), 10000000,
         tableLines({"34,93 da 21/04/1942 al 01/01/1943 (255 gg) al 5% annuo"}, "34,94", "1.034,94"), 349400, 10349400},
        {"before the oldest ECB period", M::Ecb, QDate(2002, 1, 1), QDate(2003, 2, 1), 10000000,
         tableLines({"2,42 da 01/01/2003 al 01/02/2003 (31 gg) al 2,85% annuo",
                     "5,05 da 07/11/2002 al 01/01/2003 (55 gg) al 3,35% annuo"},
                    "7,47", "1.007,47"),
         74700, 10074700},
        {"legal plus points shows the rate applied", M::LegalPlusPoints, QDate(2022, 7, 1), QDate(2023, 7, 1), 12345678,
         tableLines({"48,98 da 01/01/2023 al 01/07/2023 (181 gg) al 8% annuo",
                     "26,45 da 01/07/2022 al 01/01/2023 (184 gg) al 4,25% annuo"},
                    "75,43", "1.310,00"),
         754300, 13099978, 3},
    };
    for (const TableCase &c : cases)
        expectOutcome(c);
}

TEST(InterestCalculatorTest, EcbRowsOverTenYearsWithAndWithoutPoints)
{
    TableCase c{"", InterestMode::Ecb, QDate(2010, 1, 1), QDate(2020, 1, 1), 10000000, {}, 0, 0};
    InterestOutcome out = CalculateInterest(inputOf(c));
    ASSERT_EQ(out.lines.size(), 9 + 4);
    EXPECT_EQ(out.lines[0], E + "0,00 da 01/07/2016 al 01/01/2020 (1279 gg) al 0% annuo");
    EXPECT_EQ(out.lines[1], E + "0,75 da 01/01/2015 al 01/07/2016 (547 gg) al 0,05% annuo");
    EXPECT_EQ(out.lines[8], E + "14,96 da 01/01/2010 al 01/07/2011 (546 gg) al 1% annuo");
    EXPECT_EQ(out.interest.raw(), 402800);

    c.mode = InterestMode::EcbPlusPoints;
    c.points = 8;
    out = CalculateInterest(inputOf(c));
    ASSERT_EQ(out.lines.size(), 9 + 4);
    EXPECT_EQ(out.lines[0], E + "280,33 da 01/07/2016 al 01/01/2020 (1279 gg) al 8% annuo");
    EXPECT_EQ(out.lines[1], E + "120,64 da 01/01/2015 al 01/07/2016 (547 gg) al 8,05% annuo");
    EXPECT_EQ(out.lines[6], E + "90,25 da 01/01/2012 al 01/01/2013 (366 gg) al 9% annuo");
    EXPECT_EQ(out.interest.raw(), 8407200);
    EXPECT_EQ(out.revalued.raw(), 18407200);
}

TEST(InterestCalculatorTest, CompoundPeriods)
{
    const auto C = InterestMode::Compound;
    const TableCase cases[] = {
        // The second period earns on the capital with the first period's interest.
        {"yearly from the 31st", C, QDate(2020, 1, 31), QDate(2021, 3, 15), 10000000,
         compoundLines(
             {{{"0,01 da 01/01/2021 al 31/01/2021 (30 gg) al 0,01% annuo",
                "0,46 da 31/01/2020 al 01/01/2021 (336 gg) al 0,05% annuo"},
               "0,47",
               "1.000,47",
               "31/01/2021"},
              {{"0,01 da 31/01/2021 al 15/03/2021 (43 gg) al 0,01% annuo"}, "0,01", "1.000,48", "15/03/2021"}},
             "0,49", "1.000,48"),
         4900, 10004803, 12},
        // The 31st drifts to the 30th of April and stays there.
        {"quarterly month-end drift", C, QDate(2023, 1, 31), QDate(2023, 12, 31), 10000000,
         compoundLines({{{"12,19 da 31/01/2023 al 30/04/2023 (89 gg) al 5% annuo"}, "12,19", "1.012,19", "30/04/2023"},
                        {{"12,62 da 30/04/2023 al 30/07/2023 (91 gg) al 5% annuo"}, "12,62", "1.024,81", "30/07/2023"},
                        {{"12,92 da 30/07/2023 al 30/10/2023 (92 gg) al 5% annuo"}, "12,92", "1.037,72", "30/10/2023"},
                        {{"8,81 da 30/10/2023 al 31/12/2023 (62 gg) al 5% annuo"}, "8,81", "1.046,54", "31/12/2023"}},
                       "46,54", "1.046,54"),
         465400, 10465385, 3},
        {"shorter than one period", C, QDate(2023, 3, 1), QDate(2023, 6, 1), 10000000,
         compoundLines({{{"12,60 da 01/03/2023 al 01/06/2023 (92 gg) al 5% annuo"}, "12,60", "1.012,60", "01/06/2023"}},
                       "12,61", "1.012,60"),
         126100, 10126027, 6},
    };
    for (const TableCase &c : cases)
        expectOutcome(c);
    EXPECT_EQ(CompoundMonthsFor("Trimestre"), 3);
    EXPECT_EQ(CompoundMonthsFor("Semestre"), 6);
    EXPECT_EQ(CompoundMonthsFor("Anno"), 12);
}

TEST(InterestCalculatorTest, FixedRateAndZeroCapital)
{
    InterestInput in;
    in.mode = InterestMode::Fixed;
    in.fixedRate = 6;
    in.start = QDate(2024, 1, 1);
    in.end = QDate(2025, 1, 1);
    in.capital = euro(10000000);
    InterestOutcome out = CalculateInterest(in);
    // 366 days over 365: 60.1644 rounded up; no total lines in this mode.
    EXPECT_EQ(out.lines, QStringList{E + "60,16 da 01/01/2024 al 01/01/2025 (366 gg) al 6% annuo"});
    EXPECT_EQ(out.interest.raw(), 601700);
    EXPECT_EQ(out.revalued.raw(), 10601700);

    in.mode = InterestMode::Legal;
    in.capital = Currency();
    out = CalculateInterest(in);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.lines.first(), E + "0,00 da 01/01/2024 al 01/01/2025 (366 gg) al 2,5% annuo");
    EXPECT_TRUE(out.interest.isZero());
    EXPECT_TRUE(out.revalued.isZero());
}

TEST(InterestCalculatorTest, ValidationOrder)
{
    const QDate d1(2023, 1, 1), d2(2023, 6, 1);
    const std::optional<Currency> none, zero = Currency();
    struct Case {
        QDate start, end;
        std::optional<Currency> capital;
        const char *error;
    } cases[] = {
        {QDate(), QDate(), none, "Specificare la data iniziale"},
        {QDate(), d2, zero, "Specificare la data iniziale"},
        {d1, QDate(), none, "Specificare la data finale"},
        {d1, d1, none, "La data iniziale deve essere precedente a quella finale"},
        {d2, d1, zero, "La data iniziale deve essere precedente a quella finale"},
        {d1, d2, none, "Specificare il capitale"},
    };
    for (const Case &c : cases) {
        InterestInput in;
        in.start = c.start;
        in.end = c.end;
        in.capital = c.capital;
        const InterestOutcome out = CalculateInterest(in);
        EXPECT_EQ(out.error, QString::fromUtf8(c.error));
        EXPECT_TRUE(out.lines.isEmpty());
    }
}

TEST(InterestCalculatorTest, FiguresBeyondCurrencyGiveAMessageNotAWrappedAmount)
{
    InterestInput in;
    in.start = QDate(1942, 1, 1);
    in.end = QDate(2024, 1, 1);
    in.capital = Currency::fromInt(9000000000000LL);
    for (InterestMode mode : {InterestMode::Fixed, InterestMode::Legal, InterestMode::Compound}) {
        in.mode = mode;
        in.fixedRate = 100;
        const InterestOutcome out = CalculateInterest(in);
        EXPECT_EQ(out.error, "Importo troppo grande per il calcolo") << static_cast<int>(mode);
        EXPECT_TRUE(out.lines.isEmpty());
        EXPECT_TRUE(out.interest.isZero());
    }
    // A large capital that fits is computed as usual.
    in.mode = InterestMode::Fixed;
    in.fixedRate = 5;
    in.start = QDate(2023, 1, 1);
    in.end = QDate(2024, 1, 1);
    in.capital = Currency::fromInt(1000000000000LL);
    const InterestOutcome out = CalculateInterest(in);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.interest, Currency::fromInt(50000000000LL));
}
