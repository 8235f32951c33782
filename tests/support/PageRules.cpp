#include "support/PageRules.h"
#include "platform/LinkLabel.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace test {

namespace {

QString nameOf(const QWidget *w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        n += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    return n;
}

// The viewport of a scroll area that holds a page: it hands the focus to the area, yet the
// editors are the ones it shows.
bool isScrollViewport(const QWidget *w)
{
    auto *area = qobject_cast<const QScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

bool isContainer(const QWidget *w)
{
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return !g->isCheckable();
    return qobject_cast<const QScrollArea *>(w) || qobject_cast<const QTabWidget *>(w) ||
           qobject_cast<const QStackedWidget *>(w) || isScrollViewport(w);
}

bool takesTab(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && ((w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) &&
           !isContainer(w);
}

// The editor a focus widget belongs to: its outermost ancestor below root that takes Tab
// (the spin box of its line edit, say).
QWidget *unitOf(QWidget *w, QWidget *root)
{
    if (!root->isAncestorOf(w))
        return nullptr;
    QWidget *unit = nullptr;
    for (QWidget *p = w; p && p != root; p = p->parentWidget())
        if (takesTab(p))
            unit = p;
    return unit;
}

QList<QWidget *> editors(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (takesTab(w) && unitOf(w, root) == w)
            out.append(w);
    return out;
}

QRect rectIn(const QWidget *w, const QWidget *root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

bool before(const QRect &a, const QRect &b)
{
    if (a.bottom() < b.top())
        return true;
    if (b.bottom() < a.top())
        return false;
    return a.left() < b.left();
}

// b may follow a: further down, right within the row, or up into a column to the right.
bool goesOn(const QRect &a, const QRect &b)
{
    constexpr int tol = 4;
    const bool sameRow = b.top() < a.bottom() - tol && a.top() < b.bottom() - tol;
    if (sameRow)
        return b.center().x() >= a.center().x() - tol;
    if (b.top() >= a.top())
        return true;
    return b.left() >= a.right() - tol;
}

// Radio buttons of an exclusive set take Tab only once.
bool optional(QWidget *w)
{
    auto *r = qobject_cast<QRadioButton *>(w);
    return r && r->autoExclusive() && !r->isChecked();
}

// A window shown for a moment (the wait popup of a list being loaded) takes the activation
// with it on the headless platform, where no window manager hands it back as a desktop does.
void keepActive(QWidget *root)
{
    QWidget *window = root->window();
    if (QApplication::activeWindow() == window || !window->isVisible())
        return;
    window->activateWindow();
    QApplication::processEvents();
}

} // namespace

void forEachPage(QTabWidget *pc, const std::function<void(QWidget *, const QString &)> &fn, const QString &path)
{
    for (int i = 0; i < pc->count(); ++i) {
        if (!pc->isTabVisible(i))
            continue;
        pc->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget *page = pc->widget(i);
        const QString here = path.isEmpty() ? pc->tabText(i).trimmed() : path + " / " + pc->tabText(i).trimmed();
        QList<QTabWidget *> inner;
        for (QTabWidget *t : page->findChildren<QTabWidget *>()) {
            QWidget *p = t->parentWidget();
            while (p && p != page && !qobject_cast<QTabWidget *>(p))
                p = p->parentWidget();
            if (p == page && !t->isHidden())
                inner.append(t);
        }
        if (inner.isEmpty())
            fn(page, here);
        for (QTabWidget *t : inner)
            forEachPage(t, fn, here);
    }
}

QStringList tabOrderProblems(QWidget *root)
{
    QStringList problems;
    QList<QWidget *> all = editors(root);
    if (all.isEmpty())
        return problems;
    std::stable_sort(all.begin(), all.end(),
                     [root](QWidget *a, QWidget *b) { return before(rectIn(a, root), rectIn(b, root)); });
    QList<QPointer<QWidget>> required;
    for (QWidget *w : all)
        required.append(w);
    QWidget *start = all.constFirst();
    keepActive(root);
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget *> visited{start};
    QPointer<QWidget> current = start; // an in-place editor goes when the focus leaves it
    for (int step = 0; step < all.size() * 3 + 10; ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        keepActive(root);
        QWidget *now = QApplication::focusWidget();
        QWidget *unit = now ? unitOf(now, root) : nullptr;
        if (current && unit == current) {
            // an editor that takes Tab itself (a grid): leave it the way Qt's chain goes
            QWidget *next = current->nextInFocusChain();
            while (next && next != current && !(takesTab(next) && !current->isAncestorOf(next)))
                next = next->nextInFocusChain();
            if (!next || next == current)
                break;
            next->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            now = QApplication::focusWidget();
            unit = now ? unitOf(now, root) : nullptr;
        }
        if (!unit || unit == start)
            break; // the focus left root or came round
        if (current && !goesOn(rectIn(current, root), rectIn(unit, root)))
            problems << QStringLiteral("Tab goes back from %1 to %2").arg(nameOf(current), nameOf(unit));
        if (visited.contains(unit))
            break;
        visited.append(unit);
        current = unit;
    }
    for (const QPointer<QWidget> &w : required)
        if (w && !visited.contains(w.data()) && !optional(w))
            problems << QStringLiteral("Tab leaves before reaching %1 (last %2)")
                            .arg(nameOf(w), current ? nameOf(current) : QStringLiteral("-"));
    return problems;
}

QStringList horizontalFitProblems(QWidget *root)
{
    QStringList problems;
    for (QScrollArea *a : root->findChildren<QScrollArea *>())
        if (a->isVisible() && a->horizontalScrollBar()->isVisible())
            problems << QStringLiteral("%1 scrolls sideways (content %2 px, room %3 px)")
                            .arg(nameOf(a))
                            .arg(a->widget() ? a->widget()->width() : 0)
                            .arg(a->viewport()->width());
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        // What a scroll area shows is cut at its viewport: a page's content is measured against
        // the viewport that shows it; the inner parts of grids and other views are their own.
        QWidget *frame = root;
        for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(p);
                area && area->widget() && area->widget()->isAncestorOf(w)) {
                frame = area->viewport();
                break;
            }
            if (qobject_cast<QAbstractScrollArea *>(p)) {
                frame = nullptr;
                break;
            }
        }
        if (!frame)
            continue;
        const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
        if (r.right() > frame->width())
            problems << QStringLiteral("%1 ends at %2 px, beyond the %3 px of the %4")
                            .arg(nameOf(w))
                            .arg(r.right())
                            .arg(frame->width())
                            .arg(frame == root ? QStringLiteral("page") : QStringLiteral("scrolled page"));
    }
    return problems;
}

QStringList disabledLinkProblems(QWidget *root)
{
    QStringList problems;
    for (LinkLabel *l : root->findChildren<LinkLabel *>()) {
        if (l->isEnabled())
            continue;
        if (l->cursor().shape() == Qt::PointingHandCursor)
            problems << nameOf(l) + QStringLiteral(" disabled shows the hand cursor");
        const QColor shown = l->palette().color(QPalette::Disabled, l->foregroundRole());
        if (shown == l->palette().color(QPalette::Active, QPalette::Link))
            problems << nameOf(l) + QStringLiteral(" disabled keeps the link colour");
    }
    return problems;
}

QStringList pageRuleProblems(QWidget *root)
{
    return horizontalFitProblems(root) + tabOrderProblems(root) + disabledLinkProblems(root);
}

} // namespace test
