#pragma once
#include <QStyledItemDelegate>

// Grid cells as usual, plus the one-pixel line along the top edge that a cell asks for
// through TableRole::TopLineColor (total rows).
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
