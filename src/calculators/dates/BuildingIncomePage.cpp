#include "calculators/dates/BuildingIncomePage.h"
#include "calculators/dates/BuildingIncome.h"
#include "calculators/dates/PageWidgets.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace datepages;

namespace {
CurrencyEdit *newCurrency(QWidget *parent, const char *name)
{
    auto *e = new CurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QGroupBox *newGroup(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

Currency amountOf(const CurrencyEdit *e) { return e->isNull() ? Currency() : e->value().value<Currency>(); }
} // namespace

BuildingIncomePage::BuildingIncomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BuildingIncomePage"));
    acMinimum = NewCalcAction(this, "acMinimum", QStringLiteral("Calcola"));
    connect(acMinimum, &QAction::triggered, this, &BuildingIncomePage::acMinimumExecute);

    cxGroupBox13 = newGroup(this, "cxGroupBox13", QStringLiteral("Immobile"));
    cxcateg = new QComboBox(cxGroupBox13);
    cxcateg->setObjectName(QStringLiteral("cxcateg"));
    cxcateg->addItems(CadastralCategoryList());
    cxcateg->setCurrentIndex(-1);
    cxcateg->setMaxVisibleItems(15);
    cxrendita = newCurrency(cxGroupBox13, "cxrendita");
    auto *g13 = new QGridLayout(cxGroupBox13);
    g13->addWidget(NewCaption(cxGroupBox13, QStringLiteral("Categoria catastale"), cxcateg), 0, 0);
    g13->addWidget(cxcateg, 0, 1);
    g13->addWidget(NewCaption(cxGroupBox13, QStringLiteral("Rendita catastale"), cxrendita), 1, 0);
    g13->addWidget(cxrendita, 1, 1);
    g13->setColumnStretch(2, 1);

    cxGroupBox14 = newGroup(this, "cxGroupBox14", QStringLiteral("Locazione"));
    cxcanoneannuo = newCurrency(cxGroupBox14, "cxcanoneannuo");
    cxgg = NewSpinEdit(cxGroupBox14, "cxgg", QStringLiteral("gg"), 0, 366, 365);
    auto *g14 = new QGridLayout(cxGroupBox14);
    g14->addWidget(NewCaption(cxGroupBox14, QStringLiteral("Importo del canone annuo"), cxcanoneannuo), 0, 0);
    g14->addWidget(cxcanoneannuo, 0, 1);
    g14->addWidget(NewCaption(cxGroupBox14, QStringLiteral("Giorni locati"), cxgg), 1, 0);
    g14->addWidget(cxgg, 1, 1);
    g14->setColumnStretch(2, 1);

    cxGroupBox15 = newGroup(this, "cxGroupBox15", QString());
    cxButton60 = NewActionButton(cxGroupBox15, "cxButton60", acMinimum);
    cxButton60->setDefault(true);
    cxminimum = newCurrency(cxGroupBox15, "cxminimum");
    vaCat = newCurrency(cxGroupBox15, "vaCat");
    auto *g15 = new QGridLayout(cxGroupBox15);
    g15->addWidget(cxButton60, 0, 1);
    g15->addWidget(NewCaption(cxGroupBox15, QStringLiteral("Reddito da dichiarare"), cxminimum), 1, 0);
    g15->addWidget(cxminimum, 1, 1);
    g15->addWidget(NewCaption(cxGroupBox15, QStringLiteral("Valore catastale immobile"), vaCat), 2, 0);
    g15->addWidget(vaCat, 2, 1);
    g15->setColumnStretch(2, 1);

    auto *l = new QVBoxLayout(this);
    for (QGroupBox *g : {cxGroupBox13, cxGroupBox14, cxGroupBox15})
        l->addWidget(g);
    l->addStretch(1);
}

void BuildingIncomePage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cxButton60->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BuildingIncomePage::acMinimumExecute()
{
    cxrendita->commit();
    cxcanoneannuo->commit();
    cxgg->interpretText();
    const BuildingIncomeResult r =
        ComputeBuildingIncome({cxcateg->currentText(), amountOf(cxrendita), amountOf(cxcanoneannuo), cxgg->value()});
    if (!r.error.isEmpty()) {
        ShowTaskMessage(r.error, mkErrore);
        return;
    }
    if (!r.warning.isEmpty()) {
        ShowTaskMessage(r.warning, mkAttenzione);
        cxminimum->clearValue();
    } else {
        cxminimum->setValue(QVariant::fromValue(*r.income));
    }
    vaCat->setValue(QVariant::fromValue(r.cadastralValue));
}
