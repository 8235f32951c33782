#pragma once
#include <QString>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;

// Parts shared by the reference list windows: a ribbon with one tab of button groups, large
// buttons and the search box.
QTabWidget *NewRibbon(QWidget *parent, const QString &tabCaption, QBoxLayout **groups);
QGroupBox *NewRibbonGroup(QBoxLayout *groups, const QString &caption);
QToolButton *NewLargeButton(QGroupBox *group, const char *name, const QString &caption, const QString &glyph);
QLineEdit *NewSearchBox(QGroupBox *group, const char *name, const QString &hint);

// A plain message box over a window (its caption is the program's).
void ShowPlainMessage(QWidget *owner, const QString &text);
