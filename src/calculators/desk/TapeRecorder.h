#pragma once
#include "calculators/desk/CalculatorTape.h"
#include <QList>

// A tape kept in memory only: the rows as the tape table would hold them.
class TapeRecorder : public CalculatorTape {
public:
    struct Row {
        double valore = 0;
        QString op;   // " " + operation text
        QString nota;
        bool mark = false;   // total row
        bool valuta = false; // currency row
        int iop = 0;
        int role = trPlain;
    };

    void AppendTapeLine(int code, const QString &note, double value, bool total, bool currency) override;
    void ReplaceLastOperation(int code) override;
    void FlagLastAsCurrency() override;
    void SetLastRole(int role) override;

    QList<Row> rows;
};
