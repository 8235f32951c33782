#include "platform/GridFooter.h"
#include "platform/TableRoles.h"
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridFooter::GridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    watchModel();
}

void GridFooter::watchModel()
{
    if (!m_view || m_model == m_view->model())
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = m_view->model();
    if (!m_model)
        return;
    auto repaint = [this] { update(); };
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, repaint);
    connect(m_model, &QAbstractItemModel::modelReset, this, repaint);
    connect(m_model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, repaint);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, repaint);
}

QString GridFooter::text(int column) const
{
    const QAbstractItemModel *m = m_view ? m_view->model() : nullptr;
    return m ? m->headerData(column, Qt::Horizontal, TableRole::Footer).toString() : QString();
}

QSize GridFooter::sizeHint() const { return QSize(QWidget::sizeHint().width(), fontMetrics().height() + 8); }

void GridFooter::paintEvent(QPaintEvent *)
{
    watchModel();
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!m_view || !m_model)
        return;
    // Columns start where the view's cells start: after its frame and row header.
    int left = m_view->frameWidth() + (m_view->verticalHeader()->isHidden() ? 0 : m_view->verticalHeader()->width());
    left += m_view->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    p.setClipRect(QRect(left, 0, m_view->viewport()->width(), height()));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        const QRect cell(left + m_view->columnViewportPosition(c), 0, m_view->columnWidth(c), height());
        p.setPen(palette().mid().color());
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString t = text(c);
        if (t.isEmpty())
            continue;
        const QVariant a = m_model->rowCount() > 0 ? m_model->index(0, c).data(Qt::TextAlignmentRole) : QVariant();
        const int align = a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(palette().windowText().color());
        p.drawText(cell.adjusted(4, 0, -4, 0), (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   fontMetrics().elidedText(t, Qt::ElideRight, cell.width() - 8));
    }
}
