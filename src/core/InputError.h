#pragma once
#include <QString>

class QWidget;

// An entry that is not a valid value: the editor keeps the typed text, is marked (a light red
// background) and says in one Italian sentence what is wrong, in a note under the editor and in
// its tool tip. The mark stays until the entry is corrected or the editor is given a value.
// The note takes a line of its own in the page's layout, under the editor (under the grid for
// a grid's cell), so it covers no other field and moves with the page.
void MarkInputError(QWidget *editor, const QString &message);
void ClearInputError(QWidget *editor);
// The sentence of the entry refused last, empty when the editor holds a valid entry.
QString InputErrorOf(const QWidget *editor);
// Shows the note under the editor without marking the entry: the editor holds a valid entry,
// but something the user did was not taken (and the note says why). It goes with the next key
// or when the editor is left.
void ShowInputNote(QWidget *editor, const QString &message);
// The note of an editor (null before the first), whether shown or not, and its text.
QWidget *InputNoteOf(const QWidget *editor);
QString InputNoteText(const QWidget *editor);
// The editor a note belongs to; null when w is no note.
QWidget *InputNoteEditor(const QWidget *note);
// The one sentence that says a field is refused and why: `Correggere il campo "<caption>"[ della
// riga N]: <reason>.`, row counting from 1 for a grid's cell (0 for no row).
QString RefusedEntrySentence(const QString &caption, const QString &reason, int row = 0);
// A reason as the clause after a colon in those sentences: first letter small (an acronym
// kept), a full stop at the end.
QString RefusedReasonClause(const QString &reason);
