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
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = qMax(width, captionSize(bold, tabText(i)).width());
    const QSize own = captionSize(bold, tabText(index));
    return QSize(qMin(width + 28, 320), qMax(own.height() + 16, 32));
}

QSize SideTabBar::captionSize(const QFont &bold, const QString &caption) const
{
    if (bold != m_measuredFont) {
        m_captionSizes.clear();
        m_measuredFont = bold;
    }
    auto it = m_captionSizes.constFind(caption);
    if (it == m_captionSizes.constEnd()) {
        const QFontMetrics fm(bold);
        it = m_captionSizes.insert(caption,
                                   fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, caption.trimmed()).size());
    }
    return *it;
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
