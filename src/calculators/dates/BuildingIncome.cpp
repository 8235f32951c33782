#include "calculators/dates/BuildingIncome.h"
#include "calculators/MoneyMath.h"
#include "core/Rounding.h"

QStringList CadastralCategoryList()
{
    QStringList list;
    const std::pair<char, int> groups[] = {{'A', 11}, {'B', 8}, {'C', 7}, {'D', 10}, {'E', 9}};
    for (const auto &[letter, count] : groups)
        for (int i = 1; i <= count; ++i)
            list << QStringLiteral("%1/%2").arg(QLatin1Char(letter)).arg(i);
    return list;
}

BuildingIncomeResult ComputeBuildingIncome(const BuildingIncomeInput &in)
{
    BuildingIncomeResult r;
    if (in.category.isEmpty()) {
        r.error = QStringLiteral("Selezionare la categoria catastale dell'immobile");
        return r;
    }
    if (in.rendita.isZero()) {
        r.error = QStringLiteral("Specificare la rendita catastale dell'immobile");
        return r;
    }
    const Currency value = CadastralValue(in.category, in.rendita);
    r.cadastralValue = MulDivHalfEven(value, in.days, 365);
    if (in.annualRent.isZero()) {
        r.warning = QStringLiteral("Non indicando il canone ANNUO pattuito per la locazione non può essere calcolato");
        return r;
    }
    const Currency rent = MulDivHalfEven(in.annualRent, in.days, 365);
    const Currency netRent = MulDivHalfEven(rent, 95, 100); // less the flat 5 %
    r.income = netRent > r.cadastralValue ? netRent : r.cadastralValue;
    return r;
}
