#pragma once
#include "calculators/desk/CalculatorTape.h"
#include <QList>

// A tape kept in a list: the rows as the tape table would hold them, for the tests of
// the calculator's steps.
class TapeRecorder : public CalculatorTape {
public:
    struct Row {
        double valore = 0;
        QString op; // " " + operation text
        QString nota;
        bool mark = false;   // total row
        bool valuta = false; // currency row
        int iop = 0;
        int role = trPlain;
    };

    void AppendTapeLine(int code, const QString &note, double value, bool total, bool currency) override
    {
        rows.append(Row{value, QLatin1Char(' ') + OperationText(code), note, total, currency, code, trPlain});
    }
    void ReplaceLastOperation(int code) override
    {
        if (rows.isEmpty())
            return;
        rows.last().op = QLatin1Char(' ') + OperationText(code);
        rows.last().iop = code;
    }
    void FlagLastAsCurrency() override
    {
        if (!rows.isEmpty())
            rows.last().valuta = true;
    }
    void SetLastRole(int role) override
    {
        if (!rows.isEmpty())
            rows.last().role = role;
    }

    QList<Row> rows;
};
