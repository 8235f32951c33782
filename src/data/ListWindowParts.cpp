#include "data/ListWindowParts.h"
#include "core/Messages.h"
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QTabWidget *NewRibbon(QWidget *parent, const QString &tabCaption, QBoxLayout **groups)
{
    auto *ribbon = new QTabWidget(parent);
    ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto *tab = new QWidget(ribbon);
    tab->setObjectName(QStringLiteral("dxRibbon1Tab1"));
    auto *h = new QHBoxLayout(tab);
    h->setContentsMargins(4, 4, 4, 4);
    h->addStretch(1);
    ribbon->addTab(tab, tabCaption);
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    *groups = h;
    return ribbon;
}

QGroupBox *NewRibbonGroup(QBoxLayout *groups, const QString &caption)
{
    auto *g = new QGroupBox(caption);
    g->setAlignment(Qt::AlignHCenter);
    auto *h = new QHBoxLayout(g);
    h->setContentsMargins(6, 2, 6, 2);
    groups->insertWidget(groups->count() - 1, g); // before the closing stretch
    return g;
}

QToolButton *NewLargeButton(QGroupBox *group, const char *name, const QString &caption, const QString &glyph)
{
    auto *b = new QToolButton(group);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        QFont f = b->font();
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(QColor(0x1f, 0x5f, 0x9f));
        p.drawText(icon.rect(), Qt::AlignCenter, glyph);
    }
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumSize(72, 52);
    group->layout()->addWidget(b);
    return b;
}

QLineEdit *NewSearchBox(QGroupBox *group, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(group);
    e->setObjectName(QLatin1String(name));
    e->setClearButtonEnabled(true);
    e->setMinimumWidth(220);
    if (!hint.isEmpty()) {
        e->setToolTip(hint);
        e->setPlaceholderText(hint);
    }
    group->layout()->addWidget(e);
    return e;
}

void ShowPlainMessage(QWidget *owner, const QString &text)
{
    MessageRequest r;
    r.title = QGuiApplication::applicationDisplayName();
    r.text = text;
    r.kind = mkInformazione;
    r.buttons = {QStringLiteral("OK")};
    messageService().show(owner, r);
}
