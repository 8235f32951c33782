/*
 * A table view that keeps Qt's current cell in step with the model's pending row change. Moves to
 * another row, by mouse, key or goToRow, end up in currentChanged, which has the model write the
 * row being left and returns to it when the write is refused. Text in an open editor is a
 * separate, earlier stage: commitOpenEditor passes it to the model, revertOpenEditor drops it. The
 * rest covers deletion with a question, hints painted over the cells, and the choice of visible
 * columns and band.
 */
#include "data/ReferenceGridView.h"
#include "core/Messages.h"
#include "core/Variants.h"
#include "data/GridColumn.h"
#include "data/ReferenceGridDelegate.h"
#include "data/ReferenceGridModel.h"
#include "data/SqlTable.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

ReferenceGridView::ReferenceGridView(ReferenceGridModel *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    // Comes before the column widths, because the header has no sections to size until a model is
    // set.
    setModel(model);
    setItemDelegate(new ReferenceGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setFixedWidth(18);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &ReferenceGridView::showColumnMenu);
    setSortingEnabled(false);
    const QList<ReferenceColumn> &cols = model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        setColumnWidth(c, cols[c].width);
        m_columns << new GridColumn(this, c, cols[c].name);
    }
    // The indicator is set while sorting is off: setSortingEnabled(true) sorts at once by whatever
    // the indicator shows, so it must already match the model's sort.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(model->sortColumn(), model->sortOrder());
    // A click on a caption sorts on that column.
    setSortingEnabled(true);
}

GridColumn *ReferenceGridView::gridColumn(const QString &name) const
{
    for (GridColumn *c : m_columns)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

// The band's caption and state in the form setBands reads, such as "Dati:1" when shown and
// "Dati:0" when hidden. isHidden() is asked rather than isVisible(), which is also false while the
// window itself is not shown.
QString ReferenceGridView::bands() const
{
    if (!m_band)
        return {};
    return m_band->text() + (m_band->isHidden() ? QStringLiteral(":0") : QStringLiteral(":1"));
}

void ReferenceGridView::setBands(const QString &bands)
{
    if (!m_band)
        return;
    for (const QString &b : bands.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Split at the last colon, so a caption may contain one: "Note: varie:0" gives "Note:
        // varie" and "0". Entries for another caption, or with another flag, leave the band as it
        // is.
        const int colon = int(b.lastIndexOf(QLatin1Char(':')));
        if (colon < 0 || b.left(colon) != m_band->text())
            continue;
        const QString flag = b.mid(colon + 1);
        if (flag == QLatin1String("0") || flag == QLatin1String("1"))
            m_band->setHidden(flag == QLatin1String("0"));
    }
}

// The selection lists cells, so a selected row turns up once per column and is kept once. Without
// a selection the current row stands in. The result is ascending, which deleteSelected relies on.
QList<int> ReferenceGridView::selectedGridRows() const
{
    QList<int> rows;
    if (selectionModel()) {
        for (const QModelIndex &i : selectionModel()->selectedIndexes())
            if (!rows.contains(i.row()))
                rows << i.row();
    }
    if (rows.isEmpty() && currentIndex().isValid())
        rows << currentIndex().row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// False when there is nothing to delete, when the user declines, or when the model reports a
// refused deletion.
bool ReferenceGridView::deleteSelected()
{
    QList<int> rows;
    int records = 0;
    for (int r : selectedGridRows()) {
        const int t = m_model->tableRow(r);
        if (t < 0)
            continue;
        rows << r;
        // A row still being inserted is not a record yet: it is dropped without a question and
        // does not count towards the plural wording. A row being edited does count.
        if (t != m_model->pendingTableRow() || m_model->table()->state() != SqlTable::Insert)
            ++records;
    }
    if (rows.isEmpty())
        return false;
    if (records > 0) {
        MessageRequest r;
        r.title = QStringLiteral("Attenzione!!");
        r.text = records > 1 ? QStringLiteral("Siete sicuri di voler cancellare le righe selezionate?")
                             : QStringLiteral("Siete sicuri di voler cancellare la riga selezionata?");
        r.kind = mkConferma;
        r.buttons = {QStringLiteral("Sì"), QStringLiteral("No")};
        if (messageService().show(window(), r) != 0)
            return false;
    }
    // The rows below move up, so the lowest deleted position then shows the record that followed.
    // Deleting row 5 of rows 0 to 5 leaves 5 rows, and min(5, 4) goes to row 4.
    const int keep = rows.first();
    const bool ok = m_model->deleteRows(rows);
    const int count = m_model->rowCount();
    if (count > 0)
        goToRow(std::min(keep, count - 1));
    return ok;
}

// Walks the header in screen order, since the user can drag columns; the result is a model column,
// or -1 when all are hidden.
int ReferenceGridView::firstVisibleColumn() const
{
    const QHeaderView *h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!isColumnHidden(c))
            return c;
    }
    return -1;
}

// Takes and returns model columns but steps by screen position: with columns shown as 2, 0, 1, the
// one after 2 is 0, and after 1 there is none (-1).
int ReferenceGridView::visibleColumnAfter(int column) const
{
    const QHeaderView *h = horizontalHeader();
    for (int v = h->visualIndex(column) + 1; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!isColumnHidden(c))
            return c;
    }
    return -1;
}

// Keeps the current column if it is visible. A row out of range is ignored, so callers may pass
// the -1 that "last row" gives on an empty grid. Changing row this way also writes a pending
// change, through currentChanged.
void ReferenceGridView::goToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    int col = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (col < 0 || isColumnHidden(col))
        col = firstVisibleColumn();
    if (col >= 0)
        setCurrentIndex(m_model->index(row, col));
}

// Goes right through the visible columns, then to the start of the next row. On the last cell of
// the last record row next stays invalid and the current cell does not move.
void ReferenceGridView::moveToNextCell()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) {
        goToRow(0);
        return;
    }
    QModelIndex next;
    const int col = visibleColumnAfter(cur.column());
    if (col >= 0) {
        next = m_model->index(cur.row(), col);
    } else if (m_model->isNewItemRow(cur.row())) {
        // The end of the new-item row writes the new record; the row is then ready for another.
        if (!m_model->submitPending())
            return;
        next = m_model->index(0, firstVisibleColumn());
    } else if (cur.row() + 1 < m_model->rowCount()) {
        next = m_model->index(cur.row() + 1, firstVisibleColumn());
    }
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    // Checked first because edit() on a cell that cannot be edited fails with a warning.
    if (m_alwaysShowEditor && (next.flags() & Qt::ItemIsEditable))
        edit(next);
}

void ReferenceGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves within one row write nothing, and neither does an index lost or gained, as on a model
    // reset. m_restoringRow lets the jump back below pass without another write attempt.
    if (m_restoringRow || !previous.isValid() || !current.isValid() || current.row() == previous.row())
        return;
    if (m_model->leaveRowFor(current.row()))
        return;
    // The database refused the row's change: back to that row, which keeps the change.
    const int back = m_model->gridRow(m_model->pendingTableRow());
    const int column = previous.column();
    QPointer<ReferenceGridView> self(this);
    // Delayed until control is back in the event loop, because this runs inside the selection's
    // own change and moving the current cell here would nest a second one. By then the view may be
    // gone or the rows fewer, hence the checks.
    QTimer::singleShot(0, this, [self, back, column] {
        if (!self || back < 0 || back >= self->m_model->rowCount())
            return;
        self->m_restoringRow = true;
        self->setCurrentIndex(self->m_model->index(back, column));
        self->m_restoringRow = false;
    });
}

// indexWidget() also returns the editor open on a cell; the state check limits it to a running
// edit.
QWidget *ReferenceGridView::openEditor() const
{
    return state() == QAbstractItemView::EditingState && currentIndex().isValid() ? indexWidget(currentIndex())
                                                                                  : nullptr;
}

// Compares text with the cell's edit value, so typing "Rom" over "Roma" is a change and restoring
// "Roma" is none. Editors other than a QLineEdit count as unchanged.
bool ReferenceGridView::hasEditorChanges() const
{
    const auto *e = qobject_cast<const QLineEdit *>(openEditor());
    return e && e->text() != VarToStrSafe(currentIndex().data(Qt::EditRole));
}

void ReferenceGridView::commitOpenEditor()
{
    if (QWidget *e = openEditor()) {
        // Must come before closing, which disposes of the editor and the text in it.
        commitData(e);
        // Closed too: once written, a new-item row is empty again under its editor.
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

// Drops only the text in the editor; values already passed to the row stay pending until
// cancelPending.
void ReferenceGridView::revertOpenEditor()
{
    if (QWidget *e = openEditor())
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void ReferenceGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Sent after the base class has ended the edit, so a listener that asks hasEditorChanges gets
    // the new state.
    emit editorChanged();
}

void ReferenceGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the numeric pad arrives with KeypadModifier, so both forms are accepted.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            moveToNextCell();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Consumed only when there is a change to drop; otherwise Escape keeps its usual effect.
        if (m_model->hasPendingChange()) {
            m_model->cancelPending();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::ControlModifier) {
            deleteSelected();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void ReferenceGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    QPainter p(viewport());
    // Lower edge of the new-item row, so the empty text starts beneath it: a row 24 pixels high at
    // position 0 puts the text at 36.
    int top = 0;
    if (m_model->hasNewItemRow() && m_model->rowCount() > 0) {
        top = rowViewportPosition(0) + rowHeight(0);
        const bool editingIt = state() == QAbstractItemView::EditingState && currentIndex().row() == 0;
        // No table row behind row 0 means that nothing has been entered there yet.
        if (m_model->tableRow(0) < 0 && !editingIt && !m_newItemHint.isEmpty()) {
            const QRect r(4, rowViewportPosition(0), viewport()->width() - 8, rowHeight(0));
            QFont f = font();
            f.setItalic(true);
            p.setFont(f);
            p.setPen(QColor(0x60, 0x70, 0x88));
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(m_newItemHint, Qt::ElideRight, r.width()));
        }
    }
    if (m_model->recordRowCount() == 0 && !m_emptyText.isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(QRect(0, top + 12, viewport()->width(), viewport()->height() - top - 12),
                   Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
    }
}

// The caller must delete the actions; as children of the view they would otherwise pile up until
// it is destroyed.
QList<QAction *> ReferenceGridView::columnChoiceActions()
{
    QList<QAction *> actions;
    int shown = 0;
    for (GridColumn *c : std::as_const(m_columns))
        shown += c->isVisible() ? 1 : 0;
    for (GridColumn *c : std::as_const(m_columns)) {
        auto *a = new QAction(m_model->headerData(c->column(), Qt::Horizontal).toString(), this);
        a->setCheckable(true);
        a->setChecked(c->isVisible());
        a->setEnabled(!(c->isVisible() && shown <= 1)); // one column always stays
        // Connected after setChecked, so that setting the initial tick does not itself call
        // setVisible.
        connect(a, &QAction::toggled, c, &GridColumn::setVisible);
        actions << a;
    }
    if (m_band) {
        auto *a = new QAction(QStringLiteral("Banda \"%1\"").arg(m_band->text()), this);
        a->setCheckable(true);
        a->setChecked(!m_band->isHidden());
        QLabel *band = m_band;
        connect(a, &QAction::toggled, band, [band](bool on) { band->setHidden(!on); });
        actions << a;
    }
    return actions;
}

void ReferenceGridView::showColumnMenu(const QPoint &pos)
{
    QMenu menu(this);
    const QList<QAction *> actions = columnChoiceActions();
    for (QAction *a : actions) {
        // With a band, its action is the last one in the list.
        if (a == actions.last() && m_band)
            menu.addSeparator();
        menu.addAction(a);
    }
    menu.exec(horizontalHeader()->mapToGlobal(pos));
    // Any toggle has been handled by now, as exec() returns only once the menu is closed. Each
    // opening builds a new list, so the count of visible columns is current.
    qDeleteAll(actions);
}
