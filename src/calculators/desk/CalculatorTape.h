#pragma once
#include <QString>

// Operation codes of the adding machine. Each tape row keeps the code of the
// operation it shows, so the list can be recomputed later.
enum CalcOperation : int {
    opNone = 0,
    opResult = 1,
    opAdd = 2,
    opMultiply = 3,
    opSubtract = 4,
    opDivide = 5,
    opPercent = 6,
    opAddVat22 = 7,
    opRemoveVat22 = 8,
    opAddVat10 = 9,
    opRemoveVat10 = 10,
    opAddVat4 = 11,
    opRemoveVat4 = 12,
    opVat4 = 13,
    opVat10 = 14,
    opVat22 = 15,
    opExp = 16,
    opSquare = 17,
    opCube = 18,
    opPower = 19,
    opSqrt = 20,
    opReciprocal = 21,
    opLog = 22,
    opLn = 23,
    opSin = 24,
    opCos = 25,
    opTan = 26,
    opATan = 27,
};

// The text a tape row shows for an operation code ("" for codes without one).
QString OperationText(int code);

// Where the calculator writes its steps: one row per step, the paper tape.
class CalculatorTape {
public:
    virtual ~CalculatorTape() = default;
    // Appends a row: value, " " + OperationText(code), note, total and currency marks.
    virtual void AppendTapeLine(int code, const QString &note, double value, bool total, bool currency) = 0;
    // Gives the last row another operation (nothing when the tape is empty).
    virtual void ReplaceLastOperation(int code) = 0;
    // Shows the last row's value as euros (nothing when the tape is empty).
    virtual void FlagLastAsCurrency() = 0;
};
