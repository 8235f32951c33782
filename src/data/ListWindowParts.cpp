#include "data/ListWindowParts.h"
#include "core/Messages.h"
#include "data/ReferenceGridModel.h"
#include "data/ReferenceGridView.h"
#include "platform/TablePrinter.h"
#include <QGroupBox>
#include <QGuiApplication>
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

QToolButton *NewLargeButton(QGroupBox *group, const char *name, const QString &caption, const QString &iconName)
{
    auto *b = new QToolButton(group);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue(0x1f, 0x5f, 0x9f);
        if (iconName == QLatin1String("print")) {
            p.setPen(QPen(blue, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9.5, 3.5, 13, 9)); // paper in
            p.setBrush(QColor(0xc8, 0xd6, 0xe8));
            p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2); // body
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9.5, 18.5, 13, 10)); // paper out
            p.drawLine(QPointF(12, 22.5), QPointF(20, 22.5));
            p.drawLine(QPointF(12, 25.5), QPointF(18, 25.5));
        } else {
            p.setPen(QPen(blue, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 6), QPointF(16, 26));
            p.drawLine(QPointF(6, 16), QPointF(26, 16));
        }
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
    e->setMinimumWidth(300);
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

void PreviewReferenceList(ReferenceGridView *view, const QString &title, QPageSize::PageSizeId paper, QWidget *parent)
{
    // The new-item row is no record: hidden while the rows to print are taken.
    const bool newItemRow = view->gridModel()->hasNewItemRow() && view->gridModel()->rowCount() > 0;
    if (newItemRow)
        view->setRowHidden(0, true);
    TablePrinter printer(view);
    printer.settings().documentName = title;
    printer.settings().title = title;
    printer.settings().pageSize = QPageSize(paper);
    printer.settings().pageFooter = QStringLiteral("[Page # / Pages #]");
    const PrintJob job = printer.job();
    if (newItemRow)
        view->setRowHidden(0, false);
    printPreviewService().preview(job, parent);
}
