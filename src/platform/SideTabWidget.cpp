#include "platform/SideTabWidget.h"
#include <QStyleOptionTab>
#include <QStylePainter>

SideTabBar::SideTabBar(QWidget *parent) : QTabBar(parent)
{
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
}

QSize SideTabBar::tabSizeHint(int index) const
{
    // Measured in bold, the font of the selected tab, so no caption is ever clipped.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        const QRect r = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, tabText(i).trimmed());
        width = qMax(width, r.width());
    }
    const QRect own = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, tabText(index).trimmed());
    return QSize(qMin(width + 28, 320), qMax(own.height() + 16, 32));
}

void SideTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        const QRect r = tabRect(i).adjusted(12, 0, -6, 0);
        QFont f = font();
        f.setBold(i == currentIndex());
        p.setFont(f);
        p.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, tabText(i).trimmed());
    }
}

SideTabWidget::SideTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new SideTabBar(this));
    setTabPosition(QTabWidget::West);
}
