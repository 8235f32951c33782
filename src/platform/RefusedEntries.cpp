#include "platform/RefusedEntries.h"
#include "core/InputError.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "platform/GridDelegate.h"
#include "platform/NullableDateEdit.h"
#include "platform/SpinEdit.h"
#include "platform/VerticalGrid.h"
#include "platform/WindowRules.h"
#include "platform/Wizard.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

EntryCheck::EntryCheck(QLineEdit *edit, EntryCheckFunction check)
    : QObject(edit), m_edit(edit), m_check(std::move(check))
{
    setObjectName(QStringLiteral("entryCheck"));
    connect(edit, &QLineEdit::editingFinished, this, &EntryCheck::commit);
    // a valid text takes the mark away at once; a text set from code (a loaded file) is judged
    // as it comes, one being typed when the editor is left
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString error = this->check(text);
        if (error.isEmpty())
            ClearInputError(m_edit);
        else if (!m_edit->hasFocus())
            MarkInputError(m_edit, error);
    });
}

bool EntryCheck::commit()
{
    const QString error = check(m_edit->text());
    if (error.isEmpty()) {
        ClearInputError(m_edit);
        return true;
    }
    MarkInputError(m_edit, error);
    return false;
}

EntryCheck *EntryCheckOf(const QWidget *editor)
{
    return editor ? editor->findChild<EntryCheck *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

EntryCheck *SetEntryCheck(QLineEdit *edit, EntryCheckFunction check)
{
    delete EntryCheckOf(edit);
    auto *c = new EntryCheck(edit, std::move(check));
    if (!edit->text().isEmpty())
        c->commit();
    else
        ClearInputError(edit);
    return c;
}

namespace {

template <class T>
T *ancestorOf(QWidget *w, QWidget *stop = nullptr)
{
    for (QWidget *p = w; p && p != stop; p = p->parentWidget())
        if (auto *t = qobject_cast<T *>(p))
            return t;
    return nullptr;
}

// The item view whose open cell editor w is (or is inside), and the cell.
QAbstractItemView *cellViewOf(QWidget *w, QModelIndex *index = nullptr)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        QWidget *viewport = p->parentWidget();
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (view && view->viewport() == viewport) {
            if (index)
                *index = view->indexAt(p->geometry().center());
            return view;
        }
    }
    return nullptr;
}

bool counts(QWidget *w, QWidget *root)
{
    if (!w->isEnabledTo(root) && w != root)
        return false;
    for (QWidget *p = w; p && p != root; p = p->parentWidget()) {
        if (p->isWindow())
            return false; // a note or a popup of its own
        // a page of a tab control or wizard that is not the current one still counts
        if (p->isHidden() && !qobject_cast<QStackedWidget *>(p->parentWidget()))
            return false;
    }
    return true;
}

QString cleanCaption(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The editor a caption names: the outermost editor under its parent that holds w.
QWidget *editorOf(QWidget *w)
{
    QWidget *e = w;
    if (auto *d = ancestorOf<NullableDateEdit>(w))
        e = d;
    if (auto *s = ancestorOf<QAbstractSpinBox>(w))
        e = s;
    return e;
}

// The layout that holds w directly, at any depth under layout.
QLayout *layoutHolding(QLayout *layout, QWidget *w)
{
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *sub = layout->itemAt(i)->layout())
            if (QLayout *found = layoutHolding(sub, w))
                return found;
    return nullptr;
}

// The caption of the row of a form layout (at any depth under layout) whose field holds w.
QLabel *formCaption(QLayout *layout, QWidget *w)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem *field = form->itemAt(r, QFormLayout::FieldRole);
            if (!field)
                continue;
            if (field->widget() == w || (field->layout() && layoutHolding(field->layout(), w))) {
                QLayoutItem *label = form->itemAt(r, QFormLayout::LabelRole);
                return label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
            }
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *sub = layout->itemAt(i)->layout())
            if (QLabel *label = formCaption(sub, w))
                return label;
    return nullptr;
}

} // namespace

void CommitTypedEntry(QWidget *root)
{
    GridDelegate::SettleKeptEditors(root);
    QWidget *f = QApplication::focusWidget();
    if (!f || !root || (f != root && !root->isAncestorOf(f)))
        return;
    QModelIndex cell;
    if (QAbstractItemView *view = cellViewOf(f, &cell)) {
        // a grid's open editor is written through its delegate, which keeps a refused entry
        for (QWidget *p = f; p && p != view->viewport(); p = p->parentWidget())
            if (p->parentWidget() == view->viewport()) {
                QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, p));
                break;
            }
        return;
    }
    if (auto *grid = ancestorOf<VerticalGrid>(f)) {
        if (auto *c = EntryCheckOf(f))
            c->commit();
        grid->postEditValue();
        return;
    }
    if (auto *d = ancestorOf<NullableDateEdit>(f))
        d->commit();
    else if (auto *n = qobject_cast<NumberEdit *>(f))
        n->commit();
    else if (auto *s = dynamic_cast<TypedSpin *>(ancestorOf<QAbstractSpinBox>(f)))
        s->commit();
    else if (auto *b = ancestorOf<QAbstractSpinBox>(f))
        b->interpretText();
    else if (auto *c = EntryCheckOf(f))
        c->commit();
}

QWidget *FirstRefusedEntry(QWidget *root)
{
    if (!root)
        return nullptr;
    GridDelegate::SettleKeptEditors(root);
    auto refusedIn = [root](QWidget *w) -> QWidget * {
        QList<QWidget *> candidates{w};
        // an editor's own parts (a date's or a spin box's line); a container that takes the focus
        // (a scroll area, a tab control, a checkable group) has its editors later in the order
        if (!qobject_cast<QScrollArea *>(w) && !qobject_cast<QTabWidget *>(w) && !qobject_cast<QGroupBox *>(w) &&
            !qobject_cast<QStackedWidget *>(w))
            candidates += w->findChildren<QWidget *>();
        for (QWidget *c : candidates) {
            if (InputErrorOf(c).isEmpty())
                continue;
            if (auto *spin = dynamic_cast<TypedSpin *>(c))
                spin->commit(); // a value given from code since leaves no mark
            if (!InputErrorOf(c).isEmpty() && counts(c, root))
                return c;
        }
        return nullptr;
    };
    for (QWidget *w : ReadingTabOrder(root))
        if (QWidget *r = refusedIn(w))
            return r;
    // editors the Tab order does not reach (a grid's open cell editor)
    for (QWidget *c : root->findChildren<QWidget *>())
        if (!InputErrorOf(c).isEmpty() && counts(c, root))
            return c;
    return nullptr;
}

void DeclareInput(QWidget *editor, const QString &caption)
{
    if (editor)
        editor->setProperty("fieldCaption", caption);
}

void DeclareInput(QLineEdit *editor, const QString &caption, EntryCheckFunction check)
{
    DeclareInput(static_cast<QWidget *>(editor), caption);
    SetEntryCheck(editor, std::move(check));
}

QString FieldCaptionOf(QWidget *editor)
{
    if (!editor)
        return {};
    // declared on the editor, or on the editor that holds it (a date or spin box)
    for (QWidget *p = editor; p; p = p->parentWidget()) {
        if (p != editor && !p->focusProxy() && !qobject_cast<QAbstractSpinBox *>(p) && !qobject_cast<QComboBox *>(p))
            break;
        if (const QVariant own = p->property("fieldCaption"); own.isValid())
            return cleanCaption(own.toString());
    }
    QModelIndex cell;
    if (QAbstractItemView *view = cellViewOf(editor, &cell)) {
        if (cell.isValid() && view->model())
            return cleanCaption(view->model()->headerData(cell.column(), Qt::Horizontal).toString());
        return {};
    }
    if (auto *grid = ancestorOf<VerticalGrid>(editor)) {
        for (VerticalGridRow *row : grid->rows())
            if (row->editor() && (row->editor() == editor || row->editor()->isAncestorOf(editor)))
                return cleanCaption(row->caption());
    }
    QWidget *e = editorOf(editor);
    // a caption that focuses the editor with its mnemonic
    for (QLabel *label : e->window()->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (buddy && (buddy == e || buddy->isAncestorOf(e) || buddy == editor))
            return cleanCaption(label->text());
    }
    // the caption of the form row that holds the editor (alone or in the row's own line)
    if (QWidget *parent = e->parentWidget(); parent && parent->layout())
        if (QLabel *label = formCaption(parent->layout(), e))
            return cleanCaption(label->text());
    return {};
}

QString RefusedEntryMessage(const QString &caption, const QString &reason, int row)
{
    return RefusedEntrySentence(caption, reason, row);
}

QString RefusedEntryMessageOf(QWidget *field)
{
    QModelIndex cell;
    const int row = cellViewOf(field, &cell) && cell.isValid() ? cell.row() + 1 : 0;
    return RefusedEntryMessage(FieldCaptionOf(field), InputErrorOf(field), row);
}

QWidget *FirstRefusedInput(const QList<QWidget *> &inputs)
{
    // every input's text is read as leaving it would read it, typed a moment ago or not
    for (QWidget *input : inputs) {
        GridDelegate::SettleKeptEditors(input);
        if (auto *d = qobject_cast<NullableDateEdit *>(input))
            d->commit();
        else if (auto *n = qobject_cast<NumberEdit *>(input))
            n->commit();
        else if (auto *s = dynamic_cast<TypedSpin *>(input))
            s->commit();
        else if (EntryCheck *c = EntryCheckOf(input))
            c->commit();
    }
    for (QWidget *input : inputs) {
        if (!input)
            continue;
        QList<QWidget *> candidates{input};
        candidates += input->findChildren<QWidget *>();
        for (QWidget *c : candidates) {
            if (InputErrorOf(c).isEmpty())
                continue;
            if (auto *spin = dynamic_cast<TypedSpin *>(c))
                spin->commit(); // a value given from code since leaves no mark
            if (!InputErrorOf(c).isEmpty() && counts(c, input->window()))
                return c;
        }
    }
    return nullptr;
}

namespace {
// Brings a refused field into view (its tab or wizard page, its place in a scroll area or grid)
// and gives it the focus.
void revealField(QWidget *field)
{
    // show the field: its tab or wizard page, its place in a scroll area or grid
    for (QWidget *p = field; p && p->parentWidget(); p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (!stack || stack->currentWidget() == p)
            continue;
        if (auto *wizard = qobject_cast<Wizard *>(stack->parentWidget()); wizard && qobject_cast<WizardPage *>(p))
            wizard->setActivePage(static_cast<WizardPage *>(p));
        else if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(p);
        else
            stack->setCurrentWidget(p);
    }
    QModelIndex cell;
    if (QAbstractItemView *view = cellViewOf(field, &cell); view && cell.isValid())
        view->scrollTo(cell);
    for (QWidget *p = field->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
}

// The text a refused field holds: its own, or that of the line editor it is made of.
QString heldText(QWidget *field)
{
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        edit = qobject_cast<QLineEdit *>(field->focusProxy());
    if (!edit)
        edit = field->findChild<QLineEdit *>();
    return edit ? edit->text().trimmed() : QString();
}
} // namespace

void ShowRefusedEntry(QWidget *field)
{
    if (!field)
        return;
    const QString reason = InputErrorOf(field);
    const QString message = RefusedEntryMessageOf(field);
    QPointer<QWidget> shown = field;
    revealField(field);
    ShowErrorMessage(message);
    if (!shown)
        return;
    if (shown->isVisible())
        shown->setFocus(Qt::OtherFocusReason);
    MarkInputError(shown, reason); // the note under the field again
}

bool StopAtRefusedEntry(QWidget *root)
{
    CommitTypedEntry(root);
    QWidget *field = FirstRefusedEntry(root);
    if (!field)
        return false;
    ShowRefusedEntry(field);
    return true;
}

bool ConfirmSavingRefusedEntry(const QList<QWidget *> &inputs, const QString &what)
{
    QWidget *field = FirstRefusedInput(inputs);
    if (!field)
        return true;
    const QString reason = InputErrorOf(field);
    QString caption = FieldCaptionOf(field);
    caption = caption.isEmpty() ? QStringLiteral("Il valore") : QStringLiteral("Il campo \"%1\"").arg(caption);
    const QString text = heldText(field);
    const QString held = text.isEmpty() ? caption + QStringLiteral(" non è accettato: ")
                                        : caption + QStringLiteral(" contiene \"%1\", che non è accettato: ").arg(text);
    // Enter answers "No": what the screen shows as refused is not written by a key pressed on
    // the way
    const int answer = ShowMessageWithButtons(
        held + RefusedReasonClause(reason) + QStringLiteral("\r\nSalvare comunque %1 con questo valore?").arg(what),
        mkConferma, {QStringLiteral("&Sì"), QStringLiteral("&No")}, 1);
    if (answer == 0)
        return true;
    QPointer<QWidget> shown = field;
    revealField(field);
    if (shown)
        MarkInputError(shown, reason);
    return false;
}
