#include "platform/GridDelegate.h"
#include "platform/TableRoles.h"
#include <QPainter>

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant line = index.data(TableRole::TopLineColor);
    if (!line.isValid())
        return;
    painter->save();
    painter->setPen(QPen(line.value<QColor>(), 0));
    painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    painter->restore();
}
