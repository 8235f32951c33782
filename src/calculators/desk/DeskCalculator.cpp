#include "calculators/desk/DeskCalculator.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include "core/Rounding.h"
#include "core/Services.h"
#include <QRegularExpression>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

const QString kInvalidValue = QStringLiteral("Valore non valido");

bool isBinary(int code)
{
    return code == opAdd || code == opMultiply || code == opSubtract || code == opDivide || code == opPower;
}

// Accumulator raised to a power: an integral exponent by repeated squaring (a negative
// one through the reciprocal), any other through e^(y ln x). NaN or infinity when there
// is no real result.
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

QString OperationText(int code)
{
    switch (code) {
    case opResult: return QStringLiteral("=");
    case opAdd: return QStringLiteral("+");
    case opMultiply: return QStringLiteral("*");
    case opSubtract: return QStringLiteral("-");
    case opDivide: return QStringLiteral("/");
    case opPercent: return QStringLiteral("%");
    case opVat4: return QStringLiteral("IVA 4%");
    case opVat10: return QStringLiteral("IVA 10%");
    case opVat22: return QStringLiteral("IVA 22%");
    case opExp: return QStringLiteral("Exp");
    case opSquare: return QStringLiteral("x²");
    case opCube: return QStringLiteral("x³");
    case opPower: return QStringLiteral("x^y");
    case opSqrt: return QStringLiteral("Sqrt");
    case opReciprocal: return QStringLiteral("1/x");
    case opLog: return QStringLiteral("Log");
    case opLn: return QStringLiteral("Ln");
    case opSin: return QStringLiteral("Sin");
    case opCos: return QStringLiteral("Cos");
    case opTan: return QStringLiteral("Tan");
    case opATan: return QStringLiteral("ATan");
    default: return {};
    }
}

std::optional<double> ParseDisplayNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    QByteArray c = text.toLatin1();
    c.replace(',', '.');
    const char *first = c.constData();
    const char *last = first + c.size();
    if (*first == '+')
        ++first;
    long double v = 0;
    // from_chars does not depend on the process locale.
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || !std::isfinite(v) || std::fabs(v) > DBL_MAX)
        return std::nullopt;
    return static_cast<double>(v);
}

DeskCalculator::DeskCalculator(CalculatorTape &tape) : m_tape(tape)
{
}

void DeskCalculator::writeDisplay(const QString &text)
{
    if (text == m_display)
        return;
    m_display = text;
    // Any change of the display's value makes it the entry the next operation reads.
    m_entryPending = true;
    m_roundedEntry = false;
}

void DeskCalculator::SetDisplay(const QString &text)
{
    writeDisplay(text);
}

void DeskCalculator::row(int code, long double value, bool total, bool currency, const QString &note)
{
    m_tape.AppendTapeLine(code, note, static_cast<double>(value), total, currency);
}

// The row of the entry just taken: a new row, or the rounding row already carrying it.
void DeskCalculator::entryRow(int code, bool currency)
{
    if (m_roundedEntry) {
        m_tape.ReplaceLastOperation(code);
        if (currency)
            m_tape.FlagLastAsCurrency();
    } else {
        row(code, *m_operand, false, currency);
    }
}

void DeskCalculator::ShowCalcError(const QString &text)
{
    m_message = text;
    m_messageKind = MessageKind::Error;
    Beep();
    Beep();
}

void DeskCalculator::ShowCalcWarning(const QString &text)
{
    m_message = text;
    m_messageKind = MessageKind::Warning;
    Beep();
}

void DeskCalculator::ClearCalcMessage()
{
    m_message.clear();
    m_messageKind = MessageKind::None;
}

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
    ClearCalculator();
    m_operand.reset();
}

void DeskCalculator::ShowResult(long double value)
{
    writeDisplay(FloatToStrIt(value));
    m_entryPending = false;
    m_roundedEntry = false;
}

bool DeskCalculator::ReadOperand()
{
    if (m_entryPending) {
        const std::optional<double> v = ParseDisplayNumber(m_display);
        if (!v) {
            ShowCalcError(kInvalidValue);
            m_operand.reset();
            return false;
        }
        m_operand = *v;
        return true;
    }
    return m_operand.has_value();
}

// A result that has no real value or does not fit a double is reported and becomes 0,
// so that neither the display nor the tape ever shows NaN or infinity.
long double DeskCalculator::checked(long double value)
{
    if (!std::isfinite(value) || std::fabs(value) > DBL_MAX) {
        ShowCalcError(kInvalidValue);
        return 0.0L;
    }
    return value;
}

long double DeskCalculator::ComputeBinary(int code, long double operand, long double accumulator)
{
    switch (code) {
    case opAdd: return checked(accumulator + operand);
    case opMultiply: return checked(accumulator * operand);
    case opSubtract: return checked(accumulator - operand);
    case opDivide:
        if (operand == 0.0L) {
            ShowCalcError(QStringLiteral("Divisione per zero"));
            return 0.0L;
        }
        return checked(accumulator / operand);
    case opPower: return checked(power(accumulator, operand));
    default: return accumulator;
    }
}

// A value as a four-decimal fixed-point amount; none beyond that type's range.
std::optional<Currency> DeskCalculator::fixedPoint(long double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.0L)
        return std::nullopt;
    return Currency::fromDouble(value);
}

// Rounding up to the cent; at magnitudes whose cent count no 64-bit integer holds a
// double has no fraction left, so the value stays as it is.
long double DeskCalculator::roundUp(long double value)
{
    if (std::fabs(value) >= 9.0e16L)
        return value;
    return RoundUpToCents(value);
}

// The VAT key: rate % of the value, through four-decimal steps, rounded up to the cent.
long double DeskCalculator::vatOf(long double value, int rate)
{
    const std::optional<Currency> product = fixedPoint(value * rate);
    if (!product) {
        ShowCalcError(kInvalidValue);
        return 0.0L;
    }
    const Currency q = Currency::fromRaw(RoundHalfEven(static_cast<long double>(product->raw()) / 100.0L));
    return roundUp(q.toLongDouble());
}

// The VAT contained in a gross amount: amount / (1 + rate) × rate in four-decimal steps,
// rounded up to the cent.
long double DeskCalculator::vatOut(long double value, int rate)
{
    const std::optional<Currency> gross = fixedPoint(value);
    if (!gross) {
        ShowCalcError(kInvalidValue);
        return 0.0L;
    }
    const Currency divisor = Currency::fromInt(1) + Currency::fromCents(rate);
    const long double quotient = *gross / divisor;
    // The quotient is below the amount, so the product fits the fixed-point range.
    const Currency vat = Currency::fromDouble(quotient * Currency::fromCents(rate).toLongDouble());
    return roundUp(vat.toLongDouble());
}

void DeskCalculator::closePending(int callerCode, bool currency)
{
    if (m_entryPending || m_roundedEntry) {
        entryRow(opNone);
        m_accumulator = static_cast<double>(ComputeBinary(*m_pending, *m_operand, m_accumulator.value_or(0)));
        row(callerCode, *m_accumulator, true, currency);
    } else {
        m_tape.ReplaceLastOperation(opNone);
        row(callerCode, m_accumulator.value_or(0), false, currency);
    }
    m_entryPending = false;
    m_roundedEntry = false;
    m_operand = m_accumulator.value_or(0);
}

void DeskCalculator::closeComputation()
{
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
    const bool fresh = m_entryPending || m_roundedEntry;
    const long double x = *m_operand;

    if (isBinary(code)) {
        if (!m_pending) {
            if (fresh)
                entryRow(code);
            else
                m_tape.ReplaceLastOperation(code);
            m_entryPending = false;
            m_roundedEntry = false;
            m_accumulator = m_accumulator ? static_cast<double>(ComputeBinary(code, x, *m_accumulator)) : *m_operand;
        } else if (*m_pending != code) {
            if (fresh) {
                entryRow(opNone);
                m_accumulator = static_cast<double>(ComputeBinary(*m_pending, x, m_accumulator.value_or(0)));
                row(code, *m_accumulator, true, false);
            } else {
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
            ShowResult(*m_accumulator);
        }
        m_pending = code;
        return true;
    }

    if (code == opPercent) {
        const int p = m_pending.value_or(0);
        if (!fresh || p < opAdd || p > opDivide)
            return true;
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
        else if (fresh)
            entryRow(t);
        else
            m_tape.ReplaceLastOperation(t);
        m_accumulator = *m_operand;
        m_tape.FlagLastAsCurrency();
        const int rate = (code == opAddVat22 || code == opRemoveVat22) ? 22 : (code == opAddVat10 || code == opRemoveVat10) ? 10 : 4;
        const long double amount = *m_operand;
        const long double vat = removing ? vatOut(amount, rate) : roundUp(amount * rate / 100.0L);
        m_operand = static_cast<double>(vat);
        row(rate == 22 ? opVat22 : rate == 10 ? opVat10 : opVat4, vat, false, true);
        m_accumulator = static_cast<double>(checked(removing ? amount - vat : amount + vat));
        row(opResult, *m_accumulator, true, true);
        ShowResult(*m_accumulator);
        closeComputation();
        return true;
    }

    if ((code >= opVat4 && code <= opCube) || (code >= opSqrt && code <= opLn)) {
        if (m_pending)
            closePending(code, false);
        else if (fresh)
            entryRow(code);
        else
            m_tape.ReplaceLastOperation(code);
        const long double v = *m_operand;
        long double result = 0;
        const bool vatKey = code >= opVat4 && code <= opVat22;
        switch (code) {
        case opVat4:
        case opVat10:
        case opVat22:
            m_tape.FlagLastAsCurrency();
            result = vatOf(v, code == opVat4 ? 4 : code == opVat10 ? 10 : 22);
            break;
        case opExp: result = checked(std::exp(v)); break;
        case opSquare: result = checked(v * v); break;
        case opCube: result = checked(v * v * v); break;
        case opSqrt: result = checked(std::sqrt(v)); break;
        case opReciprocal: result = checked(1.0L / v); break;
        case opLog:
        case opLn:
            if (v > 0)
                result = code == opLog ? std::log10(v) : std::log(v);
            else
                ShowCalcError(kInvalidValue);
            break;
        default: break;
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
        if (!ReadOperand())
            return;
        entryRow(opResult);
        m_accumulator = static_cast<double>(ComputeBinary(*m_pending, *m_operand, m_accumulator.value_or(0)));
        row(opNone, *m_accumulator, true, false);
        ShowResult(*m_accumulator);
    } else {
        m_tape.ReplaceLastOperation(opResult);
        row(opNone, m_accumulator.value_or(0), true, false);
    }
    closeComputation();
}

void DeskCalculator::Arrotonda()
{
    if (!ReadOperand())
        return;
    m_operand = static_cast<double>(roundUp(*m_operand));
    ShowResult(*m_operand);
    row(opNone, *m_operand, false, false, QStringLiteral("arrotondamento al centessimo"));
    // In the middle of a computation the rounded value is the entry the next step uses.
    m_roundedEntry = m_pending.has_value();
}

void DeskCalculator::Applica(const FeeChoices &choices)
{
    if (!ReadOperand())
        return;
    if (m_pending) {
        closePending(opAdd, true);
    } else if (m_entryPending || m_roundedEntry) {
        entryRow(opAdd, true);
    } else {
        m_tape.ReplaceLastOperation(opAdd);
        m_tape.FlagLastAsCurrency();
    }
    const long double f = *m_operand;
    long double inps = 0, magg = 0, iva = 0, rit = 0;

    switch (choices.previdenza) {
    case 1:
        inps = f * 4 / 100.0L;
        row(opAdd, inps, false, true, QStringLiteral("rivalsa INPS 4%"));
        break;
    case 2:
        magg = f * 2 / 100.0L;
        row(opAdd, magg, false, true, QStringLiteral("maggiorazione previdenziale 2%"));
        break;
    case 3:
        magg = f * 4 / 100.0L;
        row(opAdd, magg, false, true, QStringLiteral("maggiorazione previdenziale 4%"));
        break;
    case 4:
    case 5: {
        const int rate = choices.previdenza == 4 ? 2 : 4;
        inps = f * 4 / 100.0L;
        row(opAdd, inps, false, false, QStringLiteral("rivalsa INPS 4%"));
        magg = rate * (f + inps) / 100.0L;
        row(opAdd, magg, false, true, QStringLiteral("maggiorazione previdenziale %1%").arg(rate));
        break;
    }
    default: break;
    }

    if (choices.iva >= 1 && choices.iva <= 3) {
        const int rate = choices.iva == 1 ? 4 : choices.iva == 2 ? 10 : 22;
        iva = (inps + f + magg) * rate / 100.0L;
        row(opAdd, iva, false, true, QStringLiteral("iva %1%").arg(rate));
    }

    if (choices.ritenuta >= 1 && choices.ritenuta <= 4) {
        const long double base = inps + f;
        static const char *const notes[] = {"", "ritenuta d'aconto del 20%", "ritenuta d'aconto del 23% sul 50%",
                                            "ritenuta d'aconto del 23% sul 20%", "ritenuta d'aconto del 4%"};
        switch (choices.ritenuta) {
        case 1: rit = base * 20 / 100.0L; break;
        case 4: rit = base * 4 / 100.0L; break;
        default: {
            // 11.5 and 4.6 are four-decimal amounts: product and quotient each rounded.
            const Currency rate = Currency::fromRaw(choices.ritenuta == 2 ? 115000 : 46000);
            const std::optional<Currency> product = fixedPoint(base * rate.toLongDouble());
            if (!product) {
                ShowCalcError(kInvalidValue);
                break;
            }
            rit = Currency::fromRaw(RoundHalfEven(static_cast<long double>(product->raw()) / 100.0L)).toLongDouble();
            break;
        }
        }
        row(opSubtract, rit, false, true, QString::fromUtf8(notes[choices.ritenuta]));
    }

    m_accumulator = static_cast<double>(checked(inps + f + magg + iva - rit));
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

void DeskCalculator::Backspace()
{
    if (m_display.isEmpty())
        Beep();
    else
        writeDisplay(m_display.chopped(1));
}

void DeskCalculator::ClearEntry()
{
    writeDisplay(QString());
}

void DeskCalculator::ToggleSign()
{
    // On an empty display the sign comes first and the digits follow it.
    if (m_display.startsWith(QLatin1Char('-')))
        writeDisplay(m_display.mid(1));
    else
        writeDisplay(QLatin1Char('-') + m_display);
}

void DeskCalculator::Pi()
{
    writeDisplay(QStringLiteral("3,14159265358979323846264"));
}

void DeskCalculator::Phi()
{
    writeDisplay(QStringLiteral("1,61803398874989484820458"));
}

void DeskCalculator::Paste(const QString &clipboardText)
{
    // Every "." is a thousands separator; blanks and line ends around the number are dropped.
    QString text = clipboardText;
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
    ClearCalcMessage();
    switch (c.unicode()) {
    case '\b': Backspace(); break;
    case '\r':
    case '\n': Equals(); break;
    case '*': ProcessTapeOperation(opMultiply); break;
    case '+': ProcessTapeOperation(opAdd); break;
    case '-': ProcessTapeOperation(opSubtract); break;
    case '/': ProcessTapeOperation(opDivide); break;
    case ',':
    case '.': DecimalKey(); break;
    case '0': ZeroKey(); break;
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
        if (vatChoice >= 0 && vatChoice <= 2)
            ProcessTapeOperation(vatChoice == 0 ? opRemoveVat4 : vatChoice == 1 ? opRemoveVat10 : opRemoveVat22);
        return true;
    case QuickKey::PadPlus:
        if (vatChoice >= 0 && vatChoice <= 2)
            ProcessTapeOperation(vatChoice == 0 ? opAddVat4 : vatChoice == 1 ? opAddVat10 : opAddVat22);
        return true;
    case QuickKey::Pad0:
        if (!m_display.isEmpty())
            writeDisplay(m_display + QStringLiteral("000"));
        return true;
    case QuickKey::PadDecimal:
        Arrotonda();
        return true;
    }
    return false;
}
