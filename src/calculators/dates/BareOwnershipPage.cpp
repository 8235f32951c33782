#include "calculators/dates/BareOwnershipPage.h"
#include "calculators/dates/BareOwnership.h"
#include "calculators/dates/PageWidgets.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include <QAction>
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
} // namespace

BareOwnershipPage::BareOwnershipPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BareOwnershipPage"));
    acNuda = NewCalcAction(this, "acNuda", QStringLiteral("Calcola"));
    connect(acNuda, &QAction::triggered, this, &BareOwnershipPage::acNudaExecute);

    cxCurrencyEdit7 = newCurrency(this, "cxCurrencyEdit7");
    cxSpinEdit7 = NewSpinEdit(this, "cxSpinEdit7", QStringLiteral("anni"), 0, 999, 70);
    cxButton66 = NewActionButton(this, "cxButton66", acNuda);
    cxButton66->setDefault(true);
    cxCurrencyEdit8 = newCurrency(this, "cxCurrencyEdit8");
    cxCurrencyEdit9 = newCurrency(this, "cxCurrencyEdit9");
    cxGroupBox19 = new QGroupBox(QStringLiteral("Imposta di registro dell'usufrutto"), this);
    cxGroupBox19->setObjectName(QStringLiteral("cxGroupBox19"));
    cxCurrencyEdit10 = newCurrency(cxGroupBox19, "cxCurrencyEdit10");
    cxCurrencyEdit11 = newCurrency(cxGroupBox19, "cxCurrencyEdit11");

    auto *g = new QGridLayout;
    int row = 0;
    auto add = [&](const QString &caption, QWidget *w) {
        g->addWidget(NewCaption(this, caption, w), row, 0);
        g->addWidget(w, row++, 1);
    };
    add(QStringLiteral("Valore dell'immobile"), cxCurrencyEdit7);
    add(QStringLiteral("Anni compiuti dal usufruttuario"), cxSpinEdit7);
    g->addWidget(cxButton66, row++, 1);
    add(QStringLiteral("Valore della nuda proprietà"), cxCurrencyEdit8);
    add(QString::fromUtf8("Valore dell’usufrutto"), cxCurrencyEdit9);
    g->setColumnStretch(2, 1);

    auto *rg = new QGridLayout(cxGroupBox19);
    rg->addWidget(NewCaption(cxGroupBox19, QStringLiteral("Prima casa"), cxCurrencyEdit10), 0, 0);
    rg->addWidget(cxCurrencyEdit10, 0, 1);
    rg->addWidget(NewCaption(cxGroupBox19, QStringLiteral("Seconda casa"), cxCurrencyEdit11), 1, 0);
    rg->addWidget(cxCurrencyEdit11, 1, 1);
    rg->setColumnStretch(2, 1);

    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(cxGroupBox19);
    l->addStretch(1);
}

void BareOwnershipPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cxButton66->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BareOwnershipPage::acNudaExecute()
{
    cxCurrencyEdit7->commit();
    cxSpinEdit7->interpretText();
    const Currency value = cxCurrencyEdit7->isNull() ? Currency() : cxCurrencyEdit7->value().value<Currency>();
    const BareOwnershipResult r = ComputeBareOwnership({value, cxSpinEdit7->value()});
    if (!r.error.isEmpty()) {
        ShowTaskMessage(r.error, mkErrore);
        return;
    }
    cxCurrencyEdit9->setValue(QVariant::fromValue(r.usufruct));
    cxCurrencyEdit8->setValue(QVariant::fromValue(r.bareOwnership));
    cxCurrencyEdit10->setValue(QVariant::fromValue(r.registrationFirstHome));
    cxCurrencyEdit11->setValue(QVariant::fromValue(r.registrationSecondHome));
}
