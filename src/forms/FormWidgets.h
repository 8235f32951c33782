#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// Small builders the form pages and dialogs share.
namespace formwidgets {

// A named line editor; maxLength 0 leaves the length free, upper turns typed letters to capitals.
QLineEdit *textEdit(QWidget *parent, const char *name, int maxLength = 0, bool upper = false);

// A caption above its editor (the caption's mnemonic focuses the editor).
QWidget *captioned(const QString &caption, QWidget *editor);

} // namespace formwidgets
