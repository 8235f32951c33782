#include "core/InputError.h"
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

const char *const kMessage = "inputError";
const char *const kPalette = "inputErrorPalette";
const char *const kToolTip = "inputErrorToolTip";
const char *const kNoteName = "inputErrorNote";
const char *const kLinkName = "inputErrorNoteLink";

// The item view whose cell editor w is (or is inside).
QAbstractItemView *cellViewOf(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        QWidget *viewport = p->parentWidget();
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (view && view->viewport() == viewport)
            return view;
    }
    return nullptr;
}

// What the note stands under: the editor as the page lays it out (a date editor, not its
// line; a spin or combo box, not its line), or the grid whose cell is being edited.
QWidget *anchorOf(QWidget *editor)
{
    if (QAbstractItemView *view = cellViewOf(editor))
        return view;
    QWidget *a = editor;
    for (QWidget *p = editor->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *combo = qobject_cast<QComboBox *>(p);
        if (p->focusProxy() == a || (combo && combo->lineEdit() == a))
            a = p;
        else
            break;
    }
    return a;
}

bool isVertical(const QLayout *l)
{
    if (auto *box = qobject_cast<const QBoxLayout *>(l))
        return box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
    return qobject_cast<const QFormLayout *>(l) || qobject_cast<const QGridLayout *>(l);
}

// The layouts from layout down to the one that holds w directly.
bool pathTo(QLayout *layout, QWidget *w, QList<QLayout *> &path)
{
    path.append(layout);
    if (layout->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *sub = layout->itemAt(i)->layout())
            if (pathTo(sub, w, path))
                return true;
    path.removeLast();
    return false;
}

int indexOfItem(QLayout *layout, QLayoutItem *item)
{
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i) == item)
            return i;
    return -1;
}

// A place in a layout that runs downwards: the note goes in a line of its own just under item.
struct Slot {
    QLayout *layout = nullptr;
    QLayoutItem *item = nullptr;
};

// Whether layout is a caption over w and nothing else.
bool isCaptionOver(QLayout *layout, QWidget *w)
{
    if (!qobject_cast<QVBoxLayout *>(layout) || layout->count() != 2)
        return false;
    return qobject_cast<QLabel *>(layout->itemAt(0)->widget()) && layout->itemAt(1)->widget() == w;
}

// Whether box stands in a row beside other widgets (a caption over its field, with more
// captioned fields to its right): a note inside it would widen its column and move the others.
bool standsInARow(QWidget *box)
{
    QWidget *parent = box->parentWidget();
    QList<QLayout *> path;
    if (!parent || !parent->layout() || !pathTo(parent->layout(), box, path))
        return false;
    QLayout *holder = path.constLast();
    if (auto *grid = qobject_cast<QGridLayout *>(holder)) {
        int r, c, rs, cs;
        grid->getItemPosition(grid->indexOf(box), &r, &c, &rs, &cs);
        for (int i = 0; i < grid->count(); ++i) {
            int r2, c2, rs2, cs2;
            grid->getItemPosition(i, &r2, &c2, &rs2, &cs2);
            QWidget *other = grid->itemAt(i)->widget();
            if (other && other != box && r2 < r + rs && r < r2 + rs2)
                return true;
        }
        return false;
    }
    auto *row = qobject_cast<QBoxLayout *>(holder);
    if (!row || isVertical(row))
        return false;
    for (int i = 0; i < row->count(); ++i)
        if (QWidget *other = row->itemAt(i)->widget(); other && other != box)
            return true;
    return false;
}

// The nearest layout around the anchor that runs downwards, within the anchor's own page (a
// tab, a wizard step, a scrolled page): the note takes its room there and goes with the page.
// A field captioned from above in a row of such fields has its note under the whole row.
Slot slotFor(QWidget *anchor)
{
    for (QWidget *w = anchor; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        QList<QLayout *> path;
        if (parent->layout() && pathTo(parent->layout(), w, path)) {
            for (int i = int(path.size()) - 1; i >= 0; --i) {
                if (!isVertical(path.at(i)))
                    continue;
                if (i == 0 && path.size() == 1 && isCaptionOver(path.at(0), w) && standsInARow(parent))
                    break;
                QLayoutItem *item = nullptr;
                if (i + 1 < path.size())
                    item = path.at(i + 1);
                else
                    item = path.at(i)->itemAt(path.at(i)->indexOf(w));
                return {path.at(i), item};
            }
        }
        if (qobject_cast<QStackedWidget *>(parent) || qobject_cast<QScrollArea *>(parent->parentWidget()))
            break; // a page of its own: the note never leaves it
    }
    return {};
}

// Moves the items of a grid at or below row `from` one row down (by = 1) or up (by = -1);
// an item that spans the row grows or shrinks with it.
void shiftGridRows(QGridLayout *grid, int from, int by)
{
    struct Cell {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    QList<Cell> cells;
    for (int i = 0; i < grid->count(); ++i) {
        Cell c{grid->itemAt(i), 0, 0, 0, 0};
        grid->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
        cells.append(c);
    }
    const int rows = grid->rowCount();
    QList<int> stretch, minimum;
    for (int r = 0; r < rows; ++r) {
        stretch << grid->rowStretch(r);
        minimum << grid->rowMinimumHeight(r);
    }
    while (grid->count() > 0)
        grid->takeAt(0);
    for (Cell c : cells) {
        if (c.row >= from)
            c.row += by;
        else if (c.row + c.rowSpan > from)
            c.rowSpan += by;
        if (QLayout *sub = c.item->layout())
            grid->addLayout(sub, c.row, c.column, c.rowSpan, c.columnSpan, sub->alignment());
        else
            grid->addItem(c.item, c.row, c.column, c.rowSpan, c.columnSpan, c.item->alignment());
    }
    for (int r = 0; r < rows; ++r) {
        const int to = r >= from ? r + by : r;
        if (to < 0 || (by < 0 && r == from - 1))
            continue;
        grid->setRowStretch(to, stretch.at(r));
        grid->setRowMinimumHeight(to, minimum.at(r));
    }
    if (by > 0) {
        grid->setRowStretch(from, 0);
        grid->setRowMinimumHeight(from, 0);
    } else if (rows > 0) {
        grid->setRowStretch(rows - 1, 0);
        grid->setRowMinimumHeight(rows - 1, 0);
    }
}

class InputNote;

// Ties a note to its editor: the note goes with the editor.
class NoteLink : public QObject {
public:
    NoteLink(QWidget *editor, InputNote *note) : QObject(editor), note(note) { setObjectName(kLinkName); }
    ~NoteLink() override;
    QPointer<InputNote> note;
};

NoteLink *linkOf(const QWidget *editor)
{
    return editor ? editor->findChild<NoteLink *>(QLatin1String(kLinkName), Qt::FindDirectChildrenOnly) : nullptr;
}

// The note under a refused field. It lies in a line of its own in the page's layout, just
// under the field (or under the grid whose cell is refused), so it never covers another
// field, scrolls with the page and goes with the page's tab; the field keeps its place on
// the line above. Where no layout can make room it floats under the field as a last resort.
class InputNote : public QWidget {
public:
    InputNote(QWidget *editor, QWidget *anchor) : m_editor(editor), m_anchor(anchor)
    {
        setObjectName(kNoteName);
        setFocusPolicy(Qt::NoFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_indent = new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Minimum);
        row->addItem(m_indent);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("inputErrorNoteText"));
        m_text->setWordWrap(true);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setMargin(2);
        m_text->setFocusPolicy(Qt::NoFocus);
        m_text->setStyleSheet(
            QStringLiteral("QLabel { background: #fff3f3; color: #8b0000; border: 1px solid #c00000; }"));
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
        p.setHeightForWidth(true);
        m_text->setSizePolicy(p);
        row->addWidget(m_text, 1);
        m_after = new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Minimum);
        row->addItem(m_after);
        m_text->installEventFilter(this);
        editor->installEventFilter(this);
        if (anchor != editor)
            anchor->installEventFilter(this);
        if (const Slot slot = slotFor(anchor); slot.layout) {
            setParent(slot.layout->parentWidget()); // in the page; a line of its own when shown
        } else {
            // no layout to make room in: a floating note under the field
            m_floating = true;
            setParent(anchor, Qt::ToolTip | Qt::FramelessWindowHint);
            setAttribute(Qt::WA_ShowWithoutActivating);
        }
        hide();
    }

    ~InputNote() override { unplace(); }

    QLabel *text() const { return m_text; }
    QWidget *editor() const { return m_editor; }

    void say(const QString &message, bool info)
    {
        m_info = info;
        m_text->setText(message);
        if (isVisible()) // at the width its line gives it: a shorter sentence gives back lines
            fitHeight();
        m_wanted = true;
        refresh();
    }

    void drop()
    {
        m_wanted = false;
        refresh();
    }

    void unplace()
    {
        QLayout *layout = m_layout;
        m_layout = nullptr;
        if (!layout)
            return;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            const int at = grid->indexOf(this);
            if (at < 0)
                return;
            int r, c, rs, cs;
            grid->getItemPosition(at, &r, &c, &rs, &cs);
            delete grid->takeAt(at);
            shiftGridRows(grid, r + 1, -1);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            const QFormLayout::TakeRowResult taken = form->takeRow(this);
            delete taken.labelItem;
            delete taken.fieldItem;
        } else {
            layout->removeWidget(this);
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            // the field shown or hidden by its page (a row of another kind): the note with it
            if (o == m_editor || o == m_anchor)
                refresh();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (o == m_text && e->type() == QEvent::Resize)
                fitHeight();
            if (o == m_anchor)
                alignUnder();
            if (m_floating && isVisible())
                floatUnder();
            break;
        case QEvent::FocusOut:
        case QEvent::KeyPress:
            // a note that tells what was not taken goes when the user goes on
            if (o == m_editor && m_info && m_wanted) {
                m_wanted = false;
                refresh();
            }
            break;
        default:
            break;
        }
        return false;
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        alignUnder();
    }
    void moveEvent(QMoveEvent *e) override
    {
        QWidget::moveEvent(e);
        alignUnder();
    }

private:
    // Takes a line of its own in the layout, just under the field.
    void place()
    {
        const Slot slot = slotFor(m_anchor);
        if (!slot.layout)
            return;
        m_layout = slot.layout;
        if (auto *box = qobject_cast<QBoxLayout *>(slot.layout)) {
            const int at = indexOfItem(box, slot.item);
            box->insertWidget(box->direction() == QBoxLayout::BottomToTop ? at : at + 1, this);
        } else if (auto *form = qobject_cast<QFormLayout *>(slot.layout)) {
            int row = -1;
            QFormLayout::ItemRole role = QFormLayout::FieldRole;
            form->getItemPosition(indexOfItem(form, slot.item), &row, &role);
            if (role == QFormLayout::FieldRole)
                form->insertRow(row + 1, static_cast<QWidget *>(nullptr), this);
            else
                form->insertRow(row + 1, this);
        } else if (auto *grid = qobject_cast<QGridLayout *>(slot.layout)) {
            int r, c, rs, cs;
            grid->getItemPosition(indexOfItem(grid, slot.item), &r, &c, &rs, &cs);
            shiftGridRows(grid, r + rs, 1);
            // from the field's column to the grid's right edge: room for the sentence
            grid->addWidget(this, r + rs, c, 1, std::max(cs, grid->columnCount() - c));
        }
        followSidewaysScrolling();
        hide();
    }

    // A page wider than its window scrolls sideways: the text keeps to the part of its line
    // in view, so the sentence reads whole from its start wherever the page has scrolled.
    void followSidewaysScrolling()
    {
        for (QWidget *p = parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            if (!area || area->viewport() != p)
                continue;
            QScrollBar *bar = area->horizontalScrollBar();
            if (m_bars.contains(bar))
                continue;
            m_bars.append(bar);
            connect(bar, &QScrollBar::valueChanged, this, [this] { alignUnder(); });
            connect(bar, &QScrollBar::rangeChanged, this, [this] { alignUnder(); });
        }
    }

    // The part of the note's line the user sees, in the note's own coordinates.
    QPair<int, int> seenPart() const
    {
        int left = 0, right = width();
        for (QWidget *p = parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            if (!area || area->viewport() != p)
                continue;
            const int x = mapFrom(p, QPoint(0, 0)).x();
            left = std::max(left, x);
            right = std::min(right, x + p->width());
        }
        if (right - left < 200) // a view too narrow for a sentence: the whole line
            return {0, width()};
        return {left, right};
    }

    // Shown while it has something to say and its field is part of the page.
    void refresh()
    {
        if (!m_editor || !m_anchor)
            return;
        QWidget *page = m_floating ? m_anchor->window() : parentWidget();
        const bool fieldShown = page && (m_editor == page || m_editor->isVisibleTo(page)) &&
                                (m_anchor == page || m_anchor->isVisibleTo(page));
        const bool want = m_wanted && fieldShown && (!m_floating || m_editor->isVisible());
        if (want == !isHidden()) {
            if (want && m_floating)
                floatUnder();
            return;
        }
        if (want && m_floating)
            floatUnder();
        if (want && !m_floating && !m_layout)
            place();
        setVisible(want);
        if (!want)
            unplace(); // the page as it was, to the pixel
    }

    // The whole sentence at the width the line gives it: not every layout asks a wrapped
    // text's height for its width.
    void fitHeight()
    {
        // a label's height for a width is never below its minimum: measure without it, or a
        // shorter sentence would keep the lines of a longer one
        const int was = m_text->minimumHeight();
        m_text->setMinimumHeight(0);
        const int h = m_text->heightForWidth(m_text->width());
        m_text->setMinimumHeight(h > 0 ? h : was);
    }

    // The text begins under the field where the line leaves it room enough.
    void alignUnder()
    {
        if (m_floating || !m_anchor || !parentWidget())
            return;
        const auto [left, right] = seenPart();
        int indent = m_anchor->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        if (indent < left || right - indent < 260)
            indent = left;
        const int after = width() - right;
        if (m_indent->sizeHint().width() != indent || m_after->sizeHint().width() != after) {
            m_indent->changeSize(indent, 0, QSizePolicy::Maximum, QSizePolicy::Minimum);
            m_after->changeSize(after, 0, QSizePolicy::Maximum, QSizePolicy::Minimum);
            layout()->invalidate();
        }
    }

    void floatUnder()
    {
        const QPoint below = m_anchor->mapToGlobal(QPoint(0, m_anchor->height()));
        const QScreen *screen = QGuiApplication::screenAt(below);
        if (!screen)
            screen = m_anchor->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const int width = room.isValid() ? std::min(room.width(), 480) : 480;
        resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
        QPoint at = below;
        if (room.isValid()) {
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - this->width())));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
        }
        move(at);
        raise();
    }

    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_anchor;
    QPointer<QLayout> m_layout;
    QSpacerItem *m_indent = nullptr;
    QSpacerItem *m_after = nullptr;
    QList<QPointer<QScrollBar>> m_bars;
    QLabel *m_text = nullptr;
    bool m_floating = false;
    bool m_wanted = false;
    bool m_info = false;
};

NoteLink::~NoteLink() { delete note.data(); }

InputNote *noteOf(const QWidget *editor)
{
    NoteLink *link = linkOf(editor);
    return link ? link->note.data() : nullptr;
}

// A note under a grid says which cell it is about: a refusal in the sentence every refusal
// uses, a word on what was not taken with the cell before it.
QString noteText(QWidget *editor, const QString &message, bool info)
{
    QAbstractItemView *view = cellViewOf(editor);
    if (!view || !view->model())
        return message;
    QWidget *cellEditor = editor;
    while (cellEditor->parentWidget() && cellEditor->parentWidget() != view->viewport())
        cellEditor = cellEditor->parentWidget();
    const QModelIndex cell = view->indexAt(cellEditor->geometry().center());
    if (!cell.isValid())
        return message;
    const QString column = view->model()->headerData(cell.column(), Qt::Horizontal).toString().simplified();
    if (!info)
        return RefusedEntrySentence(column, message, cell.row() + 1);
    QString what = message.trimmed();
    if (what.size() > 1 && what.at(0).isUpper() && !what.at(1).isUpper())
        what[0] = what.at(0).toLower();
    if (column.isEmpty())
        return QStringLiteral("Riga %1: %2").arg(cell.row() + 1).arg(what);
    return QStringLiteral("Riga %1, colonna \"%2\": %3").arg(cell.row() + 1).arg(column, what);
}

void showNote(QWidget *editor, const QString &message, bool info)
{
    InputNote *note = noteOf(editor);
    if (!note) {
        delete linkOf(editor);
        note = new InputNote(editor, anchorOf(editor));
        new NoteLink(editor, note);
    }
    note->say(noteText(editor, message, info), info);
}

} // namespace

QString RefusedReasonClause(const QString &reason)
{
    QString why = reason.trimmed();
    if (why.size() > 1 && why.at(0).isUpper() && !why.at(1).isUpper())
        why[0] = why.at(0).toLower();
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    return why;
}

QString RefusedEntrySentence(const QString &caption, const QString &reason, int row)
{
    const QString why = RefusedReasonClause(reason);
    if (caption.isEmpty() && row > 0)
        return QStringLiteral("Correggere il valore della riga %1: %2").arg(row).arg(why);
    if (caption.isEmpty())
        return QStringLiteral("Correggere il valore non accettato: ") + why;
    if (row > 0)
        return QStringLiteral("Correggere il campo \"%1\" della riga %2: %3").arg(caption).arg(row).arg(why);
    return QStringLiteral("Correggere il campo \"%1\": %2").arg(caption, why);
}

void MarkInputError(QWidget *editor, const QString &message)
{
    if (!editor)
        return;
    if (!editor->property(kMessage).isValid()) {
        editor->setProperty(kPalette, QVariant::fromValue(editor->palette()));
        editor->setProperty(kToolTip, editor->toolTip());
    }
    editor->setProperty(kMessage, message);
    QPalette p = editor->property(kPalette).value<QPalette>();
    p.setColor(QPalette::Base, QColor(0xff, 0xd7, 0xd7));
    p.setColor(QPalette::Text, QColor(0x8b, 0x00, 0x00));
    editor->setPalette(p);
    editor->setToolTip(message);
    showNote(editor, message, false);
}

void ClearInputError(QWidget *editor)
{
    if (!editor || !editor->property(kMessage).isValid())
        return;
    editor->setPalette(editor->property(kPalette).value<QPalette>());
    editor->setToolTip(editor->property(kToolTip).toString());
    editor->setProperty(kMessage, QVariant());
    editor->setProperty(kPalette, QVariant());
    editor->setProperty(kToolTip, QVariant());
    if (InputNote *note = noteOf(editor))
        note->drop();
}

void ShowInputNote(QWidget *editor, const QString &message)
{
    if (editor)
        showNote(editor, message, true);
}

QString InputErrorOf(const QWidget *editor) { return editor ? editor->property(kMessage).toString() : QString(); }

QWidget *InputNoteOf(const QWidget *editor) { return noteOf(editor); }

QString InputNoteText(const QWidget *editor)
{
    const InputNote *note = noteOf(editor);
    return note ? note->text()->text() : QString();
}

QWidget *InputNoteEditor(const QWidget *note)
{
    auto *n = dynamic_cast<const InputNote *>(note);
    return n ? n->editor() : nullptr;
}
