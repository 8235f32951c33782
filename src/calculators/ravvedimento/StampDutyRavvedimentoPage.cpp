#include "calculators/ravvedimento/StampDutyRavvedimentoPage.h"
#include "calculators/ravvedimento/Ravvedimento.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "platform/MemoPrinter.h"
#include "platform/NullableDateEdit.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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

StampDutyRavvedimentoPage::StampDutyRavvedimentoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StampDutyRavvedimentoPage"));
    auto *v = new QVBoxLayout(this);

    cxGroupBox32 = named<QGroupBox>("cxGroupBox32", QStringLiteral("Date"), this);
    auto *gd = new QGridLayout(cxGroupBox32);
    cxLabel244 = named<QLabel>("cxLabel244", QStringLiteral("Data di stipula del contratto"), cxGroupBox32);
    cxDtStipula = named<NullableDateEdit>("cxDtStipula", cxGroupBox32);
    cxLabel245 = named<QLabel>("cxLabel245", QStringLiteral("Data timbratura bolli"), cxGroupBox32);
    cxDtBolli = named<NullableDateEdit>("cxDtBolli", cxGroupBox32);
    const QString bolliHint = QStringLiteral("Data in cui si intende pagare l'imposta dovuta più la sanzione e gli interessi");
    cxLabel245->setToolTip(bolliHint);
    cxDtBolli->setToolTip(bolliHint);
    gd->addWidget(cxLabel244, 0, 0);
    gd->addWidget(cxDtStipula, 0, 1);
    gd->addWidget(cxLabel245, 1, 0);
    gd->addWidget(cxDtBolli, 1, 1);
    gd->setColumnStretch(2, 1);

    cxGroupBox30 = named<QGroupBox>("cxGroupBox30", QStringLiteral("Importi"), this);
    auto *gi = new QGridLayout(cxGroupBox30);
    cxLabel118 = named<QLabel>("cxLabel118", QStringLiteral("Imposta di bollo dovuta "), cxGroupBox30);
    cxCuBolli = named<CurrencyEdit>("cxCuBolli", cxGroupBox30);
    cxButton171 = named<QPushButton>("cxButton171", QStringLiteral("Calcola"), cxGroupBox30);
    cxButton171->setDefault(true);
    cxSanzioniBolli = named<CurrencyEdit>("cxSanzioniBolli", cxGroupBox30);
    cxSanzioniBolli->setToolTip(QStringLiteral("Sanzione da pagare con il codice 671T del F23"));
    cxSanzioniBolli->setReadOnly(true);
    cxInteressiBolli = named<CurrencyEdit>("cxInteressiBolli", cxGroupBox30);
    cxInteressiBolli->setToolTip(QStringLiteral("Interessi da pagare con il codice 731T del F23"));
    cxInteressiBolli->setReadOnly(true);
    gi->addWidget(cxLabel118, 0, 0);
    gi->addWidget(cxCuBolli, 0, 1);
    gi->addWidget(cxButton171, 0, 2);
    gi->addWidget(new QLabel(QStringLiteral("Sanzione"), cxGroupBox30), 1, 0);
    gi->addWidget(cxSanzioniBolli, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Interessi "), cxGroupBox30), 2, 0);
    gi->addWidget(cxInteressiBolli, 2, 1);
    gi->setColumnStretch(3, 1);

    cxGroupBox31 = named<QGroupBox>("cxGroupBox31", QStringLiteral("Elenco dei calcoli"), this);
    auto *gl = new QVBoxLayout(cxGroupBox31);
    cxMeRavBolli = named<QPlainTextEdit>("cxMeRavBolli", cxGroupBox31);
    cxMeRavBolli->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxMeRavBolli->setLineWrapMode(QPlainTextEdit::NoWrap);
    Panel14 = named<QWidget>("Panel14", cxGroupBox31);
    auto *pl = new QHBoxLayout(Panel14);
    pl->setContentsMargins(0, 0, 0, 0);
    cxButton172 = named<QPushButton>("cxButton172", QStringLiteral("Stampa elenco"), Panel14);
    pl->addStretch(1);
    pl->addWidget(cxButton172);
    gl->addWidget(cxMeRavBolli, 1);
    gl->addWidget(Panel14);
    cxGroupBox31->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(cxGroupBox32);
    top->addWidget(cxGroupBox30);
    v->addLayout(top);
    v->addWidget(cxGroupBox31, 1);

    connect(cxButton171, &QPushButton::clicked, this, &StampDutyRavvedimentoPage::cxButton171Click);
    connect(cxButton172, &QPushButton::clicked, this, &StampDutyRavvedimentoPage::cxButton172Click);
    // Enter in an editor of the tab presses its default button.
    connect(cxDtStipula, &NullableDateEdit::returnPressed, cxButton171, &QPushButton::click);
    connect(cxDtBolli, &NullableDateEdit::returnPressed, cxButton171, &QPushButton::click);
    connect(cxCuBolli, &QLineEdit::returnPressed, cxButton171, &QPushButton::click);
}

void StampDutyRavvedimentoPage::cxButton171Click()
{
    try {
        // A value being typed is taken as leaving the editor would take it.
        if (cxDtStipula->lineEdit()->hasFocus())
            cxDtStipula->commit();
        if (cxDtBolli->lineEdit()->hasFocus())
            cxDtBolli->commit();
        if (cxCuBolli->hasFocus())
            cxCuBolli->commit();
        cxButton171->setFocus();

        StampDutyRavvedimentoInput in;
        in.deed = cxDtStipula->date();
        in.stamping = cxDtBolli->date();
        if (!cxCuBolli->isNull())
            in.tax = cxCuBolli->value().value<Currency>();
        const RavvedimentoOutcome out = CalculateStampDutyRavvedimento(in);
        if (!out.error.isEmpty()) {
            ShowTaskMessage(out.error, mkErrore);
            return;
        }
        cxGroupBox31->show();
        cxMeRavBolli->setPlainText(out.lines.join(QLatin1Char('\n')));
        cxSanzioniBolli->setValue(out.penalty ? QVariant::fromValue(*out.penalty) : QVariant());
        cxInteressiBolli->setValue(out.interest ? QVariant::fromValue(*out.interest) : QVariant());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// Prints this tab's own list.
void StampDutyRavvedimentoPage::cxButton172Click()
{
    try {
        MemoPrinter(QStringLiteral("Sanzioni e interessi"), cxMeRavBolli->toPlainText()).preview(window());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}
