#include "calculators/imu/ComuniLookup.h"
#include "core/Messages.h"
#include "core/WaitPopup.h"
#include "data/DatabaseError.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/Tdma.h"
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

ComuniLookup::ComuniLookup(QObject *parent) : QObject(parent)
{
    if (dma)
        m_model = dma->dsComuni;
    if (m_model) {
        auto dirty = [this] { m_dirty = true; };
        connect(m_model, &QAbstractItemModel::modelReset, this, dirty);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, dirty);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, dirty);
        connect(m_model, &QAbstractItemModel::dataChanged, this, dirty);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, dirty);
    }
}

QAbstractItemModel *ComuniLookup::model() const { return m_model; }

bool ComuniLookup::open()
{
    if (!dma)
        return false;
    if (dma->tblcomuni->isActive())
        return true;
    try {
        WaitScope wait(QStringLiteral("Apertura database Comuni"));
        dma->tblcomuni->open();
        return true;
    } catch (const DatabaseError &e) {
        ShowErrorMessage(e.message());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

int ComuniLookup::codeColumn() const
{
    auto *m = qobject_cast<SqlTableModel *>(m_model.data());
    return m ? m->fieldColumn(QStringLiteral("cf")) : -1;
}

int ComuniLookup::nameColumn() const
{
    auto *m = qobject_cast<SqlTableModel *>(m_model.data());
    return m ? m->fieldColumn(QStringLiteral("comune")) : -1;
}

void ComuniLookup::rebuild() const
{
    m_rows.clear();
    m_dirty = false;
    const int c = codeColumn();
    if (!m_model || c < 0)
        return;
    const int n = m_model->rowCount();
    m_rows.reserve(n);
    for (int r = n - 1; r >= 0; --r) // the first row of a code wins
        m_rows.insert(m_model->index(r, c).data(Qt::EditRole).toString(), r);
}

int ComuniLookup::rowOf(const QString &code) const
{
    if (code.isEmpty())
        return -1;
    if (m_dirty)
        rebuild();
    return m_rows.value(code, -1);
}

QString ComuniLookup::name(const QString &code) const
{
    const int r = rowOf(code);
    return r < 0 ? QString() : m_model->index(r, nameColumn()).data(Qt::EditRole).toString();
}

void ComuniLookup::setupCombo(QComboBox *combo) const
{
    if (!m_model || nameColumn() < 0)
        return;
    auto *view = new QTableView(combo);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    combo->setModel(m_model);
    combo->setView(view);
    combo->setModelColumn(nameColumn());
    for (int c = 0; c < m_model->columnCount(); ++c)
        view->setColumnHidden(c, c != nameColumn() && c != codeColumn());
    view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(nameColumn()), 0);
    view->resizeColumnsToContents();
    view->setMinimumWidth(view->horizontalHeader()->length() + 30);
    combo->setCurrentIndex(-1);
}

QString ComuniLookup::codeOf(const QComboBox *combo) const
{
    const int r = combo->currentIndex();
    if (r < 0 || !m_model || combo->model() != m_model)
        return {};
    return m_model->index(r, codeColumn()).data(Qt::EditRole).toString();
}

ComuniDelegate::ComuniDelegate(const ComuniLookup *lookup, QObject *parent)
    : QStyledItemDelegate(parent), m_lookup(lookup)
{
}

QWidget *ComuniDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    ComuniLookup::open();
    auto *combo = new QComboBox(parent);
    m_lookup->setupCombo(combo);
    return combo;
}

void ComuniDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    combo->setCurrentIndex(m_lookup->rowOf(index.data(Qt::EditRole).toString()));
}

void ComuniDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, m_lookup->codeOf(combo));
}
