#pragma once
#include "core/Currency.h"
#include <QString>
#include <array>

// One row of the usufruct table: the highest age of the band and the share of the
// full value, in per cent, that the usufruct is worth.
struct CoefNudaRow {
    int anni;
    double coef;
};

// The table in its stored order (ages ascending).
extern const std::array<CoefNudaRow, 18> dxCoefNuda;

// Coefficient of the first band whose highest age is not below the age; older
// than every band keeps the last one.
double UsufructCoefficient(int age);

struct BareOwnershipInput {
    Currency value; // full value of the property
    int age = 70;   // completed years of the usufructuary
};

struct BareOwnershipResult {
    QString error;
    double coef = 0;
    Currency usufruct;
    Currency bareOwnership;
    Currency registrationFirstHome;  // 3 % of the usufruct
    Currency registrationSecondHome; // 7 % of the usufruct
};

BareOwnershipResult ComputeBareOwnership(const BareOwnershipInput &in);
