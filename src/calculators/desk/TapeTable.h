#pragma once
#include "calculators/desk/CalculatorTape.h"
#include "platform/MemTable.h"
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

// The paper tape of the desk calculator: an in-memory table with one row per step, the
// texts of its copies and the recalculation of the list after values were corrected.
class TapeTable : public CalculatorTape {
public:
    TapeTable();

    // Fields: valore, op, nota, mark (total row), valuta (currency row), iop (operation
    // code), modified (value changed by hand), role (what the row is to the recalculation).
    MemTable dxMemData1;

    // Where the list's warnings go (the calculator's status label).
    std::function<void(const QString &)> showWarning;

    void AppendTapeLine(int code, const QString &note, double value, bool total, bool currency) override;
    void ReplaceLastOperation(int code) override;
    void FlagLastAsCurrency() override;
    void SetLastRole(int role) override;

    // Text of a value: "€ 1.234,50" on a currency row, the general float text otherwise,
    // nothing for Null.
    static QString ValueText(const QVariant &value, bool currency);

    // "Copia valore": the current row's value as general float text; none when the table
    // has no rows or the value is Null.
    std::optional<QString> CurrentValueText() const;
    // "Copia elenco": the list as plain text (CR LF between rows) and as an HTML table.
    QString ListText() const;
    QString ListHtml() const;

    // "Ricalcola": recomputes the rows from the values as they stand now. Answers the last
    // running value; none when there was nothing to do (fewer than two rows) or the
    // recalculation stopped at a value it cannot compute (the message was shown).
    std::optional<double> Recalculate();
    // The last row's value; none on an empty tape.
    std::optional<double> LastValue() const;

    // "Cancella": every row gone.
    void Clear();

private:
    void beforePost(MemTable &t);
    // Sets these fields of the last row and posts it; nothing when the tape is empty.
    void updateLastRow(std::initializer_list<std::pair<QString, QVariant>> values);
    // Writes a value the recalculation computed into the current row.
    void writeValue(double value);
};
