#include "calculators/dates/PageWidgets.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace datepages {

QSpinBox *NewSpinEdit(QWidget *parent, const char *name, const QString &unit, int minimum, int maximum, int value,
                      bool buttons)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setSuffix(QLatin1Char(' ') + unit);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s->setGroupSeparatorShown(false);
    if (!buttons)
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

QAction *NewCalcAction(QWidget *owner, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setProperty("category", QStringLiteral("calcoli"));
    return a;
}

QPushButton *NewActionButton(QWidget *parent, const char *name, QAction *action)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setObjectName(QLatin1String(name));
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    return b;
}

QLabel *NewCaption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace datepages
