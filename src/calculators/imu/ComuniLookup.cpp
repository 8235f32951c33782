#include "calculators/imu/ComuniLookup.h"
#include "core/InputError.h"
#include "core/Messages.h"
#include "core/WaitPopup.h"
#include "data/DatabaseError.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/Tdma.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// The rows of municipalities that exist today: no end of validity ("al").
class CurrentComuniModel : public QSortFilterProxyModel {
public:
    CurrentComuniModel(QAbstractItemModel *source, int endColumn, QObject *parent)
        : QSortFilterProxyModel(parent), m_end(endColumn)
    {
        setSourceModel(source);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (m_end < 0)
            return true;
        const QVariant end = sourceModel()->index(row, m_end, parent).data(Qt::EditRole);
        return !end.isValid() || end.isNull() || end.toString().isEmpty();
    }

private:
    int m_end;
};

} // namespace

ComuniLookup::ComuniLookup(QObject *parent) : QObject(parent) {}

QAbstractItemModel *ComuniLookup::model() const
{
    // The reference data may come into being after the page: found on first need.
    if (!m_model && dma) {
        auto *self = const_cast<ComuniLookup *>(this);
        self->m_model = dma->dsComuni;
        auto dirty = [self] { self->m_dirty = true; };
        connect(m_model, &QAbstractItemModel::modelReset, self, dirty);
        connect(m_model, &QAbstractItemModel::rowsInserted, self, dirty);
        connect(m_model, &QAbstractItemModel::rowsRemoved, self, dirty);
        connect(m_model, &QAbstractItemModel::dataChanged, self, dirty);
        connect(m_model, &QAbstractItemModel::layoutChanged, self, dirty);
        m_dirty = true;
    }
    return m_model;
}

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
    auto *m = qobject_cast<SqlTableModel *>(model());
    return m ? m->fieldColumn(QStringLiteral("cf")) : -1;
}

int ComuniLookup::nameColumn() const
{
    auto *m = qobject_cast<SqlTableModel *>(model());
    return m ? m->fieldColumn(QStringLiteral("comune")) : -1;
}

void ComuniLookup::rebuild() const
{
    m_rows.clear();
    m_dirty = false;
    const int c = codeColumn();
    if (c < 0)
        return;
    const int n = m_model->rowCount();
    m_rows.reserve(n);
    for (int r = n - 1; r >= 0; --r) // the first row of a code wins
        m_rows.insert(m_model->index(r, c).data(Qt::EditRole).toString(), r);
}

int ComuniLookup::rowOf(const QString &code) const
{
    if (code.isEmpty() || !model())
        return -1; // no reference data (any more): the rows kept are of a table that is gone
    if (m_dirty)
        rebuild();
    return m_rows.value(code, -1);
}

QString ComuniLookup::name(const QString &code) const
{
    const int r = rowOf(code);
    return r < 0 ? QString() : m_model->index(r, nameColumn()).data(Qt::EditRole).toString();
}

namespace {
// The list of a lookup. Typing picks a municipality by the start of its name or by its whole
// cadastral code ("H501"); a text that matches none is refused with a sentence and the
// choice stays as it was before the typing began, never another municipality.
class LookupListView : public QTableView {
public:
    LookupListView(int nameColumn, int codeColumn, QComboBox *combo)
        : QTableView(combo), m_name(nameColumn), m_code(codeColumn), m_combo(combo)
    {
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A space typed into a name ("REGGIO NELL'EMILIA") belongs to it: the closed list would
        // open on it and drop it from what is typed.
        if (o == m_combo && e->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(e);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && typing()) {
                if (model() && m_combo->currentIndex() >= 0)
                    setCurrentIndex(model()->index(m_combo->currentIndex(), m_name));
                keyboardSearch(QStringLiteral(" "));
                if (currentIndex().isValid() && currentIndex().row() != m_combo->currentIndex())
                    m_combo->setCurrentIndex(currentIndex().row());
                return true;
            }
        }
        return QTableView::eventFilter(o, e);
    }
    void keyboardSearch(const QString &search) override
    {
        if (!model() || search.isEmpty())
            return;
        if (!typing()) {
            m_typed.clear();
            m_before = currentIndex().row();
        }
        m_typing.start();
        m_typed += search;
        static const QRegularExpression code(QStringLiteral("^[A-Za-z][0-9]{1,3}$"));
        int row = -1;
        QString refused;
        if (code.match(m_typed).hasMatch()) {
            if (m_typed.size() < 4) {
                select(m_before); // a code being typed: nothing chosen by its first letter
                return;
            }
            const QString wanted = m_typed.toUpper();
            for (int r = 0; r < model()->rowCount() && row < 0; ++r)
                if (model()->index(r, m_code).data(Qt::EditRole).toString() == wanted)
                    row = r;
            if (row < 0)
                refused = QStringLiteral("Nessun comune ha il codice catastale %1").arg(wanted);
        } else {
            for (int r = 0; r < model()->rowCount() && row < 0; ++r)
                if (model()->index(r, m_name).data(Qt::EditRole).toString().startsWith(m_typed, Qt::CaseInsensitive))
                    row = r;
            if (row < 0)
                refused = QStringLiteral("Nessun comune ha un nome che comincia con \"%1\"").arg(m_typed);
        }
        if (row < 0) {
            select(m_before);
            MarkInputError(m_combo, refused);
            return;
        }
        ClearInputError(m_combo);
        select(row);
    }

protected:
    bool event(QEvent *e) override
    {
        // Tab in the open list takes the highlighted municipality and closes the list, as Enter
        // does, then moves on: a list left open over the dialog would take the next click
        auto *key = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(e) : nullptr;
        if (!key || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !isVisible())
            return QTableView::event(e);
        if (currentIndex().isValid()) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(this, &enter); // the combo's own way of taking a row
        }
        m_combo->hidePopup();
        QCoreApplication::postEvent(m_combo, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers()));
        return true;
    }

private:
    // A name or code is being typed: its next key follows within the keyboard's interval.
    bool typing() const
    {
        return !m_typed.isEmpty() && m_typing.isValid() && m_typing.elapsed() <= QApplication::keyboardInputInterval();
    }
    void select(int row)
    {
        setCurrentIndex(row < 0 ? QModelIndex() : model()->index(row, m_name));
        if (row >= 0)
            scrollTo(currentIndex());
    }
    int m_name, m_code;
    QComboBox *m_combo;
    QString m_typed;
    int m_before = -1;
    QElapsedTimer m_typing;
};
} // namespace

void ComuniLookup::setupCombo(QComboBox *combo) const
{
    if (nameColumn() < 0)
        return;
    auto *view = new LookupListView(nameColumn(), codeColumn(), combo);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    auto *m = qobject_cast<SqlTableModel *>(m_model.data());
    combo->setModel(new CurrentComuniModel(m_model, m ? m->fieldColumn(QStringLiteral("al")) : -1, combo));
    combo->setView(view);
    combo->setModelColumn(nameColumn());
    for (int c = 0; c < combo->model()->columnCount(); ++c)
        view->setColumnHidden(c, c != nameColumn() && c != codeColumn());
    view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(nameColumn()), 0);
    view->resizeColumnsToContents();
    view->setMinimumWidth(view->horizontalHeader()->length() + 30);
    // thousands of municipalities: a list of twenty rows, reached by typing the name's start
    combo->setMaxVisibleItems(20);
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->setCurrentIndex(-1);
}

namespace {
const QSortFilterProxyModel *listOf(const QComboBox *combo, const QAbstractItemModel *source)
{
    const auto *list = dynamic_cast<const QSortFilterProxyModel *>(combo->model());
    return list && list->sourceModel() == source ? list : nullptr;
}
} // namespace

QString ComuniLookup::codeOf(const QComboBox *combo) const
{
    const int r = combo->currentIndex();
    const QSortFilterProxyModel *list = model() ? listOf(combo, m_model) : nullptr;
    if (r < 0 || !list)
        return {};
    return list->index(r, codeColumn()).data(Qt::EditRole).toString();
}

int ComuniLookup::comboRowOf(const QComboBox *combo, const QString &code) const
{
    const QSortFilterProxyModel *list = model() ? listOf(combo, m_model) : nullptr;
    const int c = codeColumn();
    if (!list || c < 0 || code.isEmpty())
        return -1;
    // The current municipality of a code; a code of a suppressed one is not listed.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->index(r, c).data(Qt::EditRole).toString() == code)
            return r;
    return -1;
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
    combo->setCurrentIndex(m_lookup->comboRowOf(combo, index.data(Qt::EditRole).toString()));
}

void ComuniDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, m_lookup->codeOf(combo));
}
