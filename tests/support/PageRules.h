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
// including the pages of page controls nested in a page; a page with tool boxes or stacks of
// its own comes once for each of their items. fn gets the page and its path of captions.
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

// Every text of root reads whole at the font it is drawn with: a label, button, check or
// radio caption and group title on one line within its width (a wrapping label within its
// height); each grid header section holds its caption, bold too (the way a header of a
// selected column is drawn), and each shown cell its text; a grid scrolls sideways only when
// its columns need more than its width; a tab bar shows all its tabs
// whole, with no scroll arrows; an editor holds its value, mask or placeholder; a combo box
// shows each of its entries unshortened.
QStringList cutTextProblems(QWidget *root);

// Every step of every wizard shown in page, each made active in turn (the active step again
// at the end). fn gets the step and its path: the page's path and the step's title.
void forEachWizardStep(QWidget *page, const QString &path,
                       const std::function<void(QWidget *step, const QString &path)> &fn);

// Every note of a refused field shown in root takes room of its own: it covers no other
// widget, reads whole where its page shows it, and sits under its field (or under the grid
// of its cell); on a page that scrolls sideways its sentence stays within the view.
QStringList noteProblems(QWidget *root);

// Refuses each text editor of root in turn (a line of its own, a date, spin or combo box's
// line) with a long sentence: its note follows the rules of noteProblems, moves with the
// page when the page scrolls up, down or sideways, and goes when the entry is corrected, leaving the page as it was.
QStringList refusalNoteProblems(QWidget *root);

// Every editor of root that can refuse an entry (a number, an amount, a date, a spin box, a
// checked text) has a caption declared for it, which names it in every refusal.
QStringList undeclaredInputProblems(QWidget *root);

// All of the above but refusalNoteProblems (which refuses fields).
QStringList pageRuleProblems(QWidget *root);

} // namespace test
