#pragma once
#include "core/Currency.h"
#include <QString>
#include <QStringList>
#include <optional>

// "A/1" .. "A/11", "B/1" .. "B/8", "C/1" .. "C/7", "D/1" .. "D/10", "E/1" .. "E/9".
QStringList CadastralCategoryList();

struct BuildingIncomeInput {
    QString category; // empty: none chosen
    Currency rendita; // cadastral income
    Currency annualRent;
    int days = 365; // days let in the year
};

struct BuildingIncomeResult {
    QString error;                  // validation failure: nothing computed
    QString warning;                // no rent: the income cannot be worked out, the value still is
    Currency cadastralValue;        // the cadastral figure prorated by the days
    std::optional<Currency> income; // the greater of the net rent and the figure above
};

BuildingIncomeResult ComputeBuildingIncome(const BuildingIncomeInput &in);
