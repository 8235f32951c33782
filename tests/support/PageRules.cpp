#include "support/PageRules.h"
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "platform/LinkLabel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/Wizard.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <cstdlib>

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

// The widest line of a text at a font.
int textWidth(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QFont bold(QFont f)
{
    f.setBold(true);
    return f;
}

QString quoted(const QString &text)
{
    QString t = text.simplified();
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString cut(const QWidget *w, const QString &text, int needed, int room)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    return QStringLiteral("%1 %2 needs %3 px, has %4 px").arg(n, quoted(text)).arg(needed).arg(room);
}

void labelProblems(QLabel *l, QStringList &out)
{
    if (l->text().isEmpty())
        return;
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        const int h = l->heightForWidth(l->width());
        if (h > l->height())
            out << cut(l, l->text(), h, l->height()) + QStringLiteral(" of height");
        return;
    }
    // a label's own measure of its text, with its margins, indent and frame
    const QSize need = l->minimumSizeHint();
    if (need.width() > l->width())
        out << cut(l, l->text(), need.width(), l->width());
    else if (need.height() > l->height() && l->fontMetrics().height() > room.height())
        out << cut(l, l->text(), need.height(), l->height()) + QStringLiteral(" of height");
}

void buttonProblems(QAbstractButton *b, QStringList &out)
{
    if (b->text().isEmpty())
        return;
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        // indicator, spacing and caption: what the style asks for the caption in one line
        const int need = b->sizeHint().width();
        if (need > b->width())
            out << cut(b, b->text(), need, b->width());
        return;
    }
    if (auto *p = qobject_cast<QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(p);
        opt.text = p->text();
        opt.icon = p->icon();
        opt.iconSize = p->iconSize();
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (p->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        const QRect room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
        int need = p->fontMetrics().size(Qt::TextShowMnemonic, p->text()).width();
        if (!p->icon().isNull())
            need += p->iconSize().width() + 4;
        if (p->menu())
            need += p->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, p);
        if (need > room.width())
            out << cut(p, p->text(), need, room.width());
        return;
    }
    if (auto *t = qobject_cast<QToolButton *>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const int need = t->sizeHint().width();
        if (need > t->width())
            out << cut(t, t->text(), need, t->width());
    }
}

void groupBoxProblems(QGroupBox *g, QStringList &out)
{
    if (g->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // styles that draw the title bold (Fusion) measure it so
    const int text = QFontMetrics(bold(g->font())).size(Qt::TextShowMnemonic, g->title()).width();
    const int room = g->width() - std::max(0, label.left());
    if (text > room)
        out << cut(g, g->title(), text, room);
}

void headerProblems(QHeaderView *h, QStringList &out)
{
    QAbstractItemModel *model = h->model();
    if (!model)
        return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
            continue;
        const QString text = model->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont font = h->font();
        if (const QVariant f = model->headerData(i, h->orientation(), Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>().resolve(font);
        // a header draws the sections of selected rows or columns bold
        if (h->highlightSections())
            font.setBold(true);
        const QFontMetrics fm(font);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int width = h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width();
        const int height = h->orientation() == Qt::Horizontal ? h->height() : h->sectionSize(i);
        int room = width - 2 * margin;
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
            room -= h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
        const QVariant a = model->headerData(i, h->orientation(), Qt::TextAlignmentRole);
        const Qt::Alignment align = a.isValid() ? Qt::Alignment(a.toInt()) : h->defaultAlignment();
        if (align & Qt::TextWordWrap) {
            // a wrapping caption: no word wider than the section, every line within its height
            const QRect r =
                fm.boundingRect(QRect(0, 0, std::max(room, 1), 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
            const QString where = QStringLiteral("%1 section %2 ")
                                      .arg(h->parentWidget() ? h->parentWidget()->objectName() : QString())
                                      .arg(i);
            if (r.width() > room)
                out << where + cut(h, text, r.width(), room);
            else if (r.height() > height - 2 * margin)
                out << where + cut(h, text, r.height(), height - 2 * margin) + QStringLiteral(" of height");
            continue;
        }
        const int need = textWidth(fm, text);
        const QString where = QStringLiteral("%1 section %2 ")
                                  .arg(h->parentWidget() ? h->parentWidget()->objectName() : QString())
                                  .arg(i);
        if (need > room)
            out << where + cut(h, text, need, room);
        else if (lines * fm.height() > height)
            out << where + cut(h, text, lines * fm.height(), height) + QStringLiteral(" of height");
    }
}

// The cells in view: each needs what its delegate asks for its text.
// The narrowest a column's caption reads whole in: on one line, or over the lines of a
// header that wraps.
int captionNeed(QHeaderView *h, int section)
{
    const QString text = h->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    QFont font = h->font();
    if (h->highlightSections())
        font.setBold(true);
    const QFontMetrics fm(font);
    const int full = textWidth(fm, text);
    const QVariant a = h->model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment align = a.isValid() ? Qt::Alignment(a.toInt()) : h->defaultAlignment();
    int width = full;
    if (align & Qt::TextWordWrap) {
        const int lines = std::max(1, (h->height() - 2 * margin) / fm.height());
        for (width = 1; width < full; ++width) {
            const QRect r = fm.boundingRect(QRect(0, 0, width, 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
            if (r.width() <= width && r.height() <= lines * fm.height())
                break;
        }
    }
    return width + 2 * margin;
}

// A grid that scrolls sideways although its columns would fit its width at what their
// captions and cells need: a column out of view looks empty, or cut at the edge.
void sidewaysProblems(QTableView *v, QStringList &out)
{
    QAbstractItemModel *model = v->model();
    if (!model || !v->horizontalScrollBar()->isVisible())
        return;
    int need = 0;
    for (int c = 0; c < model->columnCount(v->rootIndex()); ++c) {
        if (v->isColumnHidden(c))
            continue;
        int cells = 0;
        for (int r = 0; r < std::min(model->rowCount(v->rootIndex()), 50); ++r)
            cells = std::max(cells, v->sizeHintForIndex(model->index(r, c, v->rootIndex())).width());
        need += std::max(captionNeed(v->horizontalHeader(), c), cells + (v->showGrid() ? 1 : 0));
    }
    if (need <= v->viewport()->width())
        out << QStringLiteral("%1 scrolls sideways, its columns cut at the edge (they need %2 px, the grid has %3 px)")
                   .arg(v->objectName().isEmpty() ? QStringLiteral("grid") : v->objectName())
                   .arg(need)
                   .arg(v->viewport()->width());
}

void cellProblems(QTableView *v, QStringList &out)
{
    QAbstractItemModel *model = v->model();
    if (!model || !v->viewport()->isVisible())
        return;
    sidewaysProblems(v, out);
    const int first = v->rowAt(0), last = v->rowAt(v->viewport()->height() - 1);
    if (first < 0)
        return;
    const int rows = last < 0 ? model->rowCount(v->rootIndex()) - 1 : last;
    const int grid = v->showGrid() ? 1 : 0;
    for (int c = 0; c < model->columnCount(v->rootIndex()); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
            continue;
        const int room = v->columnWidth(c) - grid;
        for (int r = first; r <= rows; ++r) {
            if (v->isRowHidden(r))
                continue;
            const QModelIndex index = model->index(r, c, v->rootIndex());
            if (v->indexWidget(index))
                continue;
            const int need = v->sizeHintForIndex(index).width();
            if (need > room) {
                const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                out << QStringLiteral("%1 row %2 column %3: ")
                               .arg(v->objectName().isEmpty() ? QStringLiteral("grid") : v->objectName())
                               .arg(r)
                               .arg(quoted(header)) +
                           cut(v, index.data(Qt::DisplayRole).toString(), need, room);
                break; // one cell of a column tells it
            }
        }
    }
}

// QTabBar::tabSizeHint is protected: reached through a member pointer of a class that
// makes it public, the virtual call still goes to the bar's own.
struct OpenTabBar : QTabBar {
    using QTabBar::tabSizeHint;
};

void tabBarProblems(QTabBar *bar, QStringList &out)
{
    QSize (QTabBar::*sizeHint)(int) const = &OpenTabBar::tabSizeHint;
    const QString name = bar->parentWidget() && !bar->parentWidget()->objectName().isEmpty()
                             ? bar->parentWidget()->objectName()
                             : QStringLiteral("tab bar");
    for (QToolButton *arrow : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (arrow->isVisible()) {
            out << name + QStringLiteral(" needs scroll arrows to show its tabs");
            break;
        }
    // what of the bar shows: its parent (the page control) may be smaller
    QRect shown = bar->rect();
    if (QWidget *p = bar->parentWidget())
        shown &= QRect(bar->mapFrom(p, QPoint(0, 0)), p->size());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = bar->tabRect(i);
        const QString caption = bar->tabText(i).trimmed();
        if (!shown.contains(r))
            out << QStringLiteral("%1 tab %2 lies outside the %3 x %4 px shown")
                       .arg(name, quoted(caption))
                       .arg(shown.width())
                       .arg(shown.height());
        else if (const QSize need = (bar->*sizeHint)(i); r.width() < need.width() || r.height() < need.height())
            out << QStringLiteral("%1 tab %2 shortened to %3 x %4 px of %5 x %6 px")
                       .arg(name, quoted(caption))
                       .arg(r.width())
                       .arg(r.height())
                       .arg(need.width())
                       .arg(need.height());
    }
}

void lineEditProblems(QLineEdit *e, QStringList &out)
{
    QString text = e->displayText();
    if (text.isEmpty())
        text = e->placeholderText();
    QStringList texts{text};
    // a spin box holds the widest of its bounds too
    auto shown = [](const QAbstractSpinBox *s, QString number) {
        if (!s->isGroupSeparatorShown())
            number.remove(s->locale().groupSeparator());
        return number;
    };
    if (auto *s = qobject_cast<QSpinBox *>(e->parentWidget()))
        texts << s->prefix() + shown(s, s->locale().toString(s->maximum())) + s->suffix()
              << s->prefix() + shown(s, s->locale().toString(s->minimum())) + s->suffix();
    else if (auto *d = qobject_cast<QDoubleSpinBox *>(e->parentWidget()))
        texts << d->prefix() + shown(d, d->locale().toString(d->maximum(), 'f', d->decimals())) + d->suffix()
              << d->prefix() + shown(d, d->locale().toString(d->minimum(), 'f', d->decimals())) + d->suffix();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    // the editor keeps two pixels each side and one for the cursor
    const int room = contents.width() - m.left() - m.right() - 2 * 2 - 1;
    const QWidget *named = e->objectName().isEmpty() && e->parentWidget() ? e->parentWidget() : e;
    for (const QString &t : texts) {
        const int need = e->fontMetrics().horizontalAdvance(t);
        if (!t.isEmpty() && need > room) {
            out << cut(named, t, need, room);
            return;
        }
    }
}

void comboProblems(QComboBox *c, QStringList &out)
{
    if (c->isEditable())
        return; // its line edit is measured
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.rect = c->rect();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const int room = field.width() - 2;
    // a short list of choices is measured whole (each may be chosen); a long one by its current entry
    QStringList texts;
    if (c->count() <= 50)
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    else
        texts << c->currentText();
    if (c->property("wordWrap").toBool()) {
        // a box whose text wraps: no word wider than the field, the lines within its height
        for (const QString &t : texts) {
            const QRect r = c->fontMetrics().boundingRect(QRect(0, 0, std::max(room, 1), 100000),
                                                          Qt::AlignLeft | Qt::TextWordWrap, t);
            if (r.width() > room || r.height() > field.height()) {
                out << cut(c, t, r.width(), room) +
                           QStringLiteral(", %1 of %2 px high").arg(r.height()).arg(field.height());
                return;
            }
        }
        return;
    }
    for (const QString &t : texts) {
        int need = c->fontMetrics().horizontalAdvance(t);
        if (!c->itemIcon(c->findText(t)).isNull())
            need += c->iconSize().width() + 4;
        if (need > room) {
            out << cut(c, t, need, room);
            return;
        }
    }
}

} // namespace

namespace {

// The switchers of what part shows within w: tool boxes and stacks of their own (not the
// stack of a page control or of a wizard), the outermost ones only.
QList<QWidget *> switchers(QWidget *w)
{
    QList<QWidget *> out;
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        auto *stack = qobject_cast<QStackedWidget *>(c);
        const bool own =
            qobject_cast<QToolBox *>(c) || (stack && !qobject_cast<QTabWidget *>(w) && !qobject_cast<Wizard *>(w));
        if (own && !c->isHidden())
            out << c;
        else
            out << switchers(c);
    }
    return out;
}

// page in each of its shown forms: every item of its tool boxes and every page of its own
// stacks (those inside an item in turn), each switcher brought back to where it was.
void forEachView(QWidget *page, QWidget *within, const std::function<void(QWidget *, const QString &)> &fn,
                 const QString &path)
{
    const QList<QWidget *> found = switchers(within);
    if (found.isEmpty()) {
        fn(page, path);
        return;
    }
    for (QWidget *s : found) {
        auto *box = qobject_cast<QToolBox *>(s);
        auto *stack = qobject_cast<QStackedWidget *>(s);
        const int was = box ? box->currentIndex() : stack->currentIndex();
        const int count = box ? box->count() : stack->count();
        for (int i = 0; i < count; ++i) {
            if (box && !box->isItemEnabled(i))
                continue;
            box ? box->setCurrentIndex(i) : stack->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget *item = box ? box->widget(i) : stack->widget(i);
            const QString caption = box ? box->itemText(i).trimmed()
                                        : (item->objectName().isEmpty() ? QString::number(i + 1) : item->objectName());
            forEachView(page, item, fn, path + QStringLiteral(" / ") + caption);
        }
        box ? box->setCurrentIndex(was) : stack->setCurrentIndex(was);
        QApplication::processEvents();
    }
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
            forEachView(page, page, fn, here);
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
    // a set of radio buttons takes Tab once: reaching one of them reaches the set
    auto sameSet = [](QWidget *a, QWidget *b) {
        auto *ra = qobject_cast<QRadioButton *>(a), *rb = qobject_cast<QRadioButton *>(b);
        if (!ra || !rb)
            return false;
        if (ra->group() || rb->group())
            return ra->group() == rb->group() && ra->group()->exclusive();
        return ra->autoExclusive() && rb->autoExclusive() && ra->parentWidget() == rb->parentWidget();
    };
    auto reached = [&](QWidget *w) {
        return visited.contains(w) ||
               std::any_of(visited.begin(), visited.end(), [&](QWidget *v) { return sameSet(v, w); });
    };
    for (const QPointer<QWidget> &w : required)
        if (w && !reached(w.data()) && !optional(w))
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

QStringList cutTextProblems(QWidget *root)
{
    QStringList out;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    // the tabs that lead to root are part of what its user sees
    for (QWidget *p = root->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p))
            all.append(t->tabBar());
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        // a page wider or taller than its view with no scroll bar to reach the rest is cut
        if (auto *a = qobject_cast<QScrollArea *>(w); a && a->widget()) {
            const QSize page = a->widget()->size(), view = a->viewport()->size();
            if ((a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && page.width() > view.width()) ||
                (a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && page.height() > view.height()))
                out << QStringLiteral("%1 cuts its page: %2 x %3 px of %4 x %5 px, with no scroll bar for the rest")
                           .arg(nameOf(a))
                           .arg(view.width())
                           .arg(view.height())
                           .arg(page.width())
                           .arg(page.height());
        }
        if (auto *l = qobject_cast<QLabel *>(w))
            labelProblems(l, out);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            buttonProblems(b, out);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            groupBoxProblems(g, out);
        else if (auto *h = qobject_cast<QHeaderView *>(w))
            headerProblems(h, out);
        else if (auto *v = qobject_cast<QTableView *>(w))
            cellProblems(v, out);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            tabBarProblems(t, out);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            lineEditProblems(e, out);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            comboProblems(c, out);
    }
    out.removeDuplicates();
    return out;
}

void forEachWizardStep(QWidget *page, const QString &path,
                       const std::function<void(QWidget *step, const QString &path)> &fn)
{
    for (Wizard *w : page->findChildren<Wizard *>()) {
        if (!w->isVisible())
            continue;
        WizardPage *was = w->activePage();
        for (int i = 0; i < w->count(); ++i) {
            w->setActivePage(w->page(i));
            QApplication::processEvents();
            fn(w->page(i),
               path + QStringLiteral(" / ") + QString::number(i + 1) + QStringLiteral(". ") + w->page(i)->title());
        }
        if (was)
            w->setActivePage(was);
        QApplication::processEvents();
    }
}

namespace {

// What of w its user sees, in root's coordinates: its rectangle cut by every parent's.
QRect shownRect(const QWidget *w, const QWidget *root)
{
    QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget()) {
        r &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
        if (p == root)
            break;
    }
    return r;
}

// Widgets that show something of their own, not containers of others.
bool drawsItself(const QWidget *w)
{
    return w->metaObject() != &QWidget::staticMetaObject && !qobject_cast<const QStackedWidget *>(w) &&
           !isScrollViewport(w) &&
           !(w->parentWidget() && qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) &&
             static_cast<const QAbstractScrollArea *>(w->parentWidget())->viewport() == w);
}

QString noteName(const QWidget *note)
{
    const QWidget *editor = InputNoteEditor(note);
    const QString text = InputNoteText(editor);
    return QStringLiteral("the note of %1 %2").arg(editor ? nameOf(editor) : QStringLiteral("?"), quoted(text));
}

// The field a note stands under: its editor as laid out, or the grid of its cell.
const QWidget *fieldOf(const QWidget *editor)
{
    for (const QWidget *p = editor; p; p = p->parentWidget())
        if (auto *view = qobject_cast<const QAbstractItemView *>(p); view && p != editor)
            return view;
    const QWidget *a = editor;
    for (const QWidget *p = editor->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *combo = qobject_cast<const QComboBox *>(p);
        if (p->focusProxy() == a || (combo && combo->lineEdit() == a))
            a = p;
        else
            break;
    }
    return a;
}

void oneNoteProblems(QWidget *note, QWidget *root, QStringList &out)
{
    const QWidget *editor = InputNoteEditor(note);
    if (!editor)
        return;
    const QWidget *field = fieldOf(editor);
    // shown where the field is: scroll areas bring the field and the note into view
    for (QWidget *p = note->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(note, 0, 0);
            area->ensureWidgetVisible(const_cast<QWidget *>(field), 0, 0);
        }
    QApplication::processEvents();
    // what is read is the sentence: on a page wider than its view the note's line may run on
    // past the view while its text keeps to the part in view
    const QWidget *read = note->findChild<QLabel *>();
    if (!read)
        read = note;
    const QRect at(read->mapTo(root, QPoint(0, 0)), read->size());
    const QRect shown = shownRect(read, root);
    if (shown != at)
        out << QStringLiteral("%1 is cut: %2 x %3 px of %4 x %5 px shown")
                   .arg(noteName(note))
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(at.width())
                   .arg(at.height());
    if (auto *text = note->findChild<QLabel *>())
        labelProblems(text, out);
    // under its field, with no other field between the two
    const QRect f(field->mapTo(root, QPoint(0, 0)), field->size());
    const int left = std::max(at.left(), f.left()), right = std::min(at.right(), f.right());
    const QRect between(left, f.bottom() + 1, right - left + 1, at.top() - f.bottom() - 1);
    if (at.top() < f.bottom() || at.top() > f.bottom() + 60)
        out << QStringLiteral("%1 is not under its field (field %2..%3, note from %4)")
                   .arg(noteName(note))
                   .arg(f.top())
                   .arg(f.bottom())
                   .arg(at.top());
    else if (between.height() > 0)
        for (QWidget *w : root->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow() || w->isAncestorOf(note) || w->isAncestorOf(field) ||
                field->isAncestorOf(w) || w == field || !drawsItself(w) || qobject_cast<QLabel *>(w))
                continue;
            const QRect r = shownRect(w, root) & between;
            if (r.width() > 1 && r.height() > 1 && w->focusPolicy() != Qt::NoFocus) {
                out << QStringLiteral("%1 is parted from its field by %2").arg(noteName(note), nameOf(w));
                break;
            }
        }
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w == note || !w->isVisible() || w->isWindow() || w->isAncestorOf(note) || note->isAncestorOf(w) ||
            !drawsItself(w))
            continue;
        const QRect other = shownRect(w, root);
        const QRect both = other & shown;
        if (both.width() > 1 && both.height() > 1)
            out << QStringLiteral("%1 covers %2 (%3 x %4 px)")
                       .arg(noteName(note), nameOf(w))
                       .arg(both.width())
                       .arg(both.height());
    }
}

// The notes under root, shown ones only.
QList<QWidget *> shownNotes(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (InputNoteEditor(w) && w->isVisible())
            out << w;
    return out;
}

// Whether layout, or a layout in it, holds w.
bool holds(QLayout *layout, QWidget *w)
{
    if (layout->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *sub = layout->itemAt(i)->layout(); sub && holds(sub, w))
            return true;
    return false;
}

// The scroll area whose page holds w and can scroll, or null.
QScrollArea *scrollingArea(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->verticalScrollBar()->maximum() > 0)
            return area;
    return nullptr;
}

// A page wider than its window scrolls sideways: at either end, while its field is in view,
// the note's sentence lies within the part of its line in view, so it reads whole from its
// start.
void sidewaysNoteProblems(QWidget *note, QStringList &out)
{
    const QWidget *field = fieldOf(InputNoteEditor(note));
    const QWidget *text = note->findChild<QLabel *>();
    if (!text)
        return;
    for (QWidget *p = note->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area || area->horizontalScrollBar()->maximum() <= 0)
            continue;
        QScrollBar *bar = area->horizontalScrollBar();
        const int was = bar->value();
        for (const int to : {bar->minimum(), bar->maximum()}) {
            bar->setValue(to);
            QApplication::processEvents();
            const QWidget *view = area->viewport();
            const QRect f(field->mapTo(view, QPoint(0, 0)), field->size());
            const QRect t(text->mapTo(view, QPoint(0, 0)), text->size());
            // the part of the note's own line in view; one too narrow for a sentence may let
            // it run on, as its field does
            const QRect line(note->mapTo(view, QPoint(0, 0)), note->size());
            const int seenLeft = std::max(line.left(), 0), seenRight = std::min(line.right(), view->width() - 1);
            if (f.right() < 0 || f.left() >= view->width() || seenRight - seenLeft + 1 < 200)
                continue;
            if (t.left() < seenLeft || t.right() > seenRight)
                out << QStringLiteral("%1 reads from %2 to %3 px of a view %4 px wide when %5 scrolls sideways to %6")
                           .arg(noteName(note))
                           .arg(t.left())
                           .arg(t.right())
                           .arg(view->width())
                           .arg(nameOf(area))
                           .arg(to);
        }
        bar->setValue(was);
        QApplication::processEvents();
    }
}

} // namespace

QStringList noteProblems(QWidget *root)
{
    QStringList out;
    for (QWidget *note : shownNotes(root)) {
        oneNoteProblems(note, root, out);
        sidewaysNoteProblems(note, out);
    }
    out.removeDuplicates();
    return out;
}

QStringList refusalNoteProblems(QWidget *root)
{
    QStringList out;
    const QString sentence = QStringLiteral("Il valore non è accettato: questa frase lunga dice perché e resta "
                                            "intera sotto il campo, senza coprire gli altri campi della pagina");
    QList<QPointer<QLineEdit>> lines;
    for (QLineEdit *l : root->findChildren<QLineEdit *>())
        if (l->isVisible() && l->isEnabled() && !l->isReadOnly() && InputErrorOf(l).isEmpty())
            lines << l;
    for (const QPointer<QLineEdit> &line : lines) {
        if (!line || !line->isVisible())
            continue;
        MarkInputError(line, sentence);
        QApplication::processEvents();
        QWidget *note = InputNoteOf(line);
        if (!note || !note->isVisible()) {
            out << QStringLiteral("%1 refused shows no note").arg(nameOf(fieldOf(line)));
        } else {
            oneNoteProblems(note, root, out);
            // the note moves with the page, its field with it
            if (QScrollArea *area = scrollingArea(note); area && root->isAncestorOf(area)) {
                QScrollBar *bar = area->verticalScrollBar();
                const int was = bar->value();
                const QPoint gap = note->mapTo(root, QPoint(0, 0)) - fieldOf(line)->mapTo(root, QPoint(0, 0));
                bar->setValue(was > bar->maximum() / 2 ? 0 : bar->maximum());
                QApplication::processEvents();
                const QPoint now = note->mapTo(root, QPoint(0, 0)) - fieldOf(line)->mapTo(root, QPoint(0, 0));
                // a page that scrolls may wrap its lines anew (its scroll bar came or went): the
                // note stays under its field all the same
                const QPoint field = fieldOf(line)->mapTo(root, QPoint(0, 0));
                const int fieldBottom = field.y() + fieldOf(line)->height();
                const int noteTop = note->mapTo(root, QPoint(0, 0)).y();
                if (noteTop < fieldBottom - 1 || noteTop > fieldBottom + 60 || std::abs(now.y() - gap.y()) > 20)
                    out << QStringLiteral("%1 does not move with its field when %2 scrolls by %3 px (its distance "
                                          "from the field goes from %4 to %5)")
                               .arg(noteName(note), nameOf(area))
                               .arg(was - bar->value())
                               .arg(gap.y())
                               .arg(now.y());
                bar->setValue(was);
                QApplication::processEvents();
            }
            sidewaysNoteProblems(note, out);
        }
        ClearInputError(line);
        QApplication::processEvents();
        if (note && note->isVisible())
            out << QStringLiteral("%1 stays after the entry is corrected").arg(noteName(note));
        if (note && note->parentWidget() && note->parentWidget()->layout() &&
            holds(note->parentWidget()->layout(), note))
            out << QStringLiteral("the page keeps the room of the note of %1").arg(nameOf(fieldOf(line)));
    }
    out.removeDuplicates();
    return out;
}

QStringList undeclaredInputProblems(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        auto *line = qobject_cast<QLineEdit *>(w);
        const bool refuses = qobject_cast<NumberEdit *>(w) || dynamic_cast<TypedSpin *>(w) ||
                             (line && (EntryCheckOf(line) || qobject_cast<NullableDateEdit *>(w->parentWidget())));
        if (!refuses || (line && line->isReadOnly()))
            continue;
        if (FieldCaptionOf(w).isEmpty())
            out << QStringLiteral("%1 has no caption to name it when it refuses an entry").arg(nameOf(fieldOf(w)));
    }
    return out;
}

QStringList pageRuleProblems(QWidget *root)
{
    return horizontalFitProblems(root) + tabOrderProblems(root) + disabledLinkProblems(root) + cutTextProblems(root) +
           noteProblems(root) + undeclaredInputProblems(root);
}

} // namespace test
