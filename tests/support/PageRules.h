#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QTabWidget;
class QWidget;

// Shared checks of how a page or dialog meets its user; each answers the problems found,
// empty when the widget follows the rules.
namespace test {

// Every leaf page below a page control (tabs that are shown only, each made current in turn),
// including the pages of page controls nested in a page. fn gets the page and its path of
// tab captions.
void forEachPage(QTabWidget *pageControl, const std::function<void(QWidget *page, const QString &path)> &fn,
                 const QString &path = QString());

// Tab from the first editor (top left) visits every editor of root before the focus leaves
// root, each step going on in reading order (down, or right within the row, or up into a
// column further right).
QStringList tabOrderProblems(QWidget *root);

// Nothing of root lies beyond its right edge and no scroll area in it shows a horizontal
// scroll bar.
QStringList horizontalFitProblems(QWidget *root);

// Every disabled link of root is greyed and shows no hand cursor.
QStringList disabledLinkProblems(QWidget *root);

// All of the above.
QStringList pageRuleProblems(QWidget *root);

} // namespace test
