/*
 * Puts a row of tool buttons under a grid and turns clicks into calls on the view and its model.
 * Moves go through the view's goToRow, while Post and Cancel first settle the open editor and then
 * the model's pending change. The table's state and the view's editor both feed back into
 * updateButtons, which switches Post and Cancel on or off.
 */
#include "data/ReferenceGridNavigator.h"
#include "data/ReferenceGridModel.h"
#include "data/ReferenceGridView.h"
#include "data/SqlTable.h"
#include <QHBoxLayout>
#include <QToolButton>

ReferenceGridNavigator::ReferenceGridNavigator(ReferenceGridView *view, Buttons buttons, QWidget *parent)
    : QWidget(parent), m_view(view)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(2);
    ReferenceGridModel *model = view->gridModel();
    // Both bounds are worked out at each click, since rows come and go. With a new-item row and 5
    // records, rowCount() is 6 and the records are rows 1 to 5.
    auto lastRecordRow = [model] { return model->rowCount() - 1; };
    auto firstRecordRow = [model] { return model->hasNewItemRow() ? 1 : 0; };
    if (buttons & First)
        connect(add(First, QStringLiteral("|◀"), QStringLiteral("Primo record")), &QToolButton::clicked, this,
                [this, firstRecordRow] { m_view->goToRow(firstRecordRow()); });
    // Stops at the first record: from row 1 under a new-item row, max(1, 0) stays on 1.
    if (buttons & Prior)
        connect(
            add(Prior, QStringLiteral("◀"), QStringLiteral("Record precedente")), &QToolButton::clicked, this,
            [this, firstRecordRow] { m_view->goToRow(std::max(firstRecordRow(), m_view->currentIndex().row() - 1)); });
    if (buttons & Next)
        connect(
            add(Next, QStringLiteral("▶"), QStringLiteral("Record successivo")), &QToolButton::clicked, this,
            [this, lastRecordRow] { m_view->goToRow(std::min(lastRecordRow(), m_view->currentIndex().row() + 1)); });
    if (buttons & Last)
        connect(add(Last, QStringLiteral("▶|"), QStringLiteral("Ultimo record")), &QToolButton::clicked, this,
                [this, lastRecordRow] { m_view->goToRow(lastRecordRow()); });
    if (buttons & Delete)
        connect(add(Delete, QStringLiteral("−"), QStringLiteral("Elimina")), &QToolButton::clicked, m_view,
                &ReferenceGridView::deleteSelected);
    if (buttons & Post)
        connect(add(Post, QStringLiteral("✓"), QStringLiteral("Salva le modifiche")), &QToolButton::clicked, this,
                [this, model] {
                    // The typed text has to reach the row first, as submitPending knows only what
                    // the model holds.
                    m_view->commitOpenEditor();
                    model->submitPending();
                    updateButtons();
                });
    if (buttons & Cancel)
        connect(add(Cancel, QStringLiteral("✗"), QStringLiteral("Annulla le modifiche")), &QToolButton::clicked, this,
                [this, model] {
                    // Closed without committing, so the typed text cannot start a new change after
                    // the cancel.
                    m_view->revertOpenEditor();
                    model->cancelPending();
                });
    h->addStretch(1);
    connect(model->table(), &SqlTable::stateChanged, this, &ReferenceGridNavigator::updateButtons);
    connect(m_view, &ReferenceGridView::editorChanged, this, &ReferenceGridNavigator::updateButtons);
    updateButtons();
}

// Needs the layout to be installed already; the order of calls is the order on screen.
QToolButton *ReferenceGridNavigator::add(Button b, const QString &text, const QString &hint)
{
    auto *t = new QToolButton(this);
    t->setText(text);
    t->setToolTip(hint);
    t->setAutoRaise(true);
    t->setMinimumWidth(26);
    layout()->addWidget(t);
    m_buttons.append({b, t});
    return t;
}

// Null for a button the window did not ask for, so callers must check.
QToolButton *ReferenceGridNavigator::button(Button b) const
{
    for (const auto &p : m_buttons)
        if (p.first == b)
            return p.second;
    return nullptr;
}

void ReferenceGridNavigator::updateButtons()
{
    // A text typed in the open editor is a change too, not yet in the row.
    const bool pending = m_view->gridModel()->hasPendingChange() || m_view->hasEditorChanges();
    if (QToolButton *b = button(Post))
        b->setEnabled(pending);
    if (QToolButton *b = button(Cancel))
        b->setEnabled(pending);
}
