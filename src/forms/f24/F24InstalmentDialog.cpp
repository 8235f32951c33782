#include "forms/f24/F24InstalmentDialog.h"
#include "forms/f24/F24Sections.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

F24InstalmentDialog::F24InstalmentDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("JSDialog3"));
    setWindowTitle(QStringLiteral("Rata d'acconto"));
    auto *v = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Specificare quale rata d'acconto dovete pagare sull'abitazione principale "
                                           "e relative pertinenze."),
                            this);
    text->setWordWrap(true);
    v->addWidget(text);
    rbUnica =
        new QRadioButton(QStringLiteral("Unica rata d'acconto su 2 totali (una di acconto e una di saldo)"), this);
    rbPrima = new QRadioButton(QStringLiteral("1° rata d'acconto su 3 totali (2 di acconto e 1 di saldo)"), this);
    rbSeconda = new QRadioButton(QStringLiteral("2° rata d'acconto su 3 totali (2 di acconto e 1 di saldo)"), this);
    rbUnica->setObjectName(QStringLiteral("rb202"));
    rbPrima->setObjectName(QStringLiteral("rb200"));
    rbSeconda->setObjectName(QStringLiteral("rb201"));
    for (QRadioButton *b : {rbUnica, rbPrima, rbSeconda})
        v->addWidget(b);
    rbUnica->setChecked(true);

    auto *buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setDefault(true);
    btnAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    btnAnnulla->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAnnulla);
    v->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

int F24InstalmentDialog::choice() const
{
    if (rbPrima->isChecked())
        return kFirstOfThree;
    if (rbSeconda->isChecked())
        return kSecondOfThree;
    return kSingleOfTwo;
}

std::optional<int> AskAdvanceInstalment(QWidget *parent)
{
    F24InstalmentDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
