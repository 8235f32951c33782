#pragma once
#include "app/TFormPluvexMain.h"
#include "calculators/istat/IstatPage.h"
#include "core/Currency.h"
#include "core/NumberEdit.h"
#include "data/SqlTable.h"
#include "data/Tdmi.h"
#include <QDate>
#include <QToolButton>
#include <gtest/gtest.h>

// An ISTAT revaluation ready to compute: the index table (opened by "Calcoli immobiliari")
// gets January 2024 at +1.2 %, and the ISTAT page a rent of 1000 on that month.
// Call through ASSERT_NO_FATAL_FAILURE.
inline void PrepareIstatRevaluationOf1000(TFormPluvexMain &w)
{
    w.dxNavBar1Item2->click(); // "Calcoli immobiliari" opens the index table
    ASSERT_TRUE(dmi->isOpen());
    dmi->tblIstat->append();
    dmi->tblIstat->setValue("data", QDate(2024, 1, 1));
    dmi->tblIstat->setValue("variazione", 1.2);
    dmi->tblIstat->post();
    IstatPage *istat = w.pageIstat();
    istat->reloadMonths();
    istat->cxIndiceIstat->setValue(QDate(2024, 1, 1));
    istat->cxIstatCanone->setValue(QVariant::fromValue(Currency::fromInt(1000)));
}
