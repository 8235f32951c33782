#pragma once
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// Small builders shared by the calculator tabs of this folder.
namespace datepages {

// Whole-number spin editor showing its unit after the number ("0 gg").
QSpinBox *NewSpinEdit(QWidget *parent, const char *name, const QString &unit, int minimum, int maximum, int value,
                      bool buttons = true);

// A "calcoli" action and the button that runs it.
QAction *NewCalcAction(QWidget *owner, const char *name, const QString &caption);
QPushButton *NewActionButton(QWidget *parent, const char *name, QAction *action);

QLabel *NewCaption(QWidget *parent, const QString &text, QWidget *buddy);

} // namespace datepages
