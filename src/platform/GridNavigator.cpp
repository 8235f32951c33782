#include "platform/GridNavigator.h"
#include "platform/MemTable.h"
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace {
struct ButtonText {
    const char *glyph;
    const char *hint;
};
const ButtonText kButtons[GridNavigator::ButtonCount] = {
    {"|\u25C4", "Primo"},
    {"\u25C4\u25C4", "Pagina precedente"},
    {"\u25C4", "Precedente"},
    {"\u25BA", "Successivo"},
    {"\u25BA\u25BA", "Pagina successiva"},
    {"\u25BA|", "Ultimo"},
    {"+", "Inserisci"},
    {"++", "Aggiungi"},
    {"\u2212", "Elimina"},
    {"\u25B2", "Modifica"},
    {"\u2714", "Conferma"},
    {"\u2718", "Annulla"},
};

// The cell editor open on the current cell, if any (grids place no widgets of their own).
QWidget *openEditor(QAbstractItemView *view) { return view->indexWidget(view->currentIndex()); }
} // namespace

bool EndGridEdit(QAbstractItemView *view, MemTable *table)
{
    if (QWidget *editor = openEditor(view)) {
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return !table->isEditing() || table->post();
}

GridNavigator::GridNavigator(MemTable *table, QAbstractItemView *view, QWidget *parent)
    : QWidget(parent), m_table(table), m_view(view)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        b->setToolTip(QString::fromUtf8(kButtons[i].hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { run(Button(i)); });
        l->addWidget(b);
        m_buttons[i] = b;
    }
    l->addStretch(1);
    m_buttons[Append]->hide(); // as grids show it unless asked
    for (auto signal : {&MemTable::rowsInserted, &MemTable::rowsRemoved})
        connect(table, signal, this, &GridNavigator::updateButtons);
    connect(table, &MemTable::resetDone, this, &GridNavigator::updateButtons);
    connect(table, &MemTable::currentRowChanged, this, &GridNavigator::updateButtons);
    updateButtons();
}

void GridNavigator::setButtonVisible(Button b, bool visible) { m_buttons[b]->setVisible(visible); }

int GridNavigator::pageRows() const
{
    if (auto *tv = qobject_cast<QTableView *>(m_view)) {
        const int h = tv->verticalHeader()->defaultSectionSize();
        if (h > 0 && tv->viewport()->height() > h)
            return tv->viewport()->height() / h;
    }
    return 10;
}

void GridNavigator::run(Button b)
{
    if (!m_buttons[b]->isEnabled() || !m_table->isActive())
        return;
    switch (b) {
    case First:
        m_table->first();
        break;
    case Prior:
        m_table->prior();
        break;
    case Next:
        m_table->next();
        break;
    case Last:
        m_table->last();
        break;
    case PriorPage:
        m_table->moveTo(std::max(0, m_table->currentRow() - pageRows()));
        break;
    case NextPage:
        m_table->moveTo(std::min(m_table->recordCount() - 1, m_table->currentRow() + pageRows()));
        break;
    case Insert:
    case Append:
        // The grid shows posted rows only: the new, empty row is posted at once and its
        // first cell opened for typing.
        if (!EndGridEdit(m_view, m_table))
            break;
        if (b == Insert ? m_table->insert() : m_table->append()) {
            if (!m_table->post())
                m_table->cancel();
            else if (m_view->model() && m_table->currentRow() >= 0) {
                const QModelIndex ix = m_view->model()->index(m_table->currentRow(), 0);
                m_view->setCurrentIndex(ix);
                m_view->edit(ix);
            }
        }
        break;
    case Delete:
        if (m_table->isEmpty() || (confirmDelete && !confirmDelete()))
            break;
        if (QWidget *editor = openEditor(m_view))
            QMetaObject::invokeMethod(
                m_view, "closeEditor", Q_ARG(QWidget *, editor),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
        m_table->remove();
        break;
    case Edit: {
        QModelIndex ix = m_view->currentIndex();
        if (!ix.isValid() && m_view->model() && m_table->currentRow() >= 0)
            ix = m_view->model()->index(m_table->currentRow(), 0);
        if (ix.isValid())
            m_view->edit(ix);
        break;
    }
    case Post:
        EndGridEdit(m_view, m_table);
        break;
    case Cancel:
        if (QWidget *editor = openEditor(m_view))
            QMetaObject::invokeMethod(
                m_view, "closeEditor", Q_ARG(QWidget *, editor),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
        if (m_table->isEditing())
            m_table->cancel();
        break;
    case ButtonCount:
        break;
    }
    updateButtons();
}

void GridNavigator::updateButtons()
{
    const int row = m_table->currentRow(), count = m_table->recordCount();
    const bool active = m_table->isActive();
    for (Button b : {First, PriorPage, Prior})
        m_buttons[b]->setEnabled(active && row > 0);
    for (Button b : {Next, NextPage, Last})
        m_buttons[b]->setEnabled(active && row >= 0 && row < count - 1);
    m_buttons[Insert]->setEnabled(active);
    m_buttons[Append]->setEnabled(active);
    for (Button b : {Delete, Edit, Post, Cancel})
        m_buttons[b]->setEnabled(active && count > 0);
}
