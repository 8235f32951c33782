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

// What a row is to the recalculation of the tape, beyond its operation code. The keys
// know it when they write the row; the list does not show it.
enum TapeRole : int {
    trPlain = 0,
    trStart = 1, // the row opens a computation: its value is the first operand
    trNote = 2,  // a rounding row no operation has taken: a note only
    // Fee breakdown items, recomputed from the amount of the breakdown.
    trFeeInps = 11,        // the INPS contribution ("Previdenza" 1, 4, 5)
    trFeeSurcharge = 10,   // + the "Previdenza" choice (2 to 5): 12 to 15
    trFeeVat = 20,         // + the "IVA" choice (1 to 3): 21 to 23
    trFeeWithholding = 30, // + the "Rit. d'acconto" choice (1 to 4): 31 to 34
};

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
    // Gives the last row its role for the recalculation (nothing when the tape is empty).
    virtual void SetLastRole(int role) = 0;
};
