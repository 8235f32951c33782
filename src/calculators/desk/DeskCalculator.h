#pragma once
#include "calculators/desk/CalculatorTape.h"
#include <QChar>
#include <QString>
#include <functional>
#include <optional>

// Parses a number as the display holds it: optional sign, digits with an optional ","
// and an optional exponent ("1E15", "1,5E-5", ",5", "12,"). Thousands separators are not
// accepted. A value outside the double range is not a number.
std::optional<double> ParseDisplayNumber(const QString &text);

// The adding-machine desk calculator without its widgets: the display text, the status
// message and the computation state. Every step is written to the tape.
class DeskCalculator {
public:
    enum class MessageKind { None, Error, Warning };

    // The Ctrl quick keys of the numeric pad.
    enum class QuickKey { PadMultiply, PadMinus, PadPlus, Pad0, PadDecimal };

    // Indexes of the fee-breakdown lists ("Rit. d'acconto", "Previdenza", "IVA").
    struct FeeChoices {
        int ritenuta = 1;
        int previdenza = 1;
        int iva = 3;
    };

    explicit DeskCalculator(CalculatorTape &tape);

    CalculatorTape &tape() { return m_tape; }

    // Called whenever the status message changes, also when another page reports through
    // the calculator, so that the label never shows a stale text.
    std::function<void()> messageChanged;

    const QString &display() const { return m_display; }
    const QString &message() const { return m_message; }
    MessageKind messageKind() const { return m_messageKind; }

    std::optional<double> accumulator() const { return m_accumulator; }
    std::optional<double> operand() const { return m_operand; }
    std::optional<int> pendingOperation() const { return m_pending; }
    bool entryPending() const { return m_entryPending; }

    void ClearCalculator();
    void ShowResult(long double value);
    bool ReadOperand();
    long double ComputeBinary(int code, long double operand, long double accumulator);
    // Answers false when the display could not be read (nothing was done).
    bool ProcessTapeOperation(int code);
    void AppendDigits(const QString &text);
    void ToggleSign();
    void ShowCalcError(const QString &text);
    void ShowCalcWarning(const QString &text);
    void ClearCalcMessage();

    void ZeroKey();
    void DecimalKey();
    void Backspace();  // "Indietro"
    void ClearEntry(); // "CE"
    void Pi();
    void Phi();
    void Paste(const QString &clipboardText); // "Incolla"
    void Equals();
    void Arrotonda();
    void Applica(const FeeChoices &choices);

    // A typed character (Backspace '\b', Enter '\r' included).
    void KeyPress(QChar c);
    // A Ctrl quick key; vatChoice is the quick-key VAT rate chosen (0 "4 %", 1 "10 %",
    // 2 "22 %", -1 none). Answers whether the key was one of them.
    bool QuickKeyDown(QuickKey key, bool shift, int vatChoice);

    // The tape was emptied: no operand and no computation are left.
    void ForgetAll();

    // "Ricalcola" rewrote the tape: the display shows the running value and the calculator
    // goes on from the tape as it stands now (the kept operand, the last row's value and the
    // computation in progress follow it).
    void ResumeFromTape(double running, std::optional<double> lastRowValue);

private:
    void setMessage(const QString &text, MessageKind kind);
    void writeDisplay(const QString &text);
    void row(int code, long double value, bool total, bool currency, const QString &note = {});
    void entryRow(int code, bool currency = false);
    void closePending(int callerCode, bool currency);
    void closeComputation();
    void startRow(int code, bool fresh, bool currency = false);
    long double checked(long double value);
    long double fixedStep(const std::optional<long double> &value);

    CalculatorTape &m_tape;
    QString m_display;
    QString m_message;
    MessageKind m_messageKind = MessageKind::None;

    std::optional<double> m_accumulator;
    std::optional<double> m_operand;
    std::optional<int> m_pending;
    bool m_entryPending = false;
    // "Arrotonda" during a computation: the rounded value, already on the tape's last
    // row, is the entry the next operation takes.
    bool m_roundedEntry = false;
    // The value of the last row written, to tell whether an operand is on the tape already.
    std::optional<double> m_lastRowValue;
};
