/*
 * Turns key presses into an adding-machine calculation and writes its steps to the tape. Typed
 * text gathers in m_display with m_entryPending set; an operation key makes ReadOperand parse it
 * into m_operand, and ProcessTapeOperation then combines it with m_accumulator using the operator
 * held in m_pending. A row carries the key pressed after its number, so 100 + 5 = gives the rows
 * "100 +", "5 =" and the total 105. closeComputation moves the result into m_operand, where the
 * next operator finds it. m_lastRowValue and m_roundedEntry tell whether a number already has a
 * row, so that it is not written twice.
 */
#include "calculators/desk/DeskCalculator.h"
#include "calculators/desk/DeskArithmetic.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include "core/Rounding.h"
#include "core/Services.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace {

const QString kInvalidValue = QStringLiteral("Valore non valido");

// Operators that take two numbers and so wait in m_pending for the second one. % is left out
// because it finishes an operation already waiting.
bool isBinary(int code)
{
    return code == opAdd || code == opMultiply || code == opSubtract || code == opDivide || code == opPower;
}

} // namespace

// The add-VAT and remove-VAT keys get an empty text here: ProcessTapeOperation writes them as a +
// or - row followed by a row with the VAT code.
QString OperationText(int code)
{
    switch (code) {
    case opResult:
        return QStringLiteral("=");
    case opAdd:
        return QStringLiteral("+");
    case opMultiply:
        return QStringLiteral("*");
    case opSubtract:
        return QStringLiteral("-");
    case opDivide:
        return QStringLiteral("/");
    case opPercent:
        return QStringLiteral("%");
    case opVat4:
        return QStringLiteral("IVA 4%");
    case opVat10:
        return QStringLiteral("IVA 10%");
    case opVat22:
        return QStringLiteral("IVA 22%");
    case opExp:
        return QStringLiteral("Exp");
    case opSquare:
        return QStringLiteral("x²");
    case opCube:
        return QStringLiteral("x³");
    case opPower:
        return QStringLiteral("x^y");
    case opSqrt:
        return QStringLiteral("Sqrt");
    case opReciprocal:
        return QStringLiteral("1/x");
    case opLog:
        return QStringLiteral("Log");
    case opLn:
        return QStringLiteral("Ln");
    case opSin:
        return QStringLiteral("Sin");
    case opCos:
        return QStringLiteral("Cos");
    case opTan:
        return QStringLiteral("Tan");
    case opATan:
        return QStringLiteral("ATan");
    default:
        return {};
    }
}

std::optional<double> ParseDisplayNumber(const QString &text)
{
    // The pattern is needed besides from_chars, which would also accept "inf" or "nan". At least
    // one digit is required, so an empty display or a lone "-" is not a number.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    QByteArray c = text.toLatin1();
    // The pattern lets through at most one comma, so "1,5E-5" becomes "1.5E-5" with a single
    // decimal point.
    c.replace(',', '.');
    const char *first = c.constData();
    const char *last = first + c.size();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    if (*first == '+')
        ++first;
    long double v = 0;
    // from_chars does not depend on the process locale.
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Text out of range sets ec, and ptr short of last means some of it was left unread. The value
    // is tested while still a long double, because one too large for a double must be turned away
    // before the cast.
    if (ec != std::errc() || ptr != last || !IsRealResult(v))
        return std::nullopt;
    return static_cast<double>(v);
}

DeskCalculator::DeskCalculator(CalculatorTape &tape) : m_tape(tape) {}

// Unchanged text returns early and leaves the entry flags as they were. A caller that needs a
// certain flag state must set it after the call, as ShowResult and AppendDigits do.
void DeskCalculator::writeDisplay(const QString &text)
{
    if (text == m_display)
        return;
    m_display = text;
    // Any change of the display's value makes it the entry the next operation reads.
    m_entryPending = true;
    m_roundedEntry = false;
}

void DeskCalculator::row(int code, long double value, bool total, bool currency, const QString &note)
{
    m_tape.AppendTapeLine(code, note, static_cast<double>(value), total, currency);
    // The same double goes to the tape and to m_lastRowValue, which lets startRow and
    // ResumeFromTape compare it with m_operand by exact equality.
    m_lastRowValue = static_cast<double>(value);
}

// A computation opens with the operand: a new row, or the last row when it already shows
// that value (a result used again). The row is marked as the computation's start.
void DeskCalculator::startRow(int code, bool fresh, bool currency)
{
    if (fresh && !m_roundedEntry)
        row(code, *m_operand, false, currency);
    else if (m_lastRowValue == m_operand) {
        // After 100 + 5 =, pressing * finds the last row already showing 105 and turns it into
        // "105 *" instead of writing a second 105.
        m_tape.ReplaceLastOperation(code);
        if (currency)
            m_tape.FlagLastAsCurrency();
    } else {
        // "C" after a result keeps an operand no row shows: write it.
        row(code, *m_operand, false, currency);
    }
    // Set last, so that it also replaces the note role of a row written by Arrotonda when that row
    // opens a computation.
    m_tape.SetLastRole(trStart);
}

// The row of the entry just taken: a new row, or the rounding row already carrying it.
void DeskCalculator::entryRow(int code, bool currency)
{
    // Arrotonda wrote this number without an operation and as a note. Giving the row the operation
    // and the plain role makes it an ordinary operand; a second row would show the number twice.
    if (m_roundedEntry) {
        m_tape.ReplaceLastOperation(code);
        m_tape.SetLastRole(trPlain);
        if (currency)
            m_tape.FlagLastAsCurrency();
    } else {
        row(code, *m_operand, false, currency);
    }
}

void DeskCalculator::setMessage(const QString &text, MessageKind kind)
{
    // A repeated message does not call messageChanged again. Both fields are set before the call
    // because the listener reads them back.
    if (text == m_message && kind == m_messageKind)
        return;
    m_message = text;
    m_messageKind = kind;
    if (messageChanged)
        messageChanged();
}

void DeskCalculator::ShowCalcError(const QString &text)
{
    setMessage(text, MessageKind::Error);
    Beep();
    Beep();
}

void DeskCalculator::ShowCalcWarning(const QString &text)
{
    setMessage(text, MessageKind::Warning);
    Beep();
}

void DeskCalculator::ClearCalcMessage() { setMessage(QString(), MessageKind::None); }

// m_operand and m_lastRowValue survive, so an operator pressed right after C still works on the
// last number. The flags are reset after writeDisplay, which may have set m_entryPending; an empty
// display left as an entry would be reported as invalid.
void DeskCalculator::ClearCalculator()
{
    writeDisplay(QString());
    ClearCalcMessage();
    m_accumulator.reset();
    m_pending.reset();
    m_entryPending = false;
    m_roundedEntry = false;
}

void DeskCalculator::ForgetAll()
{
    // Without the two further resets an operator could reuse the old operand, and startRow could
    // try to change a last row that is gone.
    ClearCalculator();
    m_operand.reset();
    m_lastRowValue.reset();
}

void DeskCalculator::ResumeFromTape(double running, std::optional<double> lastRowValue)
{
    if (m_pending) {
        // The running value is the computation's accumulator; an operand the last row
        // carried is that row's new value.
        m_accumulator = running;
        // Compares with the old m_lastRowValue, so it must come before the assignment below. If
        // the last operand row went from 5 to 7 and running is 107, m_accumulator becomes 107 and
        // m_operand 7, and + pressed again gives 114.
        if (m_operand && m_operand == m_lastRowValue && lastRowValue)
            m_operand = *lastRowValue;
    } else {
        // The shown result is what the next operation takes.
        m_operand = running;
    }
    m_lastRowValue = lastRowValue;
    ShowResult(running);
    ClearCalcMessage();
}

void DeskCalculator::ShowResult(long double value)
{
    writeDisplay(FloatToStrIt(value));
    // writeDisplay marks changed text as an entry, but a result is not one. With the flag off the
    // next digit replaces the result, and an operator uses the kept m_operand instead of parsing
    // the formatted text.
    m_entryPending = false;
    m_roundedEntry = false;
}

bool DeskCalculator::ReadOperand()
{
    if (m_entryPending) {
        const std::optional<double> v = ParseDisplayNumber(m_display);
        if (!v) {
            ShowCalcError(kInvalidValue);
            // The old operand goes too, so a later key cannot work on a number other than the one
            // shown. m_pending and m_accumulator stay, so the entry can be corrected and the
            // computation continued.
            m_operand.reset();
            return false;
        }
        m_operand = *v;
        return true;
    }
    // Without a new entry the last operand or result serves again. If there is none yet, the
    // operation is refused without a message.
    return m_operand.has_value();
}

// A result that has no real value or does not fit a double is reported and becomes 0,
// so that neither the display nor the tape ever shows NaN or infinity.
long double DeskCalculator::checked(long double value)
{
    if (!IsRealResult(value)) {
        ShowCalcError(kInvalidValue);
        return 0.0L;
    }
    return value;
}

long double DeskCalculator::ComputeBinary(int code, long double operand, long double accumulator)
{
    if (!isBinary(code))
        return accumulator;
    // Caught before BinaryResult to give its own message. The 0 returned becomes the running
    // value.
    if (code == opDivide && operand == 0.0L) {
        ShowCalcError(QStringLiteral("Divisione per zero"));
        return 0.0L;
    }
    // The accumulator is the left side: with 10 in it and an operand of 4, opDivide gives 2,5 and
    // opSubtract gives 6.
    return checked(BinaryResult(code, accumulator, operand));
}

// A four-decimal step beyond its range is reported; the value becomes 0.
long double DeskCalculator::fixedStep(const std::optional<long double> &value)
{
    if (!value) {
        ShowCalcError(kInvalidValue);
        return 0.0L;
    }
    return *value;
}

// For keys that need a finished value while an operator waits; m_pending must be set because it is
// dereferenced. With 100 + 50 and then + IVA 22%, the tape gets "50" and the total "150 +", and
// m_operand becomes 150 for the VAT step. m_pending stays set until closeComputation.
void DeskCalculator::closePending(int callerCode, bool currency)
{
    if (m_entryPending || m_roundedEntry) {
        entryRow(opNone);
        m_accumulator = static_cast<double>(ComputeBinary(*m_pending, *m_operand, m_accumulator.value_or(0)));
        row(callerCode, *m_accumulator, true, currency);
    } else {
        // Nothing was entered after the operator, so nothing is computed: the last row loses its
        // operator and the running value is written again under the caller's code.
        m_tape.ReplaceLastOperation(opNone);
        row(callerCode, m_accumulator.value_or(0), false, currency);
    }
    m_entryPending = false;
    m_roundedEntry = false;
    m_operand = m_accumulator.value_or(0);
}

void DeskCalculator::closeComputation()
{
    // The result must be in m_accumulator by now, and it is copied before the accumulator is
    // emptied. With m_pending empty, the next operator opens a new computation through startRow.
    m_operand = m_accumulator.value_or(0);
    m_accumulator.reset();
    m_pending.reset();
    m_entryPending = false;
    m_roundedEntry = false;
}

bool DeskCalculator::ProcessTapeOperation(int code)
{
    if (!ReadOperand())
        return false;
    // Taken before the branches below clear the flags. It tells a newly entered or rounded number
    // from one used again.
    const bool fresh = m_entryPending || m_roundedEntry;
    const long double x = *m_operand;

    if (isBinary(code)) {
        if (!m_pending) {
            startRow(code, fresh);
            m_entryPending = false;
            m_roundedEntry = false;
            // The first operator has one number and just stores it: 100 + leaves m_accumulator at
            // 100 and waits for the second.
            m_accumulator = m_accumulator ? static_cast<double>(ComputeBinary(code, x, *m_accumulator)) : *m_operand;
        } else if (*m_pending != code) {
            // A different operator first completes the waiting one: 100 + 5 - writes "5", computes
            // 105 and writes that as a total with "-".
            if (fresh) {
                entryRow(opNone);
                m_accumulator = static_cast<double>(ComputeBinary(*m_pending, x, m_accumulator.value_or(0)));
                row(code, *m_accumulator, true, false);
            } else {
                // The operator was changed without a new number: 100 + and then - keeps the value
                // at 100 and writes it again under the new operator.
                m_tape.ReplaceLastOperation(opNone);
                row(code, m_accumulator.value_or(0), false, false);
            }
            ShowResult(*m_accumulator);
        } else {
            // The same key again repeats the last operand, as an adding machine does.
            m_accumulator = static_cast<double>(ComputeBinary(code, x, m_accumulator.value_or(0)));
            if (m_roundedEntry)
                entryRow(code);
            else
                row(code, x, false, false);
            // m_operand is left alone for another press: after 100 + 5 + the value is 105 and the
            // operand still 5, so one more + gives 110.
            ShowResult(*m_accumulator);
        }
        m_pending = code;
        return true;
    }

    if (code == opPercent) {
        const int p = m_pending.value_or(0);
        // % needs a new number and a waiting operator between opAdd and opDivide; otherwise it
        // does nothing and still answers true. The test relies on the numeric order of the codes.
        if (!fresh || p < opAdd || p > opDivide)
            return true;
        // With 200 waiting and 10 entered, + gives 220, - gives 180, and * or / gives 20.
        const long double acc = m_accumulator.value_or(0);
        long double result = 0;
        if (p == opAdd)
            result = acc + x * acc / 100.0L;
        else if (p == opSubtract)
            result = acc - x * acc / 100.0L;
        else
            result = x * acc / 100.0L; // "/" then "%" works like "*"
        if (m_roundedEntry) {
            // The rounding row carries the percentage; the operator row is no longer last.
            m_tape.ReplaceLastOperation(opPercent);
            m_tape.SetLastRole(trPlain);
        } else {
            m_tape.ReplaceLastOperation(p == opAdd || p == opSubtract ? p : opNone);
            row(opPercent, x, false, false);
        }
        m_accumulator = static_cast<double>(checked(result));
        row(opResult, *m_accumulator, true, false);
        ShowResult(*m_accumulator);
        closeComputation();
        return true;
    }

    if (code >= opAddVat22 && code <= opRemoveVat4) {
        const bool removing = code == opRemoveVat22 || code == opRemoveVat10 || code == opRemoveVat4;
        const int t = removing ? opSubtract : opAdd;
        if (m_pending)
            closePending(t, false);
        else
            startRow(t, fresh);
        m_accumulator = *m_operand;
        m_tape.FlagLastAsCurrency();
        const int rate = (code == opAddVat22 || code == opRemoveVat22)   ? 22
                         : (code == opAddVat10 || code == opRemoveVat10) ? 10
                                                                         : 4;
        // Adding 22% to 100 gives a VAT row of 22 and a total of 122. Removing splits off the VAT
        // already inside the amount, so 122 gives 22 and 100.
        const long double amount = *m_operand;
        const long double vat = removing ? fixedStep(VatContained(amount, rate)) : VatAdded(amount, rate);
        m_operand = static_cast<double>(vat);
        row(rate == 22 ? opVat22 : rate == 10 ? opVat10 : opVat4, vat, false, true);
        m_accumulator = static_cast<double>(checked(removing ? amount - vat : amount + vat));
        row(opResult, *m_accumulator, true, true);
        ShowResult(*m_accumulator);
        closeComputation();
        return true;
    }

    // Keys that work on one number. A waiting operator is finished first, so 4 + 5 and then Sqrt
    // takes the root of 9 and gives 3.
    if ((code >= opVat4 && code <= opCube) || (code >= opSqrt && code <= opLn)) {
        if (m_pending)
            closePending(code, false);
        else
            startRow(code, fresh);
        const long double v = *m_operand;
        long double result = 0;
        const bool vatKey = code >= opVat4 && code <= opVat22;
        if (vatKey) {
            m_tape.FlagLastAsCurrency();
            result = fixedStep(VatOfValue(v, code == opVat4 ? 4 : code == opVat10 ? 10 : 22));
        } else {
            result = checked(FunctionResult(code, v));
        }
        m_accumulator = static_cast<double>(result);
        row(opResult, *m_accumulator, true, vatKey);
        ShowResult(*m_accumulator);
        closeComputation();
        return true;
    }
    return true;
}

void DeskCalculator::Equals()
{
    if (!m_pending)
        return;
    if (m_entryPending || m_roundedEntry) {
        // If the entry cannot be read, the operator and the running value stay, and = can be
        // pressed again after a correction.
        if (!ReadOperand())
            return;
        entryRow(opResult);
        m_accumulator = static_cast<double>(ComputeBinary(*m_pending, *m_operand, m_accumulator.value_or(0)));
        row(opNone, *m_accumulator, true, false);
        ShowResult(*m_accumulator);
    } else {
        // 100 + = has no second number: the row becomes "100 =" and 100 is written as the total.
        m_tape.ReplaceLastOperation(opResult);
        row(opNone, m_accumulator.value_or(0), true, false);
    }
    closeComputation();
}

void DeskCalculator::Arrotonda()
{
    if (!ReadOperand())
        return;
    m_operand = static_cast<double>(RoundUpCents(*m_operand));
    // Must come before m_roundedEntry is set below, because ShowResult clears that flag.
    ShowResult(*m_operand);
    row(opNone, *m_operand, false, false, QStringLiteral("arrotondamento al centessimo"));
    // A note until an operation takes the rounded value.
    m_tape.SetLastRole(trNote);
    // In the middle of a computation the rounded value is the entry the next step uses.
    m_roundedEntry = m_pending.has_value();
}

void DeskCalculator::Applica(const FeeChoices &choices)
{
    if (!ReadOperand())
        return;
    // Fees are worked out on a finished amount, so a waiting operator is closed first. Both paths
    // leave the base amount in m_operand and on a currency row.
    if (m_pending)
        closePending(opAdd, true);
    else
        startRow(opAdd, m_entryPending || m_roundedEntry, true);
    const long double f = *m_operand;
    FeeItems items;
    auto item = [this](long double value, bool currency, const QString &note, int role, int code = opAdd) {
        row(code, value, false, currency, note);
        m_tape.SetLastRole(role);
    };

    // List positions 1, 4 and 5 include INPS, and 2 to 5 a surcharge. The order of the steps
    // matters because later fees take amounts stored in items: at position 4 the INPS amount must
    // be ready before FeeSurcharge receives it.
    const int previdenza = choices.previdenza;
    if (previdenza == 1 || previdenza == 4 || previdenza == 5) {
        items.inps = FeeInps(f);
        // With a surcharge after it the INPS row is not shown as euros.
        item(items.inps, previdenza == 1, QStringLiteral("rivalsa INPS 4%"), trFeeInps);
    }
    if (previdenza >= 2 && previdenza <= 5) {
        items.magg = FeeSurcharge(previdenza, f, items.inps);
        const int rate = (previdenza == 2 || previdenza == 4) ? 2 : 4;
        // The role carries the list position as well, so the 2% surcharge of position 4
        // (trFeeSurcharge + 4) can be told from that of position 2.
        item(items.magg, true, QStringLiteral("maggiorazione previdenziale %1%").arg(rate),
             trFeeSurcharge + previdenza);
    }
    if (choices.iva >= 1 && choices.iva <= 3) {
        items.iva = FeeVat(choices.iva, f, items);
        const int rate = choices.iva == 1 ? 4 : choices.iva == 2 ? 10 : 22;
        item(items.iva, true, QStringLiteral("iva %1%").arg(rate), trFeeVat + choices.iva);
    }
    if (choices.ritenuta >= 1 && choices.ritenuta <= 4) {
        // Indexed by list position. The empty first text keeps the numbering aligned, since
        // position 0 adds no row.
        static const char *const notes[] = {"", "ritenuta d'aconto del 20%", "ritenuta d'aconto del 23% sul 50%",
                                            "ritenuta d'aconto del 23% sul 20%", "ritenuta d'aconto del 4%"};
        items.rit = fixedStep(FeeWithholding(choices.ritenuta, f, items.inps));
        item(items.rit, true, QString::fromUtf8(notes[choices.ritenuta]), trFeeWithholding + choices.ritenuta,
             opSubtract);
    }

    m_accumulator = static_cast<double>(checked(FeeTotal(f, items)));
    m_operand = m_accumulator;
    m_tape.FlagLastAsCurrency();
    row(opResult, *m_accumulator, true, true);
    ShowResult(*m_accumulator);
    // The breakdown ends the computation: the next entry starts a new one.
    closeComputation();
}

void DeskCalculator::AppendDigits(const QString &text)
{
    ClearCalcMessage();
    if (m_entryPending) {
        writeDisplay(m_display + text);
    } else {
        // A new entry replaces a shown result.
        writeDisplay(text);
        // Needed because writeDisplay does nothing when the text is unchanged: typing 5 over a
        // shown result of 5 must still start an entry.
        m_entryPending = true;
        m_roundedEntry = false;
    }
}

void DeskCalculator::ZeroKey()
{
    if (m_display == QLatin1String("0"))
        Beep();
    else
        AppendDigits(QStringLiteral("0"));
}

void DeskCalculator::DecimalKey()
{
    if (m_display.contains(QLatin1Char(',')))
        Beep();
    else
        AppendDigits(m_display.isEmpty() ? QStringLiteral("0,") : QStringLiteral(","));
}

// Works on a shown result too and turns it into an entry: 105 becomes 10, which the next operation
// parses.
void DeskCalculator::Backspace()
{
    if (m_display.isEmpty())
        Beep();
    else
        writeDisplay(m_display.chopped(1));
}

// Keeps m_pending and m_accumulator, so 100 + 7 CE 5 = gives 105.
void DeskCalculator::ClearEntry() { writeDisplay(QString()); }

void DeskCalculator::ToggleSign()
{
    // On an empty display the sign comes first and the digits follow it.
    if (m_display.startsWith(QLatin1Char('-')))
        writeDisplay(m_display.mid(1));
    else
        writeDisplay(QLatin1Char('-') + m_display);
}

void DeskCalculator::Pi() { writeDisplay(QStringLiteral("3,14159265358979323846264")); }

void DeskCalculator::Phi() { writeDisplay(QStringLiteral("1,61803398874989484820458")); }

void DeskCalculator::Paste(const QString &clipboardText)
{
    // Every "." is a thousands separator; blanks and line ends around the number are dropped.
    QString text = clipboardText;
    // "1.234,56" becomes 1234,56, and "1.5" becomes 15. Text that still does not parse leaves the
    // display as it was.
    text.remove(QLatin1Char('.'));
    text = text.trimmed();
    if (!ParseDisplayNumber(text)) {
        ShowCalcError(QStringLiteral("Valore numerico non valido negli appunti"));
        return;
    }
    writeDisplay(text);
}

void DeskCalculator::KeyPress(QChar c)
{
    // Cleared first, so that an error raised by this key stays visible.
    ClearCalcMessage();
    switch (c.unicode()) {
    case '\b':
        Backspace();
        break;
    case '\r':
    case '\n':
        Equals();
        break;
    case '*':
        ProcessTapeOperation(opMultiply);
        break;
    case '+':
        ProcessTapeOperation(opAdd);
        break;
    case '-':
        ProcessTapeOperation(opSubtract);
        break;
    case '/':
        ProcessTapeOperation(opDivide);
        break;
    case ',':
    case '.':
        DecimalKey();
        break;
    case '0':
        ZeroKey();
        break;
    default:
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            AppendDigits(QString(c));
        else
            Beep();
        break;
    }
}

bool DeskCalculator::QuickKeyDown(QuickKey key, bool shift, int vatChoice)
{
    switch (key) {
    case QuickKey::PadMultiply:
        ProcessTapeOperation(opPercent);
        return true;
    case QuickKey::PadMinus:
        if (shift) {
            ToggleSign();
            return true;
        }
        // With no rate chosen (-1) the key is still taken but does nothing.
        if (vatChoice >= 0 && vatChoice <= 2)
            ProcessTapeOperation(vatChoice == 0 ? opRemoveVat4 : vatChoice == 1 ? opRemoveVat10 : opRemoveVat22);
        return true;
    case QuickKey::PadPlus:
        if (vatChoice >= 0 && vatChoice <= 2)
            ProcessTapeOperation(vatChoice == 0 ? opAddVat4 : vatChoice == 1 ? opAddVat10 : opAddVat22);
        return true;
    case QuickKey::Pad0:
        // Goes to writeDisplay and not through AppendDigits, so a shown result of 5 is extended to
        // 5000 instead of being replaced.
        if (!m_display.isEmpty())
            writeDisplay(m_display + QStringLiteral("000"));
        return true;
    case QuickKey::PadDecimal:
        Arrotonda();
        return true;
    }
    return false;
}
