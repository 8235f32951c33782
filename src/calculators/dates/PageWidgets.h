#pragma once
#include "core/Currency.h"
#include <QString>

class CurrencyEdit;
class QAction;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// Small builders shared by the calculator tabs of this folder.
namespace datepages {

// Whole-number spin editor showing its unit after the number ("0 gg").
QSpinBox *NewSpinEdit(QWidget *parent, const char *name, const QString &unit, int minimum, int maximum, int value,
                      bool buttons = true);

CurrencyEdit *NewCurrencyEdit(QWidget *parent, const char *name);
QGroupBox *NewGroupBox(QWidget *parent, const char *name, const QString &caption);

// A "calcoli" action and the button that runs it.
QAction *NewCalcAction(QWidget *owner, const char *name, const QString &caption);
QPushButton *NewActionButton(QWidget *parent, const char *name, QAction *action);

QLabel *NewCaption(QWidget *parent, const QString &text, QWidget *buddy);
// The caption in column 0 and its editor in column 1 of the row.
void AddCaptionedRow(QGridLayout *grid, int row, const QString &caption, QWidget *editor);

// The amount shown, an empty editor counting as 0.
Currency AmountOf(const CurrencyEdit *edit);

// Enter (either key) presses the tab's default button; true when the key was used.
bool PressDefaultOnEnter(QKeyEvent *event, QPushButton *defaultButton);

} // namespace datepages
