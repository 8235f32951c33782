#pragma once
#include <QPageSize>
#include <QString>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;
class ReferenceGridView;

// Parts shared by the reference list windows: a ribbon with one tab of button groups, large
// buttons and the search box.
QTabWidget *NewRibbon(QWidget *parent, const QString &tabCaption, QBoxLayout **groups);
QGroupBox *NewRibbonGroup(QBoxLayout *groups, const QString &caption);
// icon: "print" or "add".
QToolButton *NewLargeButton(QGroupBox *group, const char *name, const QString &caption, const QString &icon);
QLineEdit *NewSearchBox(QGroupBox *group, const char *name, const QString &hint);

// A plain message box over a window (its caption is the program's).
void ShowPlainMessage(QWidget *owner, const QString &text);

// Modal print preview of the rows a list shows (its filter and sort, its shown columns;
// not the new-item row) on the given paper.
void PreviewReferenceList(ReferenceGridView *view, const QString &title, QPageSize::PageSizeId paper, QWidget *parent);
