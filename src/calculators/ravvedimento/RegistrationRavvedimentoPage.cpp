#include "calculators/ravvedimento/RegistrationRavvedimentoPage.h"
#include "calculators/ravvedimento/Ravvedimento.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "platform/MemoPrinter.h"
#include "platform/NullableDateEdit.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
} // namespace

RegistrationRavvedimentoPage::RegistrationRavvedimentoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegistrationRavvedimentoPage"));
    auto *v = new QVBoxLayout(this);

    cxGroupBox6 = named<QGroupBox>("cxGroupBox6", QStringLiteral("Tipo di registrazione"), this);
    auto *gk = new QVBoxLayout(cxGroupBox6);
    cbReg = named<QRadioButton>("cbReg", QStringLiteral("Registrazione del contratto di locazione"), cxGroupBox6);
    cxRadioButton5 = named<QRadioButton>("cxRadioButton5", QStringLiteral("Registrazione del contratto di comodato"), cxGroupBox6);
    cbProposta = named<QRadioButton>("cbProposta", QStringLiteral("Registrazione proposta d'acquisto o compromesso"), cxGroupBox6);
    cbYearReg = named<QRadioButton>("cbYearReg", QStringLiteral("Annualità successiva"), cxGroupBox6);
    cbProroga = named<QRadioButton>("cbProroga", QStringLiteral("Proroga (reg. normale)"), cxGroupBox6);
    cbRisol = named<QRadioButton>("cbRisol", QStringLiteral("Risoluzione anticipata del contratto"), cxGroupBox6);
    cbSubentro = named<QRadioButton>("cbSubentro", QStringLiteral("Cessione"), cxGroupBox6);
    for (QRadioButton *b : {cbReg, cxRadioButton5, cbProposta, cbYearReg, cbProroga, cbRisol, cbSubentro}) {
        gk->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &RegistrationRavvedimentoPage::cbRegClick);
    }
    cbReg->setChecked(true);

    cxGroupBox7 = named<QGroupBox>("cxGroupBox7", QStringLiteral("Date"), this);
    auto *gd = new QGridLayout(cxGroupBox7);
    cxLabel9 = named<QLabel>("cxLabel9", QStringLiteral("Data di stipula del contratto o decorrenza se è antecente"), cxGroupBox7);
    cxDateEdit3 = named<NullableDateEdit>("cxDateEdit3", cxGroupBox7);
    cxLabel11 = named<QLabel>("cxLabel11", QStringLiteral("Data prevista per il pagamento dell'imposta"), cxGroupBox7);
    cxDateEdit4 = named<NullableDateEdit>("cxDateEdit4", cxGroupBox7);
    gd->addWidget(cxLabel9, 0, 0);
    gd->addWidget(cxDateEdit3, 0, 1);
    gd->addWidget(cxLabel11, 1, 0);
    gd->addWidget(cxDateEdit4, 1, 1);

    cxGroupBox8 = named<QGroupBox>("cxGroupBox8", QStringLiteral("Importi"), this);
    auto *gi = new QGridLayout(cxGroupBox8);
    cxLabel12 = named<QLabel>("cxLabel12", QStringLiteral("Imposta dovuta"), cxGroupBox8);
    cxCurrencyEdit3 = named<CurrencyEdit>("cxCurrencyEdit3", cxGroupBox8);
    acSanzioni = named<QAction>("acSanzioni", QStringLiteral("Calcola"), this);
    cxButton43 = named<QPushButton>("cxButton43", acSanzioni->text(), cxGroupBox8);
    cxButton43->setDefault(true);
    cxCurrencyEdit5 = named<CurrencyEdit>("cxCurrencyEdit5", cxGroupBox8);
    cxCurrencyEdit5->setToolTip(QStringLiteral("Sanzione da pagare con il codice 671T del F23"));
    cxCurrencyEdit5->setReadOnly(true);
    cxCurrencyEdit6 = named<CurrencyEdit>("cxCurrencyEdit6", cxGroupBox8);
    cxCurrencyEdit6->setToolTip(QStringLiteral("Interessi da pagare con il codice 731T del F23"));
    cxCurrencyEdit6->setReadOnly(true);
    gi->addWidget(cxLabel12, 0, 0);
    gi->addWidget(cxCurrencyEdit3, 0, 1);
    gi->addWidget(cxButton43, 0, 2);
    gi->addWidget(new QLabel(QStringLiteral("Sanzione"), cxGroupBox8), 1, 0);
    gi->addWidget(cxCurrencyEdit5, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Interessi "), cxGroupBox8), 2, 0);
    gi->addWidget(cxCurrencyEdit6, 2, 1);
    gi->setColumnStretch(3, 1);

    cxGroupBox9 = named<QGroupBox>("cxGroupBox9", QStringLiteral("Elenco dei calcoli"), this);
    auto *gl = new QVBoxLayout(cxGroupBox9);
    cxMemo2 = named<QPlainTextEdit>("cxMemo2", cxGroupBox9);
    cxMemo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxMemo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Panel6 = named<QWidget>("Panel6", cxGroupBox9);
    auto *pl = new QHBoxLayout(Panel6);
    pl->setContentsMargins(0, 0, 0, 0);
    acPrintSanzioni = named<QAction>("acPrintSanzioni", QStringLiteral("Stampa elenco"), this);
    cxButton47 = named<QPushButton>("cxButton47", acPrintSanzioni->text(), Panel6);
    pl->addStretch(1);
    pl->addWidget(cxButton47);
    gl->addWidget(cxMemo2, 1);
    gl->addWidget(Panel6);
    cxGroupBox9->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(cxGroupBox6);
    auto *right = new QVBoxLayout;
    right->addWidget(cxGroupBox7);
    right->addWidget(cxGroupBox8);
    top->addLayout(right);
    v->addLayout(top);
    v->addWidget(cxGroupBox9, 1);

    connect(acSanzioni, &QAction::triggered, this, &RegistrationRavvedimentoPage::acSanzioniExecute);
    connect(acPrintSanzioni, &QAction::triggered, this, &RegistrationRavvedimentoPage::acPrintSanzioniExecute);
    connect(cxButton43, &QPushButton::clicked, acSanzioni, &QAction::trigger);
    connect(cxButton47, &QPushButton::clicked, acPrintSanzioni, &QAction::trigger);
    // Enter in an editor of the tab presses its default button.
    connect(cxDateEdit3, &NullableDateEdit::returnPressed, acSanzioni, &QAction::trigger);
    connect(cxDateEdit4, &NullableDateEdit::returnPressed, acSanzioni, &QAction::trigger);
    connect(cxCurrencyEdit3, &QLineEdit::returnPressed, acSanzioni, &QAction::trigger);
}

QRadioButton *RegistrationRavvedimentoPage::buttonFor(RegistrationKind kind) const
{
    switch (kind) {
    case RegistrationKind::Locazione: return cbReg;
    case RegistrationKind::Comodato: return cxRadioButton5;
    case RegistrationKind::Proposta: return cbProposta;
    case RegistrationKind::Annualita: return cbYearReg;
    case RegistrationKind::Proroga: return cbProroga;
    case RegistrationKind::Risoluzione: return cbRisol;
    case RegistrationKind::Cessione: return cbSubentro;
    }
    return cbReg;
}

RegistrationKind RegistrationRavvedimentoPage::checkedKind() const
{
    for (RegistrationKind k : {RegistrationKind::Comodato, RegistrationKind::Locazione, RegistrationKind::Annualita,
                               RegistrationKind::Proroga, RegistrationKind::Risoluzione, RegistrationKind::Proposta}) {
        if (buttonFor(k)->isChecked())
            return k;
    }
    return RegistrationKind::Cessione;
}

void RegistrationRavvedimentoPage::selectKind(RegistrationKind kind)
{
    buttonFor(kind)->setChecked(true);
    cbRegClick();
}

bool RegistrationRavvedimentoPage::selectKind(const QString &buttonName)
{
    for (QRadioButton *b : cxGroupBox6->findChildren<QRadioButton *>()) {
        if (!buttonName.isEmpty() && b->objectName() == buttonName) {
            b->setChecked(true);
            cbRegClick();
            return true;
        }
    }
    return false;
}

void RegistrationRavvedimentoPage::cbRegClick()
{
    const RegistrationKindSetup setup = SetupForKind(checkedKind());
    cxLabel9->setText(setup.dateLabel);
    if (setup.defaultTax)
        cxCurrencyEdit3->setValue(QVariant::fromValue(*setup.defaultTax));
    cxLabel12->setText(QStringLiteral("Imposta dovuta"));
}

void RegistrationRavvedimentoPage::acSanzioniExecute()
{
    try {
        // A value being typed is taken as leaving the editor would take it.
        if (cxDateEdit3->lineEdit()->hasFocus())
            cxDateEdit3->commit();
        if (cxDateEdit4->lineEdit()->hasFocus())
            cxDateEdit4->commit();
        if (cxCurrencyEdit3->hasFocus())
            cxCurrencyEdit3->commit();
        cxButton43->setFocus();

        RegistrationRavvedimentoInput in;
        in.kind = checkedKind();
        in.dateLabel = cxLabel9->text();
        in.deed = cxDateEdit3->date();
        in.payment = cxDateEdit4->date();
        if (!cxCurrencyEdit3->isNull())
            in.tax = cxCurrencyEdit3->value().value<Currency>();
        const RavvedimentoOutcome out = CalculateRegistrationRavvedimento(in);
        if (!out.error.isEmpty()) {
            ShowTaskMessage(out.error, mkErrore);
            return;
        }
        cxGroupBox9->show();
        cxMemo2->setPlainText(out.lines.join(QLatin1Char('\n')));
        // Nothing due leaves both results empty, so a hand-off reads no amounts.
        cxCurrencyEdit5->setValue(out.penalty ? QVariant::fromValue(*out.penalty) : QVariant());
        cxCurrencyEdit6->setValue(out.interest ? QVariant::fromValue(*out.interest) : QVariant());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void RegistrationRavvedimentoPage::acPrintSanzioniExecute()
{
    try {
        MemoPrinter(QStringLiteral("Sanzioni e interessi"), cxMemo2->toPlainText()).preview(window());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}
