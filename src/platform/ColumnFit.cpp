#include "platform/ColumnFit.h"
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>

namespace {

// Rows looked at for the cells' widths: enough for any list of the pages, bounded for a
// long one.
constexpr int kMeasuredRows = 200;

// The view's property with the text some columns want, by column number.
const char *const kWantedTexts = "columnWantedTexts";

class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView *view)
        : QObject(view), m_view(view), m_viewObject(view), m_viewportObject(view->viewport())
    {
        setObjectName(QStringLiteral("ColumnFitter"));
        QHeaderView *h = view->horizontalHeader();
        h->setSectionResizeMode(QHeaderView::Interactive);
        h->setStretchLastSection(false);
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        watchModel();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // a view being destroyed gives its focus away while it is no longer a table view
            if (m_deferred && !within(now) && qobject_cast<const QTableView *>(m_viewObject)) {
                m_deferred = false;
                fit();
            }
        });
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Compared with the pointers kept at the start: the filter also sees the events of a view
        // being destroyed, when it is no longer a table view.
        if ((o == m_viewportObject && e->type() == QEvent::Resize) ||
            (o == m_viewObject && (e->type() == QEvent::Show || e->type() == QEvent::FontChange)))
            fit();
        return false;
    }

    void fit();

private:
    void watchModel();
    void later()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            // A refit moves the columns under the pointer: while the user works in the grid the
            // widths stay (the next click lands where it was aimed), and follow the rows once
            // the focus has left it.
            if (within(QApplication::focusWidget())) {
                m_deferred = true;
                return;
            }
            fit();
        });
    }
    bool within(const QWidget *w) const { return w && (w == m_view || m_view->isAncestorOf(w)); }
    int captionWidth(int column) const;
    int cellWidth(int column) const;
    // The width a column's chosen text wants (SetColumnWantedText), 0 when none.
    int wantedWidth(int column) const;

    QTableView *m_view;
    const QObject *m_viewObject;
    const QObject *m_viewportObject;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    bool m_pending = false;
    bool m_deferred = false; // a refit waits for the focus to leave the grid
    bool m_fitting = false;
};

void ColumnFitter::watchModel()
{
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_model = m_view->model();
    if (!m_model)
        return;
    auto again = [this] { later(); };
    m_connections << connect(m_model, &QAbstractItemModel::modelReset, this, again)
                  << connect(m_model, &QAbstractItemModel::rowsInserted, this, again)
                  << connect(m_model, &QAbstractItemModel::rowsRemoved, this, again)
                  << connect(m_model, &QAbstractItemModel::columnsInserted, this, again)
                  << connect(m_model, &QAbstractItemModel::columnsRemoved, this, again)
                  << connect(m_model, &QAbstractItemModel::layoutChanged, this, again)
                  << connect(m_model, &QAbstractItemModel::dataChanged, this, again)
                  << connect(m_model, &QAbstractItemModel::headerDataChanged, this, again);
}

int ColumnFitter::captionWidth(int column) const
{
    QHeaderView *h = m_view->horizontalHeader();
    const QString text = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    QFont font = h->font();
    if (h->highlightSections())
        font.setBold(true);
    const QFontMetrics fm(font);
    const int full = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, text).width();
    int width = full;
    const QVariant a = m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment align = a.isValid() ? Qt::Alignment(a.toInt()) : h->defaultAlignment();
    if (align & Qt::TextWordWrap) {
        // the narrowest width at which the wrapped caption keeps within the header's lines
        const int height = h->minimumHeight() > 0 ? h->minimumHeight() : h->sizeHint().height();
        const int lines = std::max(1, (height - 2 * margin) / fm.height());
        auto fits = [&](int w) {
            const QRect r = fm.boundingRect(QRect(0, 0, w, 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
            return r.width() <= w && r.height() <= lines * fm.height();
        };
        int low = 1, high = full;
        while (low < high) {
            const int mid = (low + high) / 2;
            fits(mid) ? high = mid : low = mid + 1;
        }
        width = high;
    }
    return width + 2 * margin + 2;
}

int ColumnFitter::cellWidth(int column) const
{
    int width = 0;
    const int rows = std::min(m_model->rowCount(m_view->rootIndex()), kMeasuredRows);
    for (int r = 0; r < rows; ++r)
        width = std::max(width, m_view->sizeHintForIndex(m_model->index(r, column, m_view->rootIndex())).width());
    return width + (m_view->showGrid() ? 1 : 0);
}

int ColumnFitter::wantedWidth(int column) const
{
    const QVariantMap least = m_view->property(kWantedTexts).toMap();
    const auto it = least.find(QString::number(column));
    if (it == least.end())
        return 0;
    // as the cell's editor shows it: the line editor's own margin of 2 on each side, and its cursor
    return m_view->fontMetrics().horizontalAdvance(it.value().toString()) + 2 * 2 + 2 + (m_view->showGrid() ? 1 : 0);
}

void ColumnFitter::fit()
{
    if (m_view->model() != m_model)
        watchModel(); // a model set after the fitter
    if (m_fitting || !m_model)
        return;
    m_fitting = true;
    QList<int> columns, need, want;
    int total = 0, wanted = 0;
    for (int c = 0; c < m_model->columnCount(m_view->rootIndex()); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        columns << c;
        need << std::max({captionWidth(c), cellWidth(c), 24});
        want << std::max(need.last(), wantedWidth(c));
        total += need.last();
        wanted += want.last();
    }
    const int room = m_view->viewport()->width();
    // a grid that scrolls sideways all the same (its cells need more than its width) gives every
    // column what it wants
    QList<int> width = total >= room ? want : need;
    if (room >= wanted) {
        // every column as wide as its text wants; the rest shared out in proportion
        const int extra = room - wanted;
        int given = 0;
        for (int i = 0; i < columns.size(); ++i) {
            int share = wanted > 0 ? int(qint64(extra) * want[i] / wanted) : 0;
            if (i == columns.size() - 1)
                share = extra - given; // the rounding's rest, so the columns fill the grid
            given += share;
            width[i] = want[i] + share;
        }
    } else if (room > total) {
        // the room beyond what each column needs goes to the columns that want more, in
        // proportion to what each lacks
        const int extra = room - total;
        int given = 0, last = -1;
        for (int i = 0; i < columns.size(); ++i) {
            const int share = int(qint64(extra) * (want[i] - need[i]) / (wanted - total));
            width[i] += share;
            given += share;
            if (want[i] > need[i])
                last = i;
        }
        if (last >= 0)
            width[last] += extra - given;
    }
    for (int i = 0; i < columns.size(); ++i)
        m_view->horizontalHeader()->resizeSection(columns[i], width[i]);
    m_fitting = false;
}

} // namespace

void SetColumnWantedText(QTableView *view, int column, const QString &text)
{
    QVariantMap least = view->property(kWantedTexts).toMap();
    least.insert(QString::number(column), text);
    view->setProperty(kWantedTexts, least);
    if (QObject *fitter = view->findChild<QObject *>(QStringLiteral("ColumnFitter"), Qt::FindDirectChildrenOnly))
        static_cast<ColumnFitter *>(fitter)->fit();
}

void FitColumnsToContents(QTableView *view)
{
    if (view->findChild<QObject *>(QStringLiteral("ColumnFitter"), Qt::FindDirectChildrenOnly))
        return;
    (new ColumnFitter(view))->fit();
}
