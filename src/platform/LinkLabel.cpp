#include "platform/LinkLabel.h"
#include <QEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    // the link colour only while enabled: a disabled link keeps the greyed text of its group
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::WindowText, p.color(group, QPalette::Link));
    setPalette(p);
    updateCursor();
}

LinkLabel *LinkLabel::icon(const QPixmap &pixmap, QWidget *parent)
{
    auto *l = new LinkLabel(QString(), parent);
    l->setPixmap(pixmap);
    return l;
}

void LinkLabel::updateCursor()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void LinkLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        updateCursor();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}
