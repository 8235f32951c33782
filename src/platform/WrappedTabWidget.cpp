#include "platform/WrappedTabWidget.h"
#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace {
constexpr int kMaxLines = 3; // as narrowestWidth() counts
constexpr int kPadding = 12; // left and right of a caption, within its tab
} // namespace

WrappedTabBar::WrappedTabBar(QWidget *parent) : QTabBar(parent)
{
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setUsesScrollButtons(true); // only should the captions not fit even in three lines
}

QFont WrappedTabBar::boldFont() const
{
    QFont f = font();
    f.setBold(true); // the current tab's caption is drawn bold: every tab is measured so
    return f;
}

namespace {

// Words a line never ends with: the phrase would read cut.
bool bindsToNext(const QString &word)
{
    static const QStringList words = {
        QStringLiteral("a"),     QStringLiteral("ad"),    QStringLiteral("al"),  QStringLiteral("alla"),
        QStringLiteral("con"),   QStringLiteral("da"),    QStringLiteral("dal"), QStringLiteral("dalla"),
        QStringLiteral("degli"), QStringLiteral("dei"),   QStringLiteral("del"), QStringLiteral("della"),
        QStringLiteral("delle"), QStringLiteral("dello"), QStringLiteral("di"),  QStringLiteral("e"),
        QStringLiteral("gli"),   QStringLiteral("i"),     QStringLiteral("il"),  QStringLiteral("in"),
        QStringLiteral("la"),    QStringLiteral("le"),    QStringLiteral("lo"),  QStringLiteral("nel"),
        QStringLiteral("o"),     QStringLiteral("per"),   QStringLiteral("più"), QStringLiteral("su"),
        QStringLiteral("tra"),   QStringLiteral("un"),    QStringLiteral("una"), QStringLiteral("uno")};
    return words.contains(word.toLower());
}

// Where a phrase's words may go on to a new line: not after a word that binds to the next one,
// not before a single letter ("Quadro B", "una o più").
bool breaksBefore(const QStringList &words, int i) { return !bindsToNext(words[i - 1]) && words[i].size() > 1; }

} // namespace

int WrappedTabBar::linesWidth(const QStringList &lines) const
{
    const QFontMetrics fm(boldFont());
    int w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

QList<QStringList> WrappedTabBar::layouts(const QString &caption) const
{
    const QString whole = caption.simplified();
    QList<QStringList> out{{whole}};
    // first the parts the caption's dashes separate, each on its own line
    QStringList lines = whole.split(QStringLiteral(" - "), Qt::SkipEmptyParts);
    if (lines.size() > kMaxLines)
        return out;
    if (lines.size() > 1 && linesWidth(lines) < linesWidth(out.last()))
        out << lines;
    // then the widest line breaks where its phrase allows, as long as the caption gets narrower
    while (lines.size() < kMaxLines) {
        QStringList best;
        for (int l = 0; l < lines.size(); ++l) {
            const QStringList words = lines[l].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 1; i < words.size(); ++i) {
                if (!breaksBefore(words, i))
                    continue;
                QStringList candidate = lines;
                candidate[l] = words.mid(0, i).join(QLatin1Char(' '));
                candidate.insert(l + 1, words.mid(i).join(QLatin1Char(' ')));
                if (best.isEmpty() || linesWidth(candidate) < linesWidth(best))
                    best = candidate;
            }
        }
        if (best.isEmpty() || linesWidth(best) >= linesWidth(lines))
            break;
        lines = best;
        out << lines;
    }
    return out;
}

QStringList WrappedTabBar::captionLines(int index) const
{
    const QString caption = tabText(index).simplified();
    const auto it = m_broken.constFind(caption);
    return it != m_broken.constEnd() ? *it : QStringList{caption};
}

QSize WrappedTabBar::tabSizeHint(int index) const
{
    const QFontMetrics fm(boldFont());
    return QSize(linesWidth(captionLines(index)) + 2 * kPadding, m_lines * fm.lineSpacing() + 12);
}

int WrappedTabBar::narrowestWidth() const
{
    int total = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            total += linesWidth(layouts(tabText(i)).last()) + 2 * kPadding;
    return total + 4;
}

void WrappedTabBar::fitTo(int width)
{
    m_width = width - 4; // the bar's own offset within the page control
    // every caption on one line; while the tabs do not fit, the widest caption that can takes
    // its next, narrower form
    QList<QList<QStringList>> forms;
    QList<int> chosen;
    int total = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        forms << layouts(tabText(i));
        chosen << 0;
        total += linesWidth(forms.last().first()) + 2 * kPadding;
    }
    while (total > m_width) {
        int widest = -1, widestWidth = 0;
        for (int t = 0; t < forms.size(); ++t) {
            const int w = linesWidth(forms[t][chosen[t]]);
            if (chosen[t] + 1 < forms[t].size() && w > widestWidth) {
                widest = t;
                widestWidth = w;
            }
        }
        if (widest < 0)
            break; // as narrow as they go: the scroll arrows show
        ++chosen[widest];
        total += linesWidth(forms[widest][chosen[widest]]) - widestWidth;
    }
    QHash<QString, QStringList> broken;
    int lines = 1;
    for (int t = 0; t < forms.size(); ++t) {
        const QStringList &form = forms[t][chosen[t]];
        lines = std::max(lines, int(form.size()));
        if (form.size() > 1)
            broken.insert(forms[t].first().first(), form);
    }
    if (lines != m_lines || broken != m_broken) {
        m_lines = lines;
        m_broken = broken;
        // a changed size hint is taken up when the tabs are laid out again
        setIconSize(iconSize() + QSize(1, 1));
        setIconSize(iconSize() - QSize(1, 1));
        updateGeometry();
        update();
    }
}

void WrappedTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    if (m_width > 0)
        fitTo(m_width + 4);
}

void WrappedTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    if (m_width > 0)
        fitTo(m_width + 4);
}

void WrappedTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // a tab shown or hidden may ask for another number of lines
    if (m_width > 0)
        fitTo(m_width + 4);
}

void WrappedTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.text.clear();
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        QFont f = font();
        f.setBold(i == currentIndex());
        p.setFont(f);
        p.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(tabRect(i), Qt::AlignCenter, captionLines(i).join(QLatin1Char('\n')));
    }
}

WrappedTabWidget::WrappedTabWidget(QWidget *parent) : QTabWidget(parent) { setTabBar(new WrappedTabBar(this)); }

void WrappedTabWidget::resizeEvent(QResizeEvent *e)
{
    static_cast<WrappedTabBar *>(tabBar())->fitTo(e->size().width());
    QTabWidget::resizeEvent(e);
}

void WrappedTabWidget::showEvent(QShowEvent *e)
{
    static_cast<WrappedTabBar *>(tabBar())->fitTo(width());
    QTabWidget::showEvent(e);
}

QSize WrappedTabWidget::minimumSizeHint() const
{
    const QSize own = QTabWidget::minimumSizeHint();
    return {std::max(own.width(), static_cast<WrappedTabBar *>(tabBar())->narrowestWidth()), own.height()};
}
