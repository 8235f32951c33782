#include "calculators/desk/TapeTable.h"
#include "calculators/DeskKeys.h"
#include "calculators/desk/DeskCalculator.h"
#include "core/ItalianFormat.h"
#include "support/TestSupportCore.h"
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The calculator writing into the tape table, driven by key tokens (see DeskKeys.h).
struct TapeDesk {
    TapeTable tape;
    DeskCalculator calc{tape};
    DeskCalculator::FeeChoices fees;
    QStringList warnings;

    TapeDesk()
    {
        tape.showWarning = [this](const QString &w) {
            warnings << w;
            calc.ShowCalcWarning(w);
        };
    }

    TapeDesk &keys(const QString &sequence)
    {
        PressDeskKeys(calc, fees, sequence);
        return *this;
    }

    MemTable &t() { return tape.dxMemData1; }
    int count() { return t().recordCount(); }
    double value(int row) { return t().value(row, "valore").toDouble(); }
    QStringList values()
    {
        QStringList out;
        for (int r = 0; r < count(); ++r)
            out << FloatToStrIt(value(r));
        return out;
    }
    // Corrects a value by hand, as the grid does.
    void edit(int row, double v)
    {
        ASSERT_TRUE(t().moveTo(row));
        ASSERT_TRUE(t().edit());
        ASSERT_TRUE(t().setValue("valore", v));
        ASSERT_TRUE(t().post());
    }
    // "Ricalcola" as the page runs it.
    bool recalculate()
    {
        const std::optional<double> r = tape.Recalculate();
        if (r)
            calc.ResumeFromTape(*r, tape.LastValue());
        return r.has_value();
    }
};

TEST(TapeRows, KeepWhatTheKeysWrite)
{
    TapeDesk d;
    d.keys("100 + 22 =").keys("+IVA22");
    ASSERT_EQ(d.count(), 5);
    EXPECT_EQ(d.t().value(0, "op").toString(), " +");
    EXPECT_EQ(d.t().value(2, "op").toString(), " +"); // the total row used again
    EXPECT_TRUE(d.t().value(2, "mark").toBool());
    EXPECT_TRUE(d.t().value(2, "valuta").toBool());
    EXPECT_EQ(d.t().value(3, "iop").toInt(), int(opVat22));
    EXPECT_EQ(d.t().value(4, "op").toString(), " =");
    EXPECT_EQ(d.t().displayText(2, "valore"), "€ 122,00");
    EXPECT_EQ(d.t().displayText(1, "valore"), "22");
    for (int r = 0; r < d.count(); ++r) {
        EXPECT_EQ(d.t().recId(r), r + 1);
        EXPECT_FALSE(d.t().value(r, "modified").toBool());
    }
    EXPECT_TRUE(d.warnings.isEmpty()); // the keys' own posts change no value
}

// Every key family, on an unedited list, recalculates to the very same values.
struct ReplayCase {
    const char *keys;
    DeskCalculator::FeeChoices fees = {1, 1, 3};
};
void PrintTo(const ReplayCase &c, std::ostream *os) { *os << c.keys; }

class UneditedReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(UneditedReplay, ChangesNoValue)
{
    TapeDesk d;
    d.fees = GetParam().fees;
    d.keys(GetParam().keys);
    const QStringList before = d.values();
    const QString display = d.calc.display();
    ASSERT_TRUE(d.recalculate());
    EXPECT_EQ(d.values(), before);
    EXPECT_EQ(d.calc.display(), display);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    KeyFamilies, UneditedReplay,
    ::testing::Values(ReplayCase{"100 + 50 = 3 * 4 - 2 / 5 ="}, ReplayCase{"100 + 50 + + ="},
                      ReplayCase{"100 + 50 * 2 - ="}, ReplayCase{"200 + 10 % 200 - 10 % 200 * 10 % 200 / 10 %"},
                      ReplayCase{"100 + 5 * 10 %"}, ReplayCase{"100 +IVA22 122 -IVA22 100,01 -IVA22 33,33 +IVA10"},
                      ReplayCase{"110 -IVA10 52 -IVA4 7 +IVA4"}, ReplayCase{"100 + 22 +IVA22 100 * 5 + -IVA10"},
                      ReplayCase{"10 IVA22 0,01 IVA4 100 + 22 IVA10 100 * 5 + IVA4"},
                      ReplayCase{"9 Sqrt 4 1/x 100 Log 2 Ln 3 x2 3 x3 1 Exp 100 + 44 Sqrt 100 + Sqrt"},
                      ReplayCase{"2 x^y 10 = 2 x^y 0,5 = 4 x^y 0,5 +/- ="},
                      ReplayCase{"10,001 Arr + 5 = 100 + 10,001 Arr = 200 + 10,001 Arr %"},
                      ReplayCase{"100 + 10,001 Arr * 2 = 100 + 10,001 Arr 5 = 10,005 Arr 3 + 4 ="},
                      ReplayCase{"100 + 50 C 5 + 3 = 100 + 50 * C + 3 ="},
                      ReplayCase{"1000 Applica 1000,01 Applica", {2, 0, 0}}, ReplayCase{"1000 Applica", {3, 4, 3}},
                      ReplayCase{"1000 Applica", {4, 5, 2}}, ReplayCase{"1000 Applica 5 + 3 =", {0, 2, 1}},
                      ReplayCase{"100 + 50 Applica 100 + 50 + Applica", {1, 1, 3}},
                      ReplayCase{"100 + 22 = Applica 100 = + 3 ="}));

// Random key sequences: whatever the keys wrote, an unedited list recalculates to the
// same values (or stops at a value no key could compute, changing nothing).
TEST(UneditedReplayOfRandomKeys, ChangesNoValue)
{
    const QStringList keys = {"+",      "-",       "*",      "/",     "=",     "=",    "%",     "+IVA22",
                              "-IVA22", "+IVA10",  "-IVA10", "+IVA4", "-IVA4", "IVA4", "IVA10", "IVA22",
                              "Exp",    "x2",      "x3",     "x^y",   "Sqrt",  "1/x",  "Log",   "Ln",
                              "Arr",    "Applica", "C",      "CE",    "+/-",   "BS"};
    const QStringList numbers = {"1", "2", "3", "10", "100", "0", "12,5", "0,01", "1000,01", "33,33", "7,005", "250"};
    std::mt19937 random(20240611);
    int stopped = 0;
    for (int n = 0; n < 1500; ++n) {
        test::messages().shown.clear();
        TapeDesk d;
        d.fees = {int(random() % 5), int(random() % 8), int(random() % 4)};
        QString sequence;
        for (int k = 0; k < 14; ++k) {
            if (random() % 2 == 0)
                sequence += numbers.at(int(random() % numbers.size())) + ' ';
            sequence += keys.at(int(random() % keys.size())) + ' ';
        }
        d.keys(sequence);
        const QStringList before = d.values();
        if (!d.recalculate() && d.count() >= 2) {
            ++stopped;
            // the stop's message, after any negative logarithm reported on the way
            ASSERT_GE(test::messages().shown.size(), 1) << sequence.toStdString();
            EXPECT_TRUE(test::messages().shown.last().text.contains("Impossibile ricalcolare"))
                << sequence.toStdString();
        }
        // A logarithm of a negative value, which the keys answered with 0, is reported and its
        // row takes the running value; every other list keeps its values.
        const bool negativeLog = std::any_of(test::messages().shown.begin(), test::messages().shown.end(),
                                             [](const auto &m) { return m.text == "Valore negativo non valido"; });
        if (!negativeLog) {
            ASSERT_EQ(d.values(), before) << sequence.toStdString();
        }
    }
    EXPECT_LT(stopped, 500); // most lists recalculate to the end
}

struct EditCase {
    const char *keys;
    int row;
    double value;
    QStringList after;
    const char *display;
    DeskCalculator::FeeChoices fees = {1, 1, 3};
};
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.keys << " row " << c.row; }

class EditedReplay : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedReplay, CarriesTheCorrectionOn)
{
    const EditCase &c = GetParam();
    TapeDesk d;
    d.fees = c.fees;
    d.keys(c.keys);
    d.edit(c.row, c.value);
    EXPECT_TRUE(d.t().value(c.row, "modified").toBool());
    EXPECT_EQ(d.calc.message(), "Ricalcolare l'elenco");
    ASSERT_TRUE(d.recalculate());
    EXPECT_EQ(d.values(), c.after);
    EXPECT_EQ(d.calc.display(), c.display);
    EXPECT_EQ(d.calc.message(), "");
    for (int r = 0; r < d.count(); ++r)
        EXPECT_FALSE(d.t().value(r, "modified").toBool()) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, EditedReplay,
    ::testing::Values(EditCase{"100 + 50 =", 0, 200, {"200", "50", "250"}, "250"},
                      EditCase{"100 + 50 = + 10 =", 0, 200, {"200", "50", "250", "10", "260"}, "260"},
                      EditCase{"100 + 50 + 10 =", 1, 60, {"100", "60", "10", "170"}, "170"},
                      EditCase{"100 + 50 * 2 =", 1, 100, {"100", "100", "200", "2", "400"}, "400"},
                      EditCase{"200 + 10 %", 1, 20, {"200", "20", "240"}, "240"},
                      EditCase{"200 * 10 %", 0, 300, {"300", "10", "30"}, "30"},
                      EditCase{"100 +IVA22", 0, 200, {"200", "44", "244"}, "244"},
                      EditCase{"122 -IVA22", 0, 244, {"244", "44", "200"}, "200"},
                      EditCase{"10 IVA22", 0, 20, {"20", "4,4"}, "4,4"}, EditCase{"9 Sqrt", 0, 16, {"16", "4"}, "4"},
                      EditCase{"2 x^y 10 =", 1, 3, {"2", "3", "8"}, "8"},
                      EditCase{"100 + 10,001 Arr =", 0, 200, {"200", "10,01", "210,01"}, "210,01"},
                      // An abandoned computation does not flow into the next one.
                      EditCase{"100 + 50 C 5 + 3 =", 0, 999, {"999", "5", "3", "8"}, "8"},
                      // The breakdown follows its amount; an item corrected by hand stays and the total follows it.
                      EditCase{"1000 Applica", 0, 2000, {"2000", "80", "457,6", "416", "2121,6"}, "2121,6"},
                      EditCase{"1000 Applica", 3, 100, {"1000", "40", "228,8", "100", "1168,8"}, "1168,8"},
                      EditCase{"1000 Applica", 1, 50, {"1000", "50", "231", "210", "1071"}, "1071"}));

TEST(ReplayStops, AtDivisionByZeroAndLogOfANegative)
{
    struct Case {
        const char *keys;
        int row;
        double value;
        QString message;
        QStringList after;
    };
    const Case cases[] = {
        {"9 / 3 = 1 + 1 =",
         1,
         0,
         "Divisione per zero nella riga 2. Impossibile ricalcolare.",
         {"9", "0", "3", "1", "1", "2"}},
        {"100 Sqrt", 0, -4, "Valore non valido nella riga 2. Impossibile ricalcolare.", {"-4", "10"}},
    };
    for (const Case &c : cases) {
        test::resetCoreServices();
        TapeDesk d;
        d.keys(c.keys);
        const QString display = d.calc.display();
        d.edit(c.row, c.value);
        EXPECT_FALSE(d.recalculate()) << c.keys;
        ASSERT_EQ(test::messages().shown.size(), 1) << c.keys;
        EXPECT_EQ(test::messages().shown.first().text, c.message);
        EXPECT_EQ(test::messages().shown.first().kind, mkErrore);
        EXPECT_EQ(d.values(), c.after) << c.keys;
        EXPECT_EQ(d.calc.display(), display) << c.keys;
    }
}

// A negative value under a logarithm is reported and the row keeps the running value; the
// rows after it are still recomputed.
TEST(ReplayGoesOn, PastALogarithmOfANegative)
{
    for (const char *keys : {"100 Log 5 + 1 =", "100 Ln 5 + 1 ="}) {
        test::resetCoreServices();
        TapeDesk d;
        d.keys(keys);
        d.edit(0, -5);
        d.edit(2, 7);
        ASSERT_TRUE(d.recalculate()) << keys;
        ASSERT_EQ(test::messages().shown.size(), 1) << keys;
        EXPECT_EQ(test::messages().shown.first().text, "Valore negativo non valido");
        EXPECT_EQ(test::messages().shown.first().kind, mkErrore);
        EXPECT_EQ(d.values(), (QStringList{"-5", "-5", "7", "1", "8"})) << keys;
        EXPECT_EQ(d.calc.display(), "8");
        EXPECT_FALSE(d.t().value(2, "modified").toBool());
    }
}

// After "Ricalcola" the keys go on from the recalculated tape, and a second "Ricalcola"
// of the list they wrote changes nothing.
TEST(ReplayResumes, TheCalculatorFromTheNewValues)
{
    struct Case {
        const char *before;
        int row;
        double value;
        const char *after;
        const char *display;
    };
    const Case cases[] = {
        {"100 + 50 =", 0, 200, "+ 10 =", "260"},
        {"100 + 50 =", 0, 200, "* 2 =", "500"},
        {"100 + 50 =", 0, 200, "+IVA22", "305"},
        {"100 + 50 +", 0, 200, "10 =", "260"},
        {"100 + 50 +", 0, 200, "+", "300"}, // the repeated operand stays 50
        {"100 + 50 -", 0, 200, "10 =", "240"},
        {"100 + 50 +", 1, 70, "+", "240"}, // the corrected last operand is repeated
        {"9 Sqrt", 0, 16, "+ 1 =", "5"},
    };
    for (const Case &c : cases) {
        TapeDesk d;
        d.keys(c.before);
        d.edit(c.row, c.value);
        ASSERT_TRUE(d.recalculate()) << c.before;
        d.keys(c.after);
        EXPECT_EQ(d.calc.display(), c.display) << c.before << " / " << c.after;
        const QStringList values = d.values();
        ASSERT_TRUE(d.recalculate()) << c.before;
        EXPECT_EQ(d.values(), values) << c.before << " / " << c.after;
        EXPECT_EQ(d.calc.display(), c.display) << c.before << " / " << c.after;
    }
}

// Euro rows show the four-decimal amount rounded to cents, not the binary double.
TEST(TapeCopies, EuroRowsRoundFromTheFourDecimalAmount)
{
    TapeDesk d;
    d.keys("2,675 +IVA22");
    ASSERT_TRUE(d.t().value(0, "valuta").toBool());
    EXPECT_EQ(d.t().displayText(0, "valore"), "€ 2,68");
    EXPECT_TRUE(d.tape.ListText().startsWith("€ 2,68  "));
    EXPECT_TRUE(d.tape.ListHtml().startsWith(
        "<table style=\"border:none\"><tr><td style=\"text-align:right\">&euro; 2,68</td>"));

    TapeDesk fee;
    fee.fees = {0, 1, 0};
    fee.keys("12,375 Applica");
    ASSERT_EQ(fee.t().value(1, "nota").toString(), "rivalsa INPS 4%");
    EXPECT_EQ(fee.value(1), 0.495);
    EXPECT_EQ(fee.t().displayText(1, "valore"), "€ 0,50");
}

TEST(ReplayStops, UneditedDivisionByZeroChangesNothing)
{
    TapeDesk d;
    d.keys("9 / 0 =");
    EXPECT_FALSE(d.recalculate());
    EXPECT_EQ(test::messages().shown.first().text, "Divisione per zero nella riga 2. Impossibile ricalcolare.");
    EXPECT_EQ(d.values(), (QStringList{"9", "0", "0"}));
}

TEST(ReplayStops, BelowTwoRowsDoesNothing)
{
    TapeDesk d;
    EXPECT_FALSE(d.recalculate());
    d.keys("10,001 Arr");
    d.edit(0, 5);
    EXPECT_FALSE(d.recalculate());
    EXPECT_TRUE(d.t().value(0, "modified").toBool());
    EXPECT_EQ(d.calc.display(), "10,01");
}

TEST(TapeCopies, PlainTextAndHtmlByteForByte)
{
    TapeDesk d;
    d.keys("100 + 50 =");
    EXPECT_EQ(d.tape.ListText(), "100   + - \r\n50   = - \r\n150    - ");
    EXPECT_EQ(d.tape.ListHtml(),
              "<table style=\"border:none\">"
              "<tr><td style=\"text-align:right\">100</td><td> +</td><td></td></tr>"
              "<tr><td style=\"text-align:right\">50</td><td> =</td><td></td></tr>"
              "<tr><td style=\"border-top: 1px solid black;text-align:right\">150</td><td> </td><td></td></tr>"
              "</table>");

    TapeDesk euro;
    euro.fees = {0, 0, 0};
    euro.keys("1234,5 + 1000000 +/- = Applica");
    EXPECT_EQ(euro.t().displayText(3, "valore"), "-€ 998.765,50");
    EXPECT_TRUE(euro.tape.ListText().endsWith("-€ 998.765,50   + - \r\n-€ 998.765,50   = - "));
    EXPECT_TRUE(euro.tape.ListHtml().endsWith(
        "<tr><td style=\"border-top: 1px solid black;text-align:right\">-&euro; 998.765,50</td>"
        "<td> =</td><td></td></tr></table>"));

    TapeDesk note;
    note.keys("1234,5 Arr");
    ASSERT_TRUE(note.t().moveTo(0));
    note.t().edit();
    note.t().setValue("nota", "<b>\"R&D\"</b>");
    note.t().setValue("valuta", true);
    note.t().post();
    EXPECT_EQ(note.t().displayText(0, "valore"), "€ 1.234,50");
    EXPECT_EQ(note.tape.ListText(), "€ 1.234,50    - <b>\"R&D\"</b>");
    EXPECT_EQ(note.tape.ListHtml(),
              "<table style=\"border:none\"><tr><td style=\"text-align:right\">&euro; 1.234,50</td>"
              "<td> </td><td>&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;</td></tr></table>");
    // "Copia valore" copies the number, not the euro text.
    EXPECT_EQ(note.tape.CurrentValueText(), "1234,5");

    TapeDesk empty;
    EXPECT_FALSE(empty.tape.CurrentValueText().has_value());
    EXPECT_EQ(empty.tape.ListText(), "");
    EXPECT_EQ(empty.tape.ListHtml(), "<table style=\"border:none\"></table>");
}

TEST(TapeClear, EmptiesTheListAndRestartsTheNumbers)
{
    TapeDesk d;
    d.keys("100 + 50 =");
    d.calc.ForgetAll();
    d.tape.Clear();
    EXPECT_EQ(d.count(), 0);
    d.keys("7 + 1 =");
    EXPECT_EQ(d.t().recId(0), 1);
    EXPECT_EQ(d.values(), (QStringList{"7", "1", "8"}));
}

} // namespace
