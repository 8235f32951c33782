#include "forms/F24SectionGrid.h"
#include "core/Currency.h"
#include "core/NumberEdit.h"
#include "core/Variants.h"
#include "forms/F24ElideGrid.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/UpperCaseEdit.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

F24SectionDelegate::F24SectionDelegate(MemTableModel *rows, MemTable *codes, QObject *parent)
    : QStyledItemDelegate(parent), m_rows(rows)
{
    if (codes) {
        m_codesModel = new MemTableModel(codes, this);
        MemColumn code;
        code.field = QStringLiteral("codice");
        code.caption = QStringLiteral("Codice");
        code.width = 40;
        MemColumn desc;
        desc.field = QStringLiteral("Descrizione");
        desc.caption = QStringLiteral("Descrizione");
        desc.width = 250;
        m_codesModel->setColumns({code, desc});
    }
}

QString F24SectionDelegate::fieldOf(const QModelIndex &index) const
{
    const int f = m_rows->fieldOf(index.column());
    return f >= 0 ? m_rows->table()->field(f).name : QString();
}

QWidget *F24SectionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const auto it = m_editors.constFind(fieldOf(index));
    if (it == m_editors.constEnd())
        return QStyledItemDelegate::createEditor(parent, option, index);
    const F24CellEditor &e = *it;
    QWidget *w = nullptr;
    switch (e.kind) {
    case F24CellEditor::Text: {
        auto *l = new QLineEdit(parent);
        l->setMaxLength(e.maxLength);
        if (e.upper)
            MakeUpperCase(l);
        w = l;
        break;
    }
    case F24CellEditor::Digits: {
        auto *l = new QLineEdit(parent);
        l->setMaxLength(e.maxLength);
        l->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), l));
        w = l;
        break;
    }
    case F24CellEditor::Number:
        w = new YearSpinBox(e.first, e.last, parent);
        break;
    case F24CellEditor::Money: {
        auto *m = new CurrencyEdit(parent);
        m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w = m;
        break;
    }
    case F24CellEditor::TaxCode:
        if (!m_codesModel)
            return QStyledItemDelegate::createEditor(parent, option, index);
        w = CreateTaxCodeCombo(parent, m_codesModel);
        break;
    }
    w->setObjectName(fieldOf(index) + QStringLiteral("Editor"));
    return w;
}

void F24SectionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        c->setCurrentIndex(c->findText(VarToStrSafe(v)));
        c->setEditText(VarToStrSafe(v));
    } else if (auto *s = qobject_cast<YearSpinBox *>(editor)) {
        s->setYearValue(v);
    } else if (auto *n = qobject_cast<NumberEdit *>(editor)) {
        n->setValue(v);
    } else if (auto *l = qobject_cast<QLineEdit *>(editor)) {
        l->setText(VarToStrSafe(v));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void F24SectionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto it = m_editors.constFind(fieldOf(index));
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, c->currentText().trimmed());
    } else if (auto *s = qobject_cast<YearSpinBox *>(editor)) {
        s->interpretText();
        model->setData(index, s->yearValue());
    } else if (auto *n = qobject_cast<NumberEdit *>(editor)) {
        n->commit();
        const QVariant v = n->value();
        model->setData(index, VarIsNull(v) ? QVariant() : QVariant(VarToCurrSafe(v).toDouble()));
    } else if (auto *l = qobject_cast<QLineEdit *>(editor)) {
        const bool digits = it != m_editors.constEnd() && it->kind == F24CellEditor::Digits;
        const QString t = l->text();
        // a digit code kept in a number field: empty is no code
        if (digits && m_rows->table()->field(m_rows->fieldOf(index.column())).type != FieldType::String)
            model->setData(index, t.isEmpty() ? QVariant() : QVariant(t.toInt()));
        else
            model->setData(index, t);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
