#include "ui/TFormDelAll.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString TFormDelAll::MessageText(const QString &fileToDelete)
{
    QString text = QStringLiteral("Il sistema riporta che il file condiviso \"%s\" non è più utilizzato da nessuna "
                                  "applicazione. Se siete sicuri che il file non viene pù utilizzato potete procedere "
                                  "con la sua cancellazione.%sProcedere con la cancellazione?");
    int at = int(text.indexOf(QLatin1String("%s")));
    text.replace(at, 2, fileToDelete);
    at = int(text.indexOf(QLatin1String("%s"), at + fileToDelete.size()));
    text.replace(at, 2, QStringLiteral("\n\n"));
    return text;
}

TFormDelAll::TFormDelAll(const QString &fileToDelete, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDelAll"));
    setWindowTitle(QStringLiteral("Conferma cancellazione"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setFixedSize(32, 32);
    Label1 = new QLabel(MessageText(fileToDelete), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);

    Button1 = new QPushButton(QStringLiteral("&Sì"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Sì &tutti"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("&No"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(YesToAll); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(No); });

    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(Label1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    Button1->setDefault(true);
    Button1->setFocus();
}

int ConfirmSharedDelete(QWidget *parent, const QString &path)
{
    TFormDelAll dlg(path, parent);
    switch (dlg.exec()) {
    case TFormDelAll::YesToAll:
        return 1;
    case TFormDelAll::Yes:
        return 0;
    default:
        return 2; // "&No", Esc, closing
    }
}
