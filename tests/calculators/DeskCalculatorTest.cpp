/*
 * Feeds key sequences to the desk calculator and checks what comes out: tape rows, display text,
 * message and beeps. A Desk pairs a new calculator with its own recorded tape, so no computation
 * leaks from one case into the next. The table-driven tests compare the tape as short strings
 * built by rows(), which lets an expected list read like the printed tape. Numbers are written the
 * Italian way, with a decimal comma. The beep counter lies outside Desk, so the tests that count
 * beeps reset it first.
 */
#include "calculators/desk/DeskCalculator.h"
#include "calculators/DeskKeys.h"
#include "calculators/TapeRecorder.h"
#include "core/ItalianFormat.h"
#include "core/Services.h"
#include <QStringList>
#include <gtest/gtest.h>

// Readable failures.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The calculator writing into a recorded tape, driven by key tokens (see DeskKeys.h).
struct Desk {
    // Must stay above calc, which is constructed from it: members are initialised in declaration
    // order.
    TapeRecorder tape;
    DeskCalculator calc{tape};
    DeskCalculator::FeeChoices fees;

    // Returns the desk itself so that sequences can be chained; the calculator keeps its state
    // between two calls.
    Desk &keys(const QString &sequence)
    {
        PressDeskKeys(calc, fees, sequence);
        return *this;
    }

    // "value op [note] T €": T marks a total row, € a currency row.
    QStringList rows() const
    {
        QStringList out;
        for (const TapeRecorder::Row &r : tape.rows) {
            // Value and operation are joined without a separator, so the blank in "100 +" comes
            // from the operation text itself. Trimming happens before the note and the marks are
            // added.
            QString s = FloatToStrIt(r.valore) + r.op;
            s = s.trimmed();
            if (!r.nota.isEmpty())
                s += " [" + r.nota + "]";
            if (r.mark)
                s += " T";
            if (r.valuta)
                s += " €";
            out << s;
        }
        return out;
    }
};

struct SequenceCase {
    const char *keys;
    QStringList rows;
    const char *display;
    // A case that leaves this out expects no message at all.
    const char *message = "";
};

// GoogleTest finds this overload by the argument's type and names a failing case by its keys.
void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.keys; }

class KeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, WriteTheRowsAndShowTheResult)
{
    const SequenceCase &c = GetParam();
    Desk d;
    d.keys(c.keys);
    EXPECT_EQ(d.rows(), c.rows);
    EXPECT_EQ(d.calc.display(), QString::fromUtf8(c.display));
    EXPECT_EQ(d.calc.message(), QString::fromUtf8(c.message));
}

// Operations run left to right without precedence: "100 + 50 * 2 =" closes 150 first and then
// doubles it to 300. A later key can change a row already written: "100 + -" takes the "+" off the
// first row and adds "100 -", and "=" straight after "50 +" turns that row into "50 =". Results
// show up to 15 significant digits: the root of 2 is 1,41421356237310, whose last zero is dropped,
// and 1E15, with 16 digits, takes the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, KeySequences,
    ::testing::Values(SequenceCase{"100 + 50 =", {"100 +", "50 =", "150 T"}, "150"},
                      SequenceCase{"100 + 50 +", {"100 +", "50 +"}, "150"},
                      // The same key again adds the last operand once more.
                      SequenceCase{"100 + 50 + +", {"100 +", "50 +", "50 +"}, "200"},
                      SequenceCase{"100 + 50 + =", {"100 +", "50 =", "150 T"}, "150"},
                      SequenceCase{"100 + 50 * 2 =", {"100 +", "50", "150 * T", "2 =", "300 T"}, "300"},
                      // Changing one's mind about the operation.
                      SequenceCase{"100 + -", {"100", "100 -"}, "100"},
                      SequenceCase{"0,1 + 0,2 =", {"0,1 +", "0,2 =", "0,3 T"}, "0,3"},
                      SequenceCase{"999999999999999 + 1 =", {"999999999999999 +", "1 =", "1E15 T"}, "1E15"},
                      SequenceCase{"10 / 4 =", {"10 /", "4 =", "2,5 T"}, "2,5"},
                      SequenceCase{"9 / 0 =", {"9 /", "0 =", "0 T"}, "0", "Divisione per zero"},
                      SequenceCase{"2 x^y 10 =", {"2 x^y", "10 =", "1024 T"}, "1024"},
                      SequenceCase{"2 x^y 3 +/- =", {"2 x^y", "-3 =", "0,125 T"}, "0,125"},
                      SequenceCase{"4 x^y 0,5 +/- =", {"4 x^y", "-0,5 =", "0,5 T"}, "0,5"},
                      SequenceCase{"2 x^y 0,5 =", {"2 x^y", "0,5 =", "1,4142135623731 T"}, "1,4142135623731"},
                      SequenceCase{"7 = 5 +", {"75 +"}, "75"}, // "=" with nothing pending does nothing
                      // "C" keeps the operand 50, which no row shows as it stands: it gets its own row.
                      SequenceCase{"100 + 50 * C + 3 =", {"100 +", "50", "150 * T", "50 +", "3 =", "53 T"}, "53"}),
    [](const auto &) {
        // Test names allow only letters, digits and underscores and must be unique within the
        // suite, so the key sequence cannot serve as a name and a running number does.
        static int n = 0;
        return "case" + std::to_string(n++);
    });

// With "+" or "-" pending the percentage is taken of the first value and then applied: 200 × 10 /
// 100 = 20, giving 220 or 180. With "*" or "/" pending the 20 itself is the result.
INSTANTIATE_TEST_SUITE_P(Percentages, KeySequences,
                         ::testing::Values(SequenceCase{"200 + 10 %", {"200 +", "10 %", "220 = T"}, "220"},
                                           SequenceCase{"200 - 10 %", {"200 -", "10 %", "180 = T"}, "180"},
                                           SequenceCase{"200 * 10 %", {"200", "10 %", "20 = T"}, "20"},
                                           SequenceCase{"200 / 10 %", {"200", "10 %", "20 = T"}, "20"},
                                           // Without an open computation or without a new entry nothing happens.
                                           SequenceCase{"10 %", {}, "10"},
                                           SequenceCase{"200 + 10 + %", {"200 +", "10 +"}, "210"}));

// VAT is rounded up to the cent after a first rounding to four decimals: 33,33 × 10 / 100 = 3,333
// becomes 3,34. Removing VAT takes it out of a gross amount: 100,01 × 22 / 122 = 18,0346 becomes
// 18,04 and leaves 81,97. The keys without a sign give the VAT alone as the result. The first row
// carries T only when the key itself closed a computation or a shown total is used again; in "100
// + -IVA22" no second value was entered, so 100 has no T.
INSTANTIATE_TEST_SUITE_P(
    Vat, KeySequences,
    ::testing::Values(
        SequenceCase{"100 +IVA22", {"100 + €", "22 IVA 22% €", "122 = T €"}, "122"},
        SequenceCase{"122 -IVA22", {"122 - €", "22 IVA 22% €", "100 = T €"}, "100"},
        SequenceCase{"100,01 -IVA22", {"100,01 - €", "18,04 IVA 22% €", "81,97 = T €"}, "81,97"},
        SequenceCase{"110 -IVA10", {"110 - €", "10 IVA 10% €", "100 = T €"}, "100"},
        SequenceCase{"52 -IVA4", {"52 - €", "2 IVA 4% €", "50 = T €"}, "50"},
        SequenceCase{"0,01 +IVA4", {"0,01 + €", "0,01 IVA 4% €", "0,02 = T €"}, "0,02"},
        SequenceCase{"33,33 +IVA10", {"33,33 + €", "3,34 IVA 10% €", "36,67 = T €"}, "36,67"},
        SequenceCase{"10 IVA22", {"10 IVA 22% €", "2,2 = T €"}, "2,2"},
        SequenceCase{"0,01 IVA4", {"0,01 IVA 4% €", "0,01 = T €"}, "0,01"},
        // 0,001 × 4 / 100 is 0,00004, which four decimals make 0 before the rounding up.
        SequenceCase{"0,001 IVA4", {"0,001 IVA 4% €", "0 = T €"}, "0"},
        // Four-decimal ties go to the even digit: 0,00005 gives 0, 0,00015 gives 0,0002.
        SequenceCase{"0,00125 IVA4", {"0,00125 IVA 4% €", "0 = T €"}, "0"},
        SequenceCase{"0,00375 IVA4", {"0,00375 IVA 4% €", "0,01 = T €"}, "0,01"},
        // With an open computation it is closed first and its result is the amount.
        SequenceCase{"100 + 22 +IVA22", {"100 +", "22", "122 + T €", "26,84 IVA 22% €", "148,84 = T €"}, "148,84"},
        SequenceCase{"100 + -IVA22", {"100", "100 - €", "18,04 IVA 22% €", "81,96 = T €"}, "81,96"},
        SequenceCase{"100 + 22 IVA22", {"100 +", "22", "122 IVA 22% T €", "26,84 = T €"}, "26,84"},
        // A shown result used again: its row takes the operation.
        SequenceCase{
            "100 + 22 = +IVA22", {"100 +", "22 =", "122 + T €", "26,84 IVA 22% €", "148,84 = T €"}, "148,84"}));

// A function closes an open computation first, so "100 + 44 Sqrt" takes the root of 144. Results
// beyond the range of a double, such as 10 to the 400th, are reported like those with no real
// value. Zero to a positive power is a valid 0 and gives no message, while zero to a negative
// power is refused.
INSTANTIATE_TEST_SUITE_P(
    Functions, KeySequences,
    ::testing::Values(SequenceCase{"9 Sqrt", {"9 Sqrt", "3 = T"}, "3"},
                      SequenceCase{"4 1/x", {"4 1/x", "0,25 = T"}, "0,25"},
                      SequenceCase{"100 Log", {"100 Log", "2 = T"}, "2"}, SequenceCase{"1 Ln", {"1 Ln", "0 = T"}, "0"},
                      SequenceCase{"3 x2", {"3 x²", "9 = T"}, "9"}, SequenceCase{"3 x3", {"3 x³", "27 = T"}, "27"},
                      SequenceCase{"1 Exp", {"1 Exp", "2,71828182845905 = T"}, "2,71828182845905"},
                      SequenceCase{"100 + 44 Sqrt", {"100 +", "44", "144 Sqrt T", "12 = T"}, "12"},
                      SequenceCase{"100 + Sqrt", {"100", "100 Sqrt", "10 = T"}, "10"},
                      // No real result: reported, 0 on the display and the tape.
                      SequenceCase{"0 Log", {"0 Log", "0 = T"}, "0", "Valore non valido"},
                      SequenceCase{"5 +/- Ln", {"-5 Ln", "0 = T"}, "0", "Valore non valido"},
                      SequenceCase{"4 +/- Sqrt", {"-4 Sqrt", "0 = T"}, "0", "Valore non valido"},
                      SequenceCase{"0 1/x", {"0 1/x", "0 = T"}, "0", "Valore non valido"},
                      SequenceCase{"1000 Exp", {"1000 Exp", "0 = T"}, "0", "Valore non valido"},
                      SequenceCase{"0 x^y 2 +/- =", {"0 x^y", "-2 =", "0 T"}, "0", "Valore non valido"},
                      SequenceCase{"8 +/- x^y 0,5 =", {"-8 x^y", "0,5 =", "0 T"}, "0", "Valore non valido"},
                      SequenceCase{"10 x^y 400 =", {"10 x^y", "400 =", "0 T"}, "0", "Valore non valido"},
                      SequenceCase{"0 x^y 0,5 =", {"0 x^y", "0,5 =", "0 T"}, "0"}));

// "Arr" rounds up, so 10,001 becomes 10,01, and writes its row at once. The next operation key
// then fills in the operation on that row instead of writing the value a second time. For "%" the
// rounded entry is the rate: 200 × 10,01 / 100 = 20,02, hence 220,02.
INSTANTIATE_TEST_SUITE_P(
    Rounding, KeySequences,
    ::testing::Values(
        SequenceCase{"10,001 Arr", {"10,01 [arrotondamento al centessimo]"}, "10,01"},
        // Without an open computation the next operation takes the rounding row.
        SequenceCase{"10,001 Arr + 5 =", {"10,01 + [arrotondamento al centessimo]", "5 =", "15,01 T"}, "15,01"},
        // In the middle of a computation the rounded value is the entry "=" uses.
        SequenceCase{"100 + 10,001 Arr =", {"100 +", "10,01 = [arrotondamento al centessimo]", "110,01 T"}, "110,01"},
        SequenceCase{"100 + 10,001 Arr +", {"100 +", "10,01 + [arrotondamento al centessimo]"}, "110,01"},
        SequenceCase{"100 + 10,001 Arr * 2 =",
                     {"100 +", "10,01 [arrotondamento al centessimo]", "110,01 * T", "2 =", "220,02 T"},
                     "220,02"},
        SequenceCase{"200 + 10,001 Arr %", {"200 +", "10,01 % [arrotondamento al centessimo]", "220,02 = T"}, "220,02"},
        // A new entry after the rounding replaces it.
        SequenceCase{
            "100 + 10,001 Arr 5 =", {"100 +", "10,01 [arrotondamento al centessimo]", "5 =", "105 T"}, "105"}));

// A lone minus sign and an entry emptied by "CE" are refused with a message and leave no row,
// whereas keys pressed on a new calculator are ignored silently.
INSTANTIATE_TEST_SUITE_P(BadEntries, KeySequences,
                         ::testing::Values(SequenceCase{"+/- +", {}, "-", "Valore non valido"},
                                           SequenceCase{"5 CE +", {}, "", "Valore non valido"},
                                           // Before any value nothing is there to operate on.
                                           SequenceCase{"+ =", {}, ""}));

// The three fee choices are given in the order ritenuta, previdenza, iva; a choice of 0 adds no
// row.
struct FeeCase {
    DeskCalculator::FeeChoices fees;
    const char *amount;
    QStringList rows;
};

void PrintTo(const FeeCase &c, std::ostream *os)
{
    *os << c.amount << " " << c.fees.ritenuta << c.fees.previdenza << c.fees.iva;
}

class FeeBreakdown : public ::testing::TestWithParam<FeeCase> {};

TEST_P(FeeBreakdown, WritesOneRowPerItemAndTheTotal)
{
    Desk d;
    // Set before the keys are pressed, because the choices are read when "Applica" is reached.
    d.fees = GetParam().fees;
    d.keys(QString(GetParam().amount) + " Applica");
    EXPECT_EQ(d.rows(), GetParam().rows);
    // The display must agree with the closing total, formatted by the same function that rows()
    // uses.
    EXPECT_EQ(d.calc.display(), FloatToStrIt(d.tape.rows.last().valore));
}

// Each item has its own base. With {3, 4, 3} on 1000, the 4% gives 40, the 2% on 1040 gives 20,8
// and the VAT on 1060,8 gives 233,376. The ritenuta is 23% of 20%, thus 4,6%, of 1040 without the
// 20,8: 47,84. These amounts keep up to four decimals and are not rounded up to the cent. Choices
// 6 and 7 for previdenza add no row.
INSTANTIATE_TEST_SUITE_P(
    Choices, FeeBreakdown,
    ::testing::Values(
        FeeCase{{1, 1, 3},
                "1000",
                {"1000 + €", "40 + [rivalsa INPS 4%] €", "228,8 + [iva 22%] €", "208 - [ritenuta d'aconto del 20%] €",
                 "1060,8 = T €"}},
        // 1000,01 × 11,5 / 100 = 115,00115: the tie goes to the even digit.
        FeeCase{{2, 0, 0},
                "1000,01",
                {"1000,01 + €", "115,0012 - [ritenuta d'aconto del 23% sul 50%] €", "885,0088 = T €"}},
        FeeCase{{1, 0, 0}, "1000,01", {"1000,01 + €", "200,002 - [ritenuta d'aconto del 20%] €", "800,008 = T €"}},
        FeeCase{{3, 4, 3},
                "1000",
                {"1000 + €", "40 + [rivalsa INPS 4%]", "20,8 + [maggiorazione previdenziale 2%] €",
                 "233,376 + [iva 22%] €", "47,84 - [ritenuta d'aconto del 23% sul 20%] €", "1246,336 = T €"}},
        FeeCase{{4, 5, 2},
                "1000",
                {"1000 + €", "40 + [rivalsa INPS 4%]", "41,6 + [maggiorazione previdenziale 4%] €",
                 "108,16 + [iva 10%] €", "41,6 - [ritenuta d'aconto del 4%] €", "1148,16 = T €"}},
        FeeCase{{0, 2, 1},
                "1000",
                {"1000 + €", "20 + [maggiorazione previdenziale 2%] €", "40,8 + [iva 4%] €", "1060,8 = T €"}},
        FeeCase{{0, 3, 0}, "500", {"500 + €", "20 + [maggiorazione previdenziale 4%] €", "520 = T €"}},
        FeeCase{{0, 6, 0}, "500", {"500 + €", "500 = T €"}}, FeeCase{{0, 7, 0}, "500", {"500 + €", "500 = T €"}}));

TEST(FeeBreakdownInAComputation, ClosesItFirstAndEndsIt)
{
    Desk d;
    d.fees = {0, 0, 0};
    d.keys("100 + 50 Applica");
    EXPECT_EQ(d.rows(), (QStringList{"100 +", "50", "150 + T €", "150 = T €"}));

    // Here nothing was entered after the second "+", so 150 is already the running value and its
    // row has no T.
    Desk again;
    again.fees = {0, 0, 0};
    again.keys("100 + 50 + Applica");
    EXPECT_EQ(again.rows(), (QStringList{"100 +", "50", "150 + €", "150 = T €"}));

    // The breakdown total does not flow into the next, unrelated computation.
    for (const char *before : {"1000 Applica", "100 * 2 Applica"}) {
        // The second sequence also leaves a multiplication open before "Applica", which must not
        // stay pending either.
        Desk next;
        next.fees = {1, 1, 3};
        next.keys(before).keys("5 + 3 =");
        EXPECT_EQ(next.calc.display(), "8") << before;
        // Only the last three rows belong to the new computation.
        EXPECT_EQ(next.rows().mid(next.rows().size() - 3), (QStringList{"5 +", "3 =", "8 T"})) << before;
    }
}

TEST(DeskState, ClearKeepsTheOperandAndForgetAllDropsIt)
{
    Desk d;
    d.keys("100 + 50 C");
    EXPECT_EQ(d.calc.display(), "");
    EXPECT_FALSE(d.calc.accumulator().has_value());
    EXPECT_FALSE(d.calc.pendingOperation().has_value());
    EXPECT_FALSE(d.calc.entryPending());
    // The operand is the last value an operation key took.
    EXPECT_EQ(d.calc.operand(), 100.0); // "50" was never taken
    d.keys("+ 1 =");                    // the kept operand starts the next computation
    EXPECT_EQ(d.calc.display(), "101");
    d.calc.ForgetAll();
    EXPECT_FALSE(d.calc.operand().has_value());
    // Counted after ForgetAll, so the check does not depend on what the tape already holds.
    const qsizetype rows = d.tape.rows.size();
    d.keys("+ =");
    EXPECT_EQ(d.tape.rows.size(), rows);
}

// Refused keys beep once and leave the display as it was: a second leading zero, a second comma, a
// backspace on nothing, a letter. "=" with nothing to do stays silent. After an operation the
// first digit starts a new entry, so "5 + 3 + 1" shows 1 and not 81.
TEST(DeskEntry, DigitKeysAndEditing)
{
    struct Case {
        const char *keys;
        const char *display;
        int beeps;
    };
    const Case cases[] = {
        {"0", "0", 0},
        {"0 0", "0", 1},
        {"5 0 0", "500", 0},
        {",", "0,", 0},
        {"5 , 2", "5,2", 0},
        {"5 , 2 ,", "5,2", 1},
        {"12 BS", "1", 0},
        {"BS", "", 1},
        {"12 +/-", "-12", 0},
        {"12 +/- +/-", "12", 0},
        {"+/- 7", "-7", 0},
        {"12 CE", "", 0},
        {"a", "", 1},
        {"=", "", 0},
        {"5 + 3 + 1", "1", 0},
        {"5 + 3 + ,", ",", 0},
        {"7 / 2 + ,", "3,5", 1},
    };
    for (const Case &c : cases) {
        Desk d;
        // The counter is shared by all desks, so each case starts it again from zero.
        resetBeepCount();
        d.keys(c.keys);
        EXPECT_EQ(d.calc.display(), c.display) << c.keys;
        EXPECT_EQ(beepCount(), c.beeps) << c.keys;
    }
    Desk d;
    d.calc.Pi();
    // The constant appears with more digits than a double can hold; the square computed from it is
    // back to 15 significant digits.
    EXPECT_EQ(d.calc.display(), "3,14159265358979323846264");
    d.keys("x2");
    EXPECT_EQ(d.calc.display(), "9,86960440108936");
    d.calc.Phi();
    EXPECT_EQ(d.calc.display(), "1,61803398874989484820458");
}

// Dots count as thousands separators and are dropped, so "12.5" becomes 125. Surrounding blanks
// are ignored, and 1E400 fails because no double can hold it.
TEST(DeskEntry, PasteTakesNumbersOnly)
{
    struct Case {
        const char *clipboard;
        const char *display;
        bool error;
    };
    const Case cases[] = {
        {"1.234,56", "1234,56", false}, {"12.5", "125", false}, {" 42\n", "42", false}, {"-3,5", "-3,5", false},
        {"1,5E3", "1,5E3", false},      {"abc", "7", true},     {"", "7", true},        {"12,3,4", "7", true},
        {"1E400", "7", true},           {"€ 5", "7", true},
    };
    for (const Case &c : cases) {
        Desk d;
        // The 7 shows both outcomes: an accepted paste replaces it, a refused one leaves it in
        // place.
        d.keys("7");
        d.calc.Paste(c.clipboard);
        EXPECT_EQ(d.calc.display(), c.display) << c.clipboard;
        EXPECT_EQ(d.calc.message(), c.error ? "Valore numerico non valido negli appunti" : "") << c.clipboard;
    }
    Desk d;
    d.calc.Paste("1.234,56");
    // A pasted number must work as an operand just like a typed one.
    d.keys("+ 1 =");
    EXPECT_EQ(d.calc.display(), "1235,56");
}

TEST(DeskMessages, ErrorsBeepTwiceWarningsOnceAndTypingClears)
{
    Desk d;
    resetBeepCount();
    d.keys("9 / 0 =");
    EXPECT_EQ(d.calc.messageKind(), DeskCalculator::MessageKind::Error);
    EXPECT_EQ(beepCount(), 2);
    d.keys("1");
    EXPECT_EQ(d.calc.messageKind(), DeskCalculator::MessageKind::None);
    EXPECT_EQ(d.calc.message(), "");
    d.calc.ShowCalcWarning("Ricalcolare l'elenco");
    EXPECT_EQ(d.calc.messageKind(), DeskCalculator::MessageKind::Warning);
    // Two beeps from the error and one from the warning; typing "1" added none.
    EXPECT_EQ(beepCount(), 3);
}

TEST(DeskQuickKeys, CtrlPadKeys)
{
    using K = DeskCalculator::QuickKey;
    // The VAT rate chosen for the quick keys: 0 "4 %", 1 "10 %", 2 "22 %".
    struct Case {
        // -1 stands for no rate chosen, in which case the key writes nothing.
        int choice;
        K key;
        QStringList rows;
    };
    const Case cases[] = {
        {0, K::PadPlus, {"100 + €", "4 IVA 4% €", "104 = T €"}},
        {1, K::PadPlus, {"100 + €", "10 IVA 10% €", "110 = T €"}},
        {2, K::PadPlus, {"100 + €", "22 IVA 22% €", "122 = T €"}},
        {0, K::PadMinus, {"100 - €", "3,85 IVA 4% €", "96,15 = T €"}},
        {1, K::PadMinus, {"100 - €", "9,1 IVA 10% €", "90,9 = T €"}},
        {2, K::PadMinus, {"100 - €", "18,04 IVA 22% €", "81,96 = T €"}},
        {-1, K::PadPlus, {}},
        {-1, K::PadMinus, {}},
    };
    for (const Case &c : cases) {
        Desk d;
        d.keys("100");
        // The key returns true even when no rate is chosen and the tape stays empty.
        EXPECT_TRUE(d.calc.QuickKeyDown(c.key, false, c.choice));
        EXPECT_EQ(d.rows(), c.rows) << c.choice;
    }

    Desk d;
    d.keys("12");
    // With the second argument true the same key changes the sign instead of removing VAT, and
    // leaves the tape alone.
    d.calc.QuickKeyDown(K::PadMinus, true, 2);
    EXPECT_EQ(d.calc.display(), "-12");
    EXPECT_TRUE(d.tape.rows.isEmpty());
    d.calc.QuickKeyDown(K::Pad0, false, -1);
    EXPECT_EQ(d.calc.display(), "-12000");
    d.keys("+ 10");
    // This key acts as "%": 10% of -12000 is -1200, which added gives -13200.
    d.calc.QuickKeyDown(K::PadMultiply, false, -1);
    EXPECT_EQ(d.calc.display(), "-13200");
    d.keys("1,234");
    // Rounds up to the cent like "Arr": 1,234 becomes 1,24.
    d.calc.QuickKeyDown(K::PadDecimal, false, -1);
    EXPECT_EQ(d.calc.display(), "1,24");

    Desk empty;
    empty.calc.QuickKeyDown(K::Pad0, false, -1);
    EXPECT_EQ(empty.calc.display(), "");
}

// A result too large for a double must end as 0 with a message, never as infinity. The square and
// the product reach that limit through different keys, a function and "=".
TEST(DeskLimits, HugeValuesNeverOverflowTheDisplayOrTheTape)
{
    Desk d;
    d.calc.Paste("1E300");
    d.keys("x2");
    EXPECT_EQ(d.calc.display(), "0");
    EXPECT_EQ(d.calc.message(), "Valore non valido");

    Desk big;
    big.calc.Paste("1E300");
    big.keys("*");
    big.calc.Paste("2E300");
    big.keys("=");
    EXPECT_EQ(big.calc.display(), "0");
    EXPECT_EQ(big.calc.message(), "Valore non valido");

    // Rounding up to the cent keeps values whose cents no integer can count.
    Desk round;
    // 9E20 would be 9E22 cents, far above the 9,2E18 or so that a signed 64-bit integer can hold.
    round.calc.Paste("9E20");
    round.keys("Arr");
    EXPECT_EQ(round.calc.display(), "9E20");

    // The four-decimal VAT steps have a range: beyond it the VAT is reported as invalid.
    Desk vat;
    vat.calc.Paste("1E300");
    vat.keys("IVA22");
    EXPECT_EQ(vat.calc.display(), "0");
    EXPECT_EQ(vat.calc.message(), "Valore non valido");
    // The rows are checked too, since an infinite value could reach the tape while the display
    // shows 0.
    for (const TapeRecorder::Row &r : vat.tape.rows)
        EXPECT_TRUE(std::isfinite(r.valore));
}

// Half-typed forms such as "12," and ",5" are accepted because the display can show them while a
// number is being entered.
TEST(DisplayNumbers, ParseLikeTheDisplayShowsThem)
{
    EXPECT_EQ(ParseDisplayNumber("12,5"), 12.5);
    EXPECT_EQ(ParseDisplayNumber("-0,25"), -0.25);
    EXPECT_EQ(ParseDisplayNumber("12,"), 12.0);
    EXPECT_EQ(ParseDisplayNumber(",5"), 0.5);
    EXPECT_EQ(ParseDisplayNumber("1E15"), 1e15);
    EXPECT_EQ(ParseDisplayNumber("1,5E-5"), 1.5e-5);
    // Unlike Paste, the parser takes no dots or blanks, so "1.5" is refused here rather than read
    // as 15.
    for (const char *bad : {"", "-", ",", "1.5", "1 000", "1,2,3", "E5", "abc", "1E309", "--1"})
        EXPECT_FALSE(ParseDisplayNumber(bad).has_value()) << bad;
}

} // namespace
