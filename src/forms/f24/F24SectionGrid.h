#pragma once
#include "forms/f24elide/F24ElideGrid.h"
#include <QHash>

// The largest amount an amount box of the F24 prints: ten digits, cents included.
inline constexpr long double kF24MaxAmount = 99999999.99L;

class MemTable;
class MemTableModel;

// How a cell of an F24 section grid is edited: no longer than the form has boxes for it.
struct F24CellEditor {
    enum Kind { Text, Digits, Number, Money, TaxCode };
    Kind kind = Text;
    int maxLength = 0;       // Text, Digits: characters the form has boxes for
    bool upper = true;       // Text
    int first = 0, last = 0; // Number: the range allowed (empty is allowed too)
};

// Editors of the section grids, by field: texts and digit codes limited to their boxes,
// numbers (years, months) in a spin editor that can be left empty, amounts in the currency
// editor, the Erario tax code from the list of codes or typed.
class F24SectionDelegate : public F24GridDelegate {
    Q_OBJECT
public:
    using F24GridDelegate::F24GridDelegate;
    void setEditor(const QString &field, const F24CellEditor &editor) { m_editors.insert(field, editor); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QVariant lineEditValue(const QString &text, const QModelIndex &index) const override;

private:
    QHash<QString, F24CellEditor> m_editors;
};
