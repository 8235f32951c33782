#include "calculators/interest/InterestPage.h"
#include "calculators/interest/InterestCalculator.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "platform/MemoPrinter.h"
#include "platform/NullableDateEdit.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

namespace {
template <class W, class... Args>
W *named(const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QSpinBox *percentSpin(const char *name, int value, QWidget *parent)
{
    auto *s = named<QSpinBox>(name, parent);
    s->setRange(0, 100);
    s->setSuffix(QStringLiteral(" %"));
    s->setValue(value);
    return s;
}

// A value being typed is taken as leaving the editor would take it.
void commitIfEditing(NumberEdit *e)
{
    if (e->hasFocus())
        e->commit();
}
void commitIfEditing(NullableDateEdit *e)
{
    if (e->lineEdit()->hasFocus())
        e->commit();
}
} // namespace

InterestPage::InterestPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterestPage"));
    auto *v = new QVBoxLayout(this);

    cxGroupBox2 = named<QGroupBox>("cxGroupBox2", QStringLiteral("Tipo di interessi da calcolare"), this);
    auto *g = new QGridLayout(cxGroupBox2);
    cxRadioButton1 = named<QRadioButton>("cxRadioButton1", QStringLiteral("Interessi legali semplici"), cxGroupBox2);
    cxRadioButton6 = named<QRadioButton>("cxRadioButton6", QStringLiteral("Interessi legali capitalizzati al"), cxGroupBox2);
    cxComboBox5 = named<QComboBox>("cxComboBox5", cxGroupBox2);
    cxComboBox5->addItems({QStringLiteral("Trimestre"), QStringLiteral("Semestre"), QStringLiteral("Anno")});
    cxComboBox5->setCurrentIndex(2);
    cxRadioButton7 = named<QRadioButton>("cxRadioButton7", QStringLiteral("Interessi legali + tasso fisso del"), cxGroupBox2);
    cxSpinEdit10 = percentSpin("cxSpinEdit10", 3, cxGroupBox2);
    cxRadioButton2 = named<QRadioButton>("cxRadioButton2", QStringLiteral("Interessi fissi del "), cxGroupBox2);
    cxSpinEdit1 = percentSpin("cxSpinEdit1", 6, cxGroupBox2);
    cxRadioButton8 = named<QRadioButton>("cxRadioButton8", QStringLiteral("Interessi di mora BCE"), cxGroupBox2);
    cxRadioButton9 = named<QRadioButton>("cxRadioButton9", QStringLiteral("Interessi di mora BCE + tasso fisso del"), cxGroupBox2);
    cxSpinEdit11 = percentSpin("cxSpinEdit11", 8, cxGroupBox2);
    cxRadioButton1->setChecked(true);
    g->addWidget(cxRadioButton1, 0, 0);
    g->addWidget(cxRadioButton6, 1, 0);
    g->addWidget(cxComboBox5, 1, 1);
    g->addWidget(cxRadioButton7, 2, 0);
    g->addWidget(cxSpinEdit10, 2, 1);
    g->addWidget(cxRadioButton2, 3, 0);
    g->addWidget(cxSpinEdit1, 3, 1);
    g->addWidget(cxRadioButton8, 4, 0);
    g->addWidget(cxRadioButton9, 5, 0);
    g->addWidget(cxSpinEdit11, 5, 1);
    g->setColumnStretch(2, 1);

    cxGroupBox3 = named<QGroupBox>("cxGroupBox3", QStringLiteral("Date"), this);
    auto *gd = new QGridLayout(cxGroupBox3);
    cxDateEdit1 = named<NullableDateEdit>("cxDateEdit1", cxGroupBox3);
    cxDateEdit2 = named<NullableDateEdit>("cxDateEdit2", cxGroupBox3);
    gd->addWidget(new QLabel(QStringLiteral("Iniziale"), cxGroupBox3), 0, 0);
    gd->addWidget(cxDateEdit1, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Finale"), cxGroupBox3), 1, 0);
    gd->addWidget(cxDateEdit2, 1, 1);
    gd->setColumnStretch(2, 1);

    cxGroupBox4 = named<QGroupBox>("cxGroupBox4", QStringLiteral("Importi"), this);
    auto *gi = new QGridLayout(cxGroupBox4);
    cxCurrencyEdit1 = named<CurrencyEdit>("cxCurrencyEdit1", cxGroupBox4);
    cxCurrencyEdit2 = named<CurrencyEdit>("cxCurrencyEdit2", cxGroupBox4);
    cxCurrencyEdit4 = named<CurrencyEdit>("cxCurrencyEdit4", cxGroupBox4);
    cxCurrencyEdit2->setReadOnly(true);
    cxCurrencyEdit4->setReadOnly(true);
    acInteressi = named<QAction>("acInteressi", QStringLiteral("Calcola"), this);
    cxButton42 = named<QPushButton>("cxButton42", acInteressi->text(), cxGroupBox4);
    cxButton42->setDefault(true);
    gi->addWidget(new QLabel(QStringLiteral("Capitale versato"), cxGroupBox4), 0, 0);
    gi->addWidget(cxCurrencyEdit1, 0, 1);
    gi->addWidget(cxButton42, 0, 2);
    gi->addWidget(new QLabel(QStringLiteral("Interessi accumulati"), cxGroupBox4), 1, 0);
    gi->addWidget(cxCurrencyEdit2, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Capitale rivalutato"), cxGroupBox4), 2, 0);
    gi->addWidget(cxCurrencyEdit4, 2, 1);
    gi->setColumnStretch(3, 1);

    cxGroupBox5 = named<QGroupBox>("cxGroupBox5", QStringLiteral("Elenco dei calcoli"), this);
    auto *gl = new QVBoxLayout(cxGroupBox5);
    cxMemo1 = named<QPlainTextEdit>("cxMemo1", cxGroupBox5);
    cxMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Panel4 = named<QWidget>("Panel4", cxGroupBox5);
    auto *pl = new QHBoxLayout(Panel4);
    pl->setContentsMargins(0, 0, 0, 0);
    acPrintInteressi = named<QAction>("acPrintInteressi", QStringLiteral("Stampa"), this);
    cxButton44 = named<QPushButton>("cxButton44", acPrintInteressi->text(), Panel4);
    pl->addStretch(1);
    pl->addWidget(cxButton44);
    gl->addWidget(cxMemo1, 1);
    gl->addWidget(Panel4);
    cxGroupBox5->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(cxGroupBox2);
    auto *right = new QVBoxLayout;
    right->addWidget(cxGroupBox3);
    right->addWidget(cxGroupBox4);
    top->addLayout(right);
    v->addLayout(top);
    v->addWidget(cxGroupBox5, 1);
    v->addStretch(0);

    connect(acInteressi, &QAction::triggered, this, &InterestPage::acInteressiExecute);
    connect(acPrintInteressi, &QAction::triggered, this, &InterestPage::acPrintInteressiExecute);
    connect(cxButton42, &QPushButton::clicked, acInteressi, &QAction::trigger);
    connect(cxButton44, &QPushButton::clicked, acPrintInteressi, &QAction::trigger);
    // Enter in an editor of the tab presses its default button.
    connect(cxDateEdit1, &NullableDateEdit::returnPressed, acInteressi, &QAction::trigger);
    connect(cxDateEdit2, &NullableDateEdit::returnPressed, acInteressi, &QAction::trigger);
    connect(cxCurrencyEdit1, &QLineEdit::returnPressed, acInteressi, &QAction::trigger);
}

InterestInput InterestPage::input() const
{
    InterestInput in;
    if (cxRadioButton6->isChecked())
        in.mode = InterestMode::Compound;
    else if (cxRadioButton7->isChecked())
        in.mode = InterestMode::LegalPlusPoints;
    else if (cxRadioButton2->isChecked())
        in.mode = InterestMode::Fixed;
    else if (cxRadioButton8->isChecked())
        in.mode = InterestMode::Ecb;
    else if (cxRadioButton9->isChecked())
        in.mode = InterestMode::EcbPlusPoints;
    in.start = cxDateEdit1->date();
    in.end = cxDateEdit2->date();
    if (!cxCurrencyEdit1->isNull())
        in.capital = cxCurrencyEdit1->value().value<Currency>();
    in.compoundMonths = CompoundMonthsFor(cxComboBox5->currentText());
    in.legalPoints = cxSpinEdit10->value();
    in.fixedRate = cxSpinEdit1->value();
    in.ecbPoints = cxSpinEdit11->value();
    return in;
}

void InterestPage::acInteressiExecute()
{
    try {
        commitIfEditing(cxDateEdit1);
        commitIfEditing(cxDateEdit2);
        commitIfEditing(cxCurrencyEdit1);
        cxButton42->setFocus();
        const InterestOutcome out = CalculateInterest(input());
        if (!out.error.isEmpty()) {
            ShowTaskMessage(out.error, mkErrore);
            return;
        }
        cxMemo1->setPlainText(out.lines.join(QLatin1Char('\n')));
        cxCurrencyEdit2->setValue(QVariant::fromValue(out.interest));
        cxCurrencyEdit4->setValue(QVariant::fromValue(out.revalued));
        cxGroupBox5->show();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void InterestPage::acPrintInteressiExecute()
{
    try {
        MemoPrinter(QStringLiteral("Interessi"), cxMemo1->toPlainText()).preview(window());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}
