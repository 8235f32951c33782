/*
 * Lets a test write a whole computation as one string and replays it on a calculator from left to
 * right. Each token is looked up first among the operation codes, then among the special key
 * names, and whatever is left is typed character by character. The function keeps no state of the
 * calculation, so a later call continues where the last one stopped.
 */
#pragma once
#include "calculators/desk/DeskCalculator.h"
#include <QHash>
#include <QString>

// Drives the calculator through a sequence of keys written as blank-separated tokens:
// numbers are typed digit by digit, "+ - * /" are typed, "=" is Enter, the other
// tokens name keys ("%", "+IVA22", "Sqrt", "Arr", "Applica", "C", "CE", "BS", "+/-").
// "Applica" applies the given fee choices.
inline void PressDeskKeys(DeskCalculator &calc, const DeskCalculator::FeeChoices &fees, const QString &sequence)
{
    // Built once, on the first call. The signs + - * / are absent because they go through KeyPress
    // like digits.
    static const QHash<QString, int> ops = {{"%", opPercent},
                                            {"+IVA22", opAddVat22},
                                            {"-IVA22", opRemoveVat22},
                                            {"+IVA10", opAddVat10},
                                            {"-IVA10", opRemoveVat10},
                                            {"+IVA4", opAddVat4},
                                            {"-IVA4", opRemoveVat4},
                                            {"IVA4", opVat4},
                                            {"IVA10", opVat10},
                                            {"IVA22", opVat22},
                                            {"Exp", opExp},
                                            {"x2", opSquare},
                                            {"x3", opCube},
                                            {"x^y", opPower},
                                            {"Sqrt", opSqrt},
                                            {"1/x", opReciprocal},
                                            {"Log", opLog},
                                            {"Ln", opLn}};
    for (const QString &t : sequence.split(' ', Qt::SkipEmptyParts)) {
        // Whole tokens are matched before any typing, or "+IVA22" would start with a plain "+". An
        // unknown name is typed letter by letter. A negative number is written "3 +/-", since "-3"
        // would press the minus key first.
        if (ops.contains(t))
            calc.ProcessTapeOperation(ops.value(t));
        else if (t == "=")
            calc.KeyPress('\r');
        else if (t == "Arr")
            calc.Arrotonda();
        else if (t == "Applica")
            calc.Applica(fees);
        else if (t == "C")
            calc.ClearCalculator();
        else if (t == "CE")
            calc.ClearEntry();
        else if (t == "BS")
            calc.KeyPress('\b');
        else if (t == "+/-")
            calc.ToggleSign();
        else
            for (QChar c : t)
                calc.KeyPress(c);
    }
}
