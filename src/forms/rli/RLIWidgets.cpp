#include "forms/rli/RLIWidgets.h"
#include "core/NumberEdit.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "platform/ColumnFit.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/UpperCaseEdit.h"
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>
#include <set>

KeyCombo::KeyCombo(const Items &items, QWidget *parent) : WrappingComboBox(parent)
{
    for (const auto &[key, text] : items)
        addItem(text, key);
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &KeyCombo::valueChanged);
}

void KeyCombo::showPopup()
{
    const int wanted = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 24;
    view()->setMinimumWidth(std::min(wanted, 720));
    QComboBox::showPopup();
}

QVariant KeyCombo::value() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void KeyCombo::setValue(const QVariant &key)
{
    int found = -1;
    if (!VarIsNull(key))
        for (int i = 0; i < count(); ++i)
            if (itemData(i).toString() == key.toString()) {
                found = i;
                break;
            }
    setCurrentIndex(found);
}

// ---------------------------------------------------------------------------------------

namespace {

// No ";" (the field separator of the list files) and no line break in a text cell.
const QRegularExpression &safeText()
{
    static const QRegularExpression re(QStringLiteral("[^;\\r\\n]*"));
    return re;
}

} // namespace

RLIGridDelegate::RLIGridDelegate(MemTableModel *model, QObject *parent) : GridDelegate(parent), m_model(model) {}

void RLIGridDelegate::setEditor(const QString &field, RLIEditor editor, const KeyCombo::Items &items)
{
    m_columns.insert(field.toLower(), Column{editor, items});
}

RLIGridDelegate::Column RLIGridDelegate::columnOf(const QModelIndex &index) const
{
    const int f = m_model->fieldOf(index.column());
    if (f < 0)
        return {};
    return m_columns.value(m_model->table()->field(f).name.toLower());
}

QWidget *RLIGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const Column c = columnOf(index);
    const int f = m_model->fieldOf(index.column());
    switch (c.editor) {
    case RLIEditor::Date: {
        auto *d = new NullableDateEdit(parent);
        WatchTyping(d);
        return d;
    }
    case RLIEditor::Choice:
        return new KeyCombo(c.items, parent);
    case RLIEditor::Money: {
        auto *e = new CurrencyEdit(parent);
        e->setRange(0, kMaxPrintableAmount); // a rendita is never negative
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    }
    case RLIEditor::Share: {
        auto *s = new DoubleSpinEdit(parent); // "150" stays as typed, refused with the limits
        s->setFrame(false);
        s->setRange(0, 100);
        s->setDecimals(2);
        return s;
    }
    case RLIEditor::Integer: {
        // a letter typed or pasted is refused with a sentence, never dropped from the number
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        SetEntryCheck(e,
                      [](const QString &text) { return CodeEntryError(text, 9, true, QStringLiteral("Il numero")); });
        return e;
    }
    case RLIEditor::Text:
    case RLIEditor::Upper: {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        if (f >= 0)
            LimitTextLength(e, m_model->table()->field(f).size);
        e->setValidator(new QRegularExpressionValidator(safeText(), e));
        if (c.editor == RLIEditor::Upper)
            MakeUpperCase(e);
        if (f >= 0 && m_model->table()->field(f).name == QLatin1String("CF"))
            SetEntryCheck(e, &CodiceFiscaleEntryError);
        if (f >= 0 && m_model->table()->field(f).name == QLatin1String("Sesso"))
            SetEntryCheck(e, &SexEntryError);
        return e;
    }
    }
    return nullptr;
}

void RLIGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto *d = qobject_cast<NullableDateEdit *>(editor))
        d->setValue(v);
    else if (auto *k = qobject_cast<KeyCombo *>(editor))
        k->setValue(v);
    else if (auto *n = qobject_cast<NumberEdit *>(editor))
        n->setValue(v);
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor)) {
        s->setValue(VarToFloatSafe(v));
        s->setProperty("shown", s->value()); // an unchanged spin keeps the exact share
    } else if (auto *l = qobject_cast<QLineEdit *>(editor))
        l->setText(VarIsNull(v) ? QString() : v.toString());
}

void RLIGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *d = qobject_cast<NullableDateEdit *>(editor)) {
        if (!d->commit())
            return; // refused: the cell keeps its date, the editor the text
        model->setData(index, d->value());
    } else if (auto *k = qobject_cast<KeyCombo *>(editor)) {
        model->setData(index, k->value());
    } else if (auto *n = qobject_cast<NumberEdit *>(editor)) {
        if (!n->commit())
            return; // refused: the cell keeps its amount, the editor the text
        const QVariant v = n->value();
        model->setData(index, VarIsNull(v) ? QVariant() : QVariant(VarToCurrSafe(v).toDouble()));
    } else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (!CommitSpin(s))
            return; // refused: the cell keeps its share, the editor the text
        if (s->value() != s->property("shown").toDouble())
            model->setData(index, s->value());
    } else if (auto *l = qobject_cast<QLineEdit *>(editor)) {
        if (RefusesEntry(l))
            return; // refused: the cell keeps its value, the editor the text
        const Column c = columnOf(index);
        if (c.editor == RLIEditor::Integer)
            model->setData(index, l->text().trimmed().isEmpty() ? QVariant() : QVariant(l->text().trimmed().toInt()));
        else
            model->setData(index, l->text());
    }
}

// ---------------------------------------------------------------------------------------

RLIGridView::RLIGridView(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    // many columns share the width: the captions wrap over three lines, each column keeps the
    // width its caption and cells need and the grid scrolls sideways when they need more
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    horizontalHeader()->setFixedHeight(fontMetrics().height() * 3 + 10);
    // a whole row is selected at a time, which would draw every caption bold and wider: they stay
    // plain, and the room goes to the cells
    horizontalHeader()->setHighlightSections(false);
    FitColumnsToContents(this);
}

void RLIGridView::postEditValue()
{
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        // a refused entry stays open in its cell, where the action that reads the rows stops
        if (!GridDelegate::RefusesEntry(editor))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QList<int> RLIGridView::selectedRowNumbers() const
{
    std::set<int> rows;
    if (selectionModel())
        for (const QModelIndex &i : selectionModel()->selectedRows())
            rows.insert(i.row());
    return {rows.begin(), rows.end()};
}

void RLIGridView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        event->modifiers() == Qt::NoModifier) {
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RLIGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell commits it and goes on to the next cell, as Tab does. The view closes the
    // editor with the same hint when the user goes to another row (a click, a row selected):
    // the cell he went to stays the current one.
    if (hint == QAbstractItemDelegate::SubmitModelCache && editor &&
        indexAt(editor->geometry().center()) == currentIndex()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}
