#include "data/GridColumn.h"
#include <QHeaderView>
#include <QTableView>

GridColumn::GridColumn(QTableView *view, int column, const QString &name)
    : QObject(view), m_view(view), m_column(column), m_width(view->columnWidth(column))
{
    setObjectName(name);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section == m_column && size > 0)
            m_width = size;
    });
}

bool GridColumn::isVisible() const { return !m_view->isColumnHidden(m_column); }

void GridColumn::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    // A grid always keeps one column.
    if (!visible) {
        int shown = 0;
        for (int c = 0; c < m_view->horizontalHeader()->count(); ++c)
            shown += m_view->isColumnHidden(c) ? 0 : 1;
        if (shown <= 1)
            return;
    }
    m_view->setColumnHidden(m_column, !visible);
    if (visible && m_width > 0)
        m_view->setColumnWidth(m_column, m_width);
}

int GridColumn::width() const { return m_width; }

void GridColumn::setWidth(int width)
{
    // Widths out of any sensible range (a damaged store) are ignored.
    if (width < 10 || width > 5000)
        return;
    m_width = width;
    if (isVisible())
        m_view->setColumnWidth(m_column, width);
}
