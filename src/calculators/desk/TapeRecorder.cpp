/*
 * Collects calculator lines in a plain list: appending adds a row with role trPlain, and the other
 * calls amend only the last row, doing nothing while the list is empty.
 */
#include "calculators/desk/TapeRecorder.h"

void TapeRecorder::AppendTapeLine(int code, const QString &note, double value, bool total, bool currency)
{
    rows.append(Row{value, QLatin1Char(' ') + OperationText(code), note, total, currency, code, trPlain});
}

void TapeRecorder::ReplaceLastOperation(int code)
{
    if (rows.isEmpty())
        return;
    rows.last().op = QLatin1Char(' ') + OperationText(code);
    rows.last().iop = code;
}

void TapeRecorder::FlagLastAsCurrency()
{
    if (!rows.isEmpty())
        rows.last().valuta = true;
}

void TapeRecorder::SetLastRole(int role)
{
    if (!rows.isEmpty())
        rows.last().role = role;
}
