#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Editors keep a refused entry visible and marked (core/InputError.h). An action that reads a
// page's values (a print, a wizard's "Avanti", a calculation) asks here first, so nothing goes
// on from a field the screen shows as refused.

// A check of what a line editor holds: the sentence that refuses a text, empty for a valid
// (or empty) one. The editor keeps a refused text, marked, until it is corrected; the mark
// is set when the editor is left or committed and goes as soon as the text is valid.
using EntryCheckFunction = std::function<QString(const QString &text)>;

class EntryCheck : public QObject {
    Q_OBJECT
public:
    // Owned by the editor.
    EntryCheck(QLineEdit *edit, EntryCheckFunction check);
    // Judges the text as leaving the editor does; false when it is refused (and marked).
    bool commit();
    QString check(const QString &text) const { return m_check ? m_check(text) : QString(); }

private:
    QLineEdit *m_edit;
    EntryCheckFunction m_check;
};

// Puts a check on a line editor (replacing one it had); the text it holds now is judged at once.
EntryCheck *SetEntryCheck(QLineEdit *edit, EntryCheckFunction check);
// The check of an editor, or null.
EntryCheck *EntryCheckOf(const QWidget *editor);

// Commits the entry of the editor that has the focus under root, as leaving it would (a number,
// a date, a spin box, a checked text, a vertical grid's row, a grid cell's editor).
void CommitTypedEntry(QWidget *root);

// The first editor under root, in reading order, that holds a refused entry whose value counts:
// enabled, and shown unless only its tab or wizard page is not the current one. Null when none.
QWidget *FirstRefusedEntry(QWidget *root);

// Declares an input of a page where the page is made: the caption the user reads for it,
// which names it in every refusal (the stop before an action, a calculator's results guard,
// the note under a grid). A line editor may get the check of its text in the same call.
void DeclareInput(QWidget *editor, const QString &caption);
void DeclareInput(QLineEdit *editor, const QString &caption, EntryCheckFunction check);

// The name the user reads for an editor: the caption declared for it, its vertical grid row,
// its grid column, or the caption that names it (a label whose buddy it is, its form row);
// empty when it has none.
QString FieldCaptionOf(QWidget *editor);

// The sentence that names a refused field and says why; row counts from 1 for a grid's cell.
QString RefusedEntryMessage(const QString &caption, const QString &reason, int row = 0);
// The sentence for a refused editor, with its caption (and its row in a grid).
QString RefusedEntryMessageOf(QWidget *field);

// The first of inputs (each an editor or a group of them), in their order, that holds a
// refused entry whose value counts; each input's text is committed first, as leaving it would
// commit it. Null when none.
QWidget *FirstRefusedInput(const QList<QWidget *> &inputs);

// Says which field is refused and why, shows its tab or wizard page, gives it the focus and
// shows its note again.
void ShowRefusedEntry(QWidget *field);

// Commits the entry being typed; then, when a field under root is still refused, shows it
// (ShowRefusedEntry). True when the action must stop.
bool StopAtRefusedEntry(QWidget *root);

// Before a save of what inputs hold (each an editor or a group of them, committed first): when
// one of them holds a refused entry, says which, what it holds and why, and asks whether to save
// `what` ("il soggetto") all the same. "No", the default, shows the field with its note. True
// when the save goes on.
bool ConfirmSavingRefusedEntry(const QList<QWidget *> &inputs, const QString &what);
