#include "platform/GridDelegate.h"
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "core/TextLimit.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/TableRoles.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>

namespace {

const char *const kReverting = "pluvexRevertingEntry";
const char *const kKeptOpen = "pluvexKeptOpenEntry";
const char *const kPendingKept = "pluvexPendingKeptEditor";
const char *const kFitsChoice = "pluvexFitsChoice";

QAbstractItemView *viewOfEditor(QWidget *editor)
{
    QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport ? view : nullptr;
}

// An editor kept open on a refused cell closes once its entry is taken or dropped.
void closeKeptEditor(QWidget *editor)
{
    if (!editor || !editor->property(kKeptOpen).toBool())
        return;
    QAbstractItemView *view = viewOfEditor(editor);
    if (!view)
        return;
    const QPersistentModelIndex cell(view->indexAt(editor->geometry().center()));
    // what it holds is written now: Enter has the view write it only later, from the event
    // loop, when the editor would already be closed and the correction lost
    if (!editor->property(kReverting).toBool())
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    QPointer<QAbstractItemView> guard(view);
    QPointer<QWidget> kept(editor);
    QTimer::singleShot(0, view, [guard, cell, kept] {
        if (guard && kept && cell.isValid() && guard->indexWidget(cell) == kept && guard->isPersistentEditorOpen(cell))
            guard->closePersistentEditor(cell);
    });
}

bool isCheckCell(const QModelIndex &index)
{
    return (index.flags() & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
}

QRect checkRect(const QStyleOptionViewItem &option)
{
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    QStyleOptionButton b;
    b.rect = option.rect;
    const QRect r = style->subElementRect(QStyle::SE_CheckBoxIndicator, &b, w);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, r.size(), option.rect);
}

// The line editor that holds what was typed in a shared editor.
QLineEdit *typedLine(QWidget *editor)
{
    if (auto *d = qobject_cast<NullableDateEdit *>(editor))
        return d->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && EntryCheckOf(line))
        return line;
    if (auto *spin = dynamic_cast<TypedSpin *>(editor))
        return spin->typedLine();
    return qobject_cast<NumberEdit *>(editor);
}

// What is wrong with the entry of a shared editor (a spin box is marked itself, the others on
// their line), empty when nothing.
QString refusalOf(QWidget *editor, QLineEdit *line)
{
    const QString error = line ? InputErrorOf(line) : QString();
    return error.isEmpty() && editor ? InputErrorOf(editor) : error;
}

// Keeps the text of an editor that holds a refused entry: the view writes its cell's stored
// value into its editors whenever the row changes (another cell of it is written), which
// would put the stored value over what the user typed.
class TypedTextKeeper : public QObject {
public:
    TypedTextKeeper(QWidget *editor, QLineEdit *line, QAbstractItemModel *model)
        : QObject(editor), m_editor(editor), m_line(line), m_text(line->text())
    {
        setObjectName(QStringLiteral("typedTextKeeper"));
        connect(line, &QLineEdit::textEdited, this, [this](const QString &t) { m_text = t; });
        // after the view's own handler, which was connected first
        connect(model, &QAbstractItemModel::dataChanged, this, &TypedTextKeeper::restore);
    }
    void restore()
    {
        if (!m_editor || !m_line || m_line->text() == m_text || m_editor->property(kReverting).toBool())
            return;
        m_line->setText(m_text);
        m_line->setModified(true);
        GridDelegate::RefusesEntry(m_editor);
    }

private:
    QPointer<QWidget> m_editor;
    QPointer<QLineEdit> m_line;
    QString m_text;
};

void keepTypedText(QWidget *editor)
{
    QLineEdit *line = typedLine(editor);
    QAbstractItemView *view = viewOfEditor(editor);
    if (!line || !view || !view->model() ||
        editor->findChild<TypedTextKeeper *>(QStringLiteral("typedTextKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new TypedTextKeeper(editor, line, view->model());
}

bool isLeaveKey(const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

// A refused cell whose editor the view has just closed: its kept editor, to be opened once the
// view is done closing.
class PendingKeptEditor : public QObject {
public:
    PendingKeptEditor(QAbstractItemView *view, const QPersistentModelIndex &cell, const QString &typed)
        : QObject(view), m_view(view), m_cell(cell), m_typed(typed)
    {
        setObjectName(QLatin1String(kPendingKept));
    }
    void open()
    {
        deleteLater();
        if (m_done)
            return;
        m_done = true;
        if (!m_view || !m_cell.isValid() || m_view->indexWidget(m_cell))
            return; // the row went, or the cell is being edited again
        m_view->openPersistentEditor(m_cell);
        QWidget *kept = m_view->indexWidget(m_cell);
        if (QLineEdit *l = kept ? typedLine(kept) : nullptr) {
            kept->setProperty(kKeptOpen, true);
            l->setText(m_typed);
            l->setModified(true);                  // typed, as it was
            if (!GridDelegate::RefusesEntry(kept)) // marks it again and says why
                closeKeptEditor(kept);
            else
                keepTypedText(kept);
        }
    }

private:
    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_cell;
    QString m_typed;
    bool m_done = false;
};

// A drop-down editor as wide as its choice needs (never narrower than its cell), within the grid.
void fitChoiceWidth(QComboBox *combo, const QRect &cell)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.currentText = combo->currentText();
    const QFontMetrics fm = combo->fontMetrics();
    const QSize text(fm.horizontalAdvance(opt.currentText) + 4, fm.height());
    const int wanted = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, combo).width();
    QRect r = cell;
    r.setWidth(std::max(cell.width(), wanted));
    if (QWidget *grid = combo->parentWidget()) {
        if (r.right() >= grid->width())
            r.moveRight(grid->width() - 1); // at the grid's right edge it opens to the left
        if (r.left() < 0)
            r.moveLeft(0);
    }
    combo->setGeometry(r);
}

} // namespace

bool GridDelegate::RefusesEntry(QWidget *editor)
{
    if (auto *d = qobject_cast<NullableDateEdit *>(editor))
        return !d->commit();
    if (auto *n = qobject_cast<NumberEdit *>(editor))
        return !n->commit();
    if (EntryCheck *c = EntryCheckOf(editor))
        return !c->commit();
    if (auto *spin = dynamic_cast<TypedSpin *>(editor))
        return !spin->commit();
    return false;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (isCheckCell(index)) {
        // the cell's background and focus as usual, the check box alone in its middle
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        QStyleOptionViewItem check = option;
        check.rect = checkRect(option);
        check.state &= ~QStyle::State_HasFocus;
        check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!(index.flags() & Qt::ItemIsEnabled))
            check.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    const QVariant line = index.data(TableRole::TopLineColor);
    if (!line.isValid())
        return;
    painter->save();
    painter->setPen(QPen(line.value<QColor>(), 0));
    painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    painter->restore();
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!isCheckCell(index) || !(index.flags() & Qt::ItemIsEnabled))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return false; // the view makes the cell current, so that Space then acts on it
    case QEvent::MouseButtonDblClick: {
        // taken here: the two clicks toggle once each, and no editor opens
        auto *m = static_cast<QMouseEvent *>(event);
        return m->button() == Qt::LeftButton && option.rect.contains(m->position().toPoint());
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() != Qt::LeftButton || !option.rect.contains(m->position().toPoint()))
            return false;
        toggle = true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        toggle = true;
        break;
    }
    default:
        return false;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

void GridDelegate::WatchTyping(QWidget *editor) const
{
    // the keys and the focus of a date editor are its line's, not the editor's own
    if (auto *d = qobject_cast<NullableDateEdit *>(editor))
        d->lineEdit()->installEventFilter(const_cast<GridDelegate *>(this));
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (auto *d = editor ? qobject_cast<NullableDateEdit *>(editor->parentWidget()) : nullptr;
        d && d->lineEdit() == editor)
        editor = d;
    if (editor && typedLine(editor)) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Escape) {
                // Esc puts the stored value back and leaves: the refused text is not judged
                // again when the editor loses the focus, nor is the editor opened again
                editor->setProperty(kReverting, true);
                if (auto *d = qobject_cast<NullableDateEdit *>(editor))
                    d->setValue(d->value());
                else if (auto *n = qobject_cast<NumberEdit *>(editor))
                    n->setValue(n->value());
                else if (auto *s = qobject_cast<QSpinBox *>(editor))
                    s->setValue(s->value());
                ClearInputError(typedLine(editor));
                ClearInputError(editor);
                closeKeptEditor(editor);
            } else if (isLeaveKey(k)) {
                if (RefusesEntry(editor)) {
                    keepTypedText(editor);
                    return true; // the editor stays, with the text and what is wrong with it
                }
                closeKeptEditor(editor);
            }
        } else if (event->type() == QEvent::FocusOut && !editor->property(kReverting).toBool() &&
                   !editor->isAncestorOf(QApplication::focusWidget())) {
            if (RefusesEntry(editor)) {
                keepTypedText(editor);
                return true;
            }
            closeKeptEditor(editor); // corrected: written by the base, then closed
        }
    }
    return QStyledItemDelegate::eventFilter(editor ? editor : object, event);
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const MemTableModel *>(index.model());
    const int f = model ? model->fieldOf(index.column()) : -1;
    if (f < 0)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (const MemColumn &column = model->column(index.column()); column.check) {
        // a text column with a check of its own (an identifier): a refused text is kept, marked
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setFrame(false);
            SetEntryCheck(line, column.check);
        }
        return editor;
    }
    QWidget *editor = nullptr;
    switch (model->table()->field(f).type) {
    case FieldType::Currency:
        editor = new CurrencyEdit(parent);
        break;
    case FieldType::Float:
        editor = new NumberEdit(parent);
        break;
    case FieldType::Integer:
    case FieldType::SmallInt: {
        auto *n = new NumberEdit(parent);
        n->setTypedDecimals(0);
        editor = n;
        break;
    }
    case FieldType::Date: {
        auto *d = new NullableDateEdit(parent);
        WatchTyping(d);
        editor = d;
        break;
    }
    case FieldType::String: {
        // as many characters as the field keeps: a longer entry is refused, not cut
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            LimitTextLength(line, model->table()->field(f).size);
        return w;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    const MemField &field = model->table()->field(f);
    if (auto *n = qobject_cast<NumberEdit *>(editor)) {
        // the field's own range, so that a value it would not take is refused with a message
        if (field.minValue.isValid())
            n->setRange(field.minValue.toDouble(), n->maximum());
        if (field.maxValue.isValid())
            n->setMaximum(field.maxValue.toDouble());
    }
    if (auto *line = typedLine(editor))
        line->setFrame(false);
    return editor;
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    fitChoiceWidth(combo, editor->geometry());
    if (!combo->property(kFitsChoice).toBool()) {
        combo->setProperty(kFitsChoice, true);
        const QRect cell = editor->geometry();
        connect(combo, &QComboBox::currentIndexChanged, combo, [combo, cell] { fitChoiceWidth(combo, cell); });
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (!RefusesEntry(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QLineEdit *line = typedLine(editor);
    const QString error = refusalOf(editor, line);
    auto *view = editor ? qobject_cast<QAbstractItemView *>(
                              editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr)
                        : nullptr;
    if (error.isEmpty() || !view || !index.isValid() || editor->property(kReverting).toBool()) {
        QStyledItemDelegate::destroyEditor(editor, index);
        return;
    }
    // Closed with a refused entry (the user went on to another cell, or selected a row): the
    // cell keeps an editor open with the text as typed, marked, while the user edits where he
    // went; the current cell and the focus stay where he put them. The cell keeps its stored
    // value meanwhile. The view is still closing the editor, so the kept one opens on the next
    // turn of the event loop, or as soon as an action asks for the refused entries.
    const QString typed = line->text();
    const QPersistentModelIndex cell(index);
    QStyledItemDelegate::destroyEditor(editor, index);
    auto *pending = new PendingKeptEditor(view, cell, typed);
    QTimer::singleShot(0, pending, &PendingKeptEditor::open);
}

void GridDelegate::SettleKeptEditors(QWidget *root)
{
    if (!root)
        return;
    for (QObject *pending : root->findChildren<QObject *>(QLatin1String(kPendingKept)))
        static_cast<PendingKeptEditor *>(pending)->open();
    for (QWidget *kept : root->findChildren<QWidget *>()) {
        QAbstractItemView *view = kept->property(kKeptOpen).toBool() ? viewOfEditor(kept) : nullptr;
        if (!view || RefusesEntry(kept))
            continue;
        // corrected and not left yet: its text is written as leaving it would write it (the view's
        // copy of the stored value then no longer counts as overwriting what was typed)
        delete kept->findChild<TypedTextKeeper *>(QStringLiteral("typedTextKeeper"), Qt::FindDirectChildrenOnly);
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, kept));
        closeKeptEditor(kept);
    }
}
