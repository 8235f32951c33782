#pragma once
#include <QString>

class QLineEdit;
class QVBoxLayout;
class QWidget;

// Small builders the form pages and dialogs share.
namespace formwidgets {

// A named line editor; maxLength 0 leaves the length free, upper turns typed letters to capitals.
QLineEdit *textEdit(QWidget *parent, const char *name, int maxLength = 0, bool upper = false);

// Gives an object its name and answers it.
template <class T>
T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The layout of a wizard page, with the margins every wizard page has.
QVBoxLayout *pageLayout(QWidget *page);

// A caption above its editor (the caption's mnemonic focuses the editor).
QWidget *captioned(const QString &caption, QWidget *editor);

} // namespace formwidgets
