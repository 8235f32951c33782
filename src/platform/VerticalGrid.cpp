#include "platform/VerticalGrid.h"
#include "core/TextLimit.h"
#include "platform/NullableDateEdit.h"
#include "platform/UpperCaseEdit.h"
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Loads its list just before it is first shown.
class LookupCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

QDate dateFromText(const QString &text)
{
    const QStringList p = text.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3)
        return {};
    bool a = false, b = false, c = false;
    const int d = p[0].toInt(&a), m = p[1].toInt(&b), y = p[2].toInt(&c);
    return a && b && c ? QDate(y, m, d) : QDate();
}

QDate dateOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString:
        return dateFromText(v.toString());
    default:
        return {};
    }
}

QString textOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

// ---------------------------------------------------------------------------------------

VerticalGridRow::VerticalGridRow(VerticalGrid *grid, Kind kind, const QString &name, const QString &caption)
    : QObject(grid), m_grid(grid), m_kind(kind)
{
    setObjectName(name);
    m_label = new QLabel(caption, grid->m_body);
    m_label->setObjectName(name + QStringLiteral("Caption"));
    if (kind == Category) {
        QFont f = m_label->font();
        f.setBold(true);
        m_label->setFont(f);
    }
}

int VerticalGridRow::index() const { return int(m_grid->m_rows.indexOf(const_cast<VerticalGridRow *>(this))); }

QString VerticalGridRow::caption() const { return m_label->text(); }
void VerticalGridRow::setCaption(const QString &caption) { m_label->setText(caption); }

void VerticalGridRow::setHidden(bool hidden)
{
    m_hidden = hidden;
    m_label->setHidden(hidden);
    if (m_editor)
        m_editor->setHidden(hidden);
}

QLineEdit *VerticalGridRow::lineEdit() const
{
    if (m_line)
        return m_line;
    if (m_date)
        return m_date->lineEdit();
    if (m_combo && m_combo->isEditable())
        return m_combo->lineEdit();
    return nullptr;
}

void VerticalGridRow::build()
{
    QWidget *body = m_grid->m_body;
    const QString editorName = objectName() + QStringLiteral("Editor");
    switch (m_kind) {
    case Category:
        return;
    case Text: {
        auto *box = new QWidget(body);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        m_line = new QLineEdit(box);
        l->addWidget(m_line);
        box->setFocusProxy(m_line);
        m_editor = box;
        m_keyWidget = m_line;
        connect(m_line, &QLineEdit::textEdited, this, [this] { m_pending = true; });
        break;
    }
    case Date:
        m_date = new NullableDateEdit(body);
        m_editor = m_date;
        m_keyWidget = m_date->lineEdit();
        connect(m_date->lineEdit(), &QLineEdit::textEdited, this, [this] { m_pending = true; });
        // The editor commits its own text (leaving it, Enter, the calendar).
        connect(m_date, &NullableDateEdit::valueChanged, this, [this] {
            if (!m_showing)
                setCommitted(m_date->value());
        });
        break;
    case Lookup: {
        auto *c = new LookupCombo(body);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        c->completer()->setCompletionMode(QCompleter::PopupCompletion);
        c->beforePopup = [this] { ensureLookupList(); };
        m_combo = c;
        m_editor = c;
        m_keyWidget = c;
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
            m_pending = true;
            m_typed = text;
        });
        connect(c, &QComboBox::activated, this, [this] {
            if (m_showing)
                return;
            m_pending = true;
            postEditValue();
        });
        break;
    }
    case FixedLookup:
        m_combo = new QComboBox(body);
        m_combo->setEditable(false);
        m_editor = m_combo;
        m_keyWidget = m_combo;
        connect(m_combo, &QComboBox::activated, this, [this](int i) {
            if (!m_showing && i >= 0 && i < m_keys.size())
                setCommitted(m_keys.at(i));
        });
        break;
    }
    m_editor->setObjectName(editorName);
    m_keyWidget->installEventFilter(m_grid);
    if (m_combo && m_combo->lineEdit())
        m_combo->lineEdit()->installEventFilter(m_grid);
    showValue();
}

void VerticalGridRow::setUpperCase(bool upper)
{
    m_upper = upper;
    if (m_line && upper)
        MakeUpperCase(m_line);
    else if (m_line)
        m_line->setValidator(nullptr);
    showValue();
}

void VerticalGridRow::setMaxLength(int length)
{
    if (QLineEdit *l = lineEdit())
        LimitTextLength(l, length);
}

void VerticalGridRow::setButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    if (m_button)
        m_button->setHidden(!visible);
}

void VerticalGridRow::setLookupSource(LookupSource source)
{
    m_source = std::move(source);
    m_listLoaded = false;
}

void VerticalGridRow::ensureLookupList()
{
    if (m_listLoaded || !m_source || !m_combo)
        return;
    const LookupList list = m_source();
    if (!list.model)
        return; // not available yet: asked again next time
    m_listLoaded = true;
    m_showing = true;
    const QString text = m_combo->lineEdit()->text();
    {
        const QSignalBlocker block(m_combo);
        m_combo->setModel(list.model);
        m_combo->setModelColumn(list.column);
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    }
    m_showing = false;
    // The list is a shared table that others may change (reset, rows removed or renamed);
    // the combo then moves its current item and shows another text. The row's text is put
    // back after the combo's own handling, so what is shown is always what will be read.
    QAbstractItemModel *model = list.model;
    auto keep = [this, model] { keepLookupText(model); };
    connect(model, &QAbstractItemModel::modelReset, this, keep);
    connect(model, &QAbstractItemModel::layoutChanged, this, keep);
    connect(model, &QAbstractItemModel::rowsInserted, this, keep);
    connect(model, &QAbstractItemModel::rowsRemoved, this, keep);
    connect(model, &QAbstractItemModel::rowsMoved, this, keep);
    connect(model, &QAbstractItemModel::dataChanged, this, keep);
}

void VerticalGridRow::keepLookupText(const QAbstractItemModel *model)
{
    if (!m_combo || m_combo->model() != model)
        return;
    const QString text = m_pending ? m_typed : displayText();
    if (m_combo->currentIndex() == -1 && m_combo->lineEdit()->text() == text)
        return;
    m_showing = true;
    {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    }
    m_showing = false;
}

void VerticalGridRow::setFixedItems(const QList<std::pair<QVariant, QString>> &items)
{
    if (!m_combo || m_kind != FixedLookup)
        return;
    m_keys.clear();
    m_showing = true;
    m_combo->clear();
    for (const auto &[key, text] : items) {
        m_keys << key;
        m_combo->addItem(text);
    }
    m_showing = false;
    showValue();
}

QString VerticalGridRow::displayText() const
{
    switch (m_kind) {
    case Category:
        return {};
    case FixedLookup:
        for (int i = 0; i < m_keys.size(); ++i)
            if (!isNull() && m_keys.at(i).toString() == m_value.toString())
                return m_combo->itemText(i);
        return {};
    case Text:
        return m_upper ? textOf(m_value).toUpper() : textOf(m_value);
    default:
        return textOf(m_value);
    }
}

void VerticalGridRow::showValue()
{
    if (!m_editor)
        return;
    m_showing = true;
    switch (m_kind) {
    case Text:
        m_line->setText(displayText());
        break;
    case Date:
        m_date->setValue(m_value);
        break;
    case Lookup:
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(displayText());
        break;
    case FixedLookup: {
        int at = -1;
        for (int i = 0; i < m_keys.size() && !isNull(); ++i)
            if (m_keys.at(i).toString() == m_value.toString())
                at = i;
        m_combo->setCurrentIndex(at);
        break;
    }
    case Category:
        break;
    }
    m_pending = false;
    m_showing = false;
}

void VerticalGridRow::setValue(const QVariant &value)
{
    QVariant v = value;
    if (m_kind == Date) {
        const QDate d = dateOf(value);
        v = d.isValid() ? QVariant(d) : QVariant();
    } else if (!v.isValid() || v.isNull()) {
        v = QVariant();
    }
    m_value = v;
    showValue();
}

void VerticalGridRow::setCommitted(const QVariant &v)
{
    m_pending = false;
    if (sameValue(v, m_value))
        return;
    m_value = v;
    emit valueChanged(this);
    emit m_grid->rowValueChanged(this);
}

void VerticalGridRow::postEditValue()
{
    if (!m_pending || !m_editor)
        return;
    switch (m_kind) {
    case Text:
        setCommitted(QVariant(m_line->text()));
        break;
    case Date:
        // a readable date reaches setCommitted through valueChanged when it changed; a refused
        // text stays as typed, marked with what is wrong, and the row keeps its value
        if (m_date->commit())
            showValue();
        m_pending = false;
        break;
    case Lookup:
        setCommitted(QVariant(m_combo->lineEdit()->text()));
        break;
    default:
        m_pending = false;
        break;
    }
}

void VerticalGridRow::aboutToEdit()
{
    m_grid->m_focused = this;
    if (m_kind == Lookup)
        ensureLookupList();
    if (!m_hook)
        return;
    QLineEdit *line = lineEdit();
    const QString before = line ? line->text() : QString();
    m_hook(this);
    if (line && line->text() != before)
        m_proposed = line->text();
}

// ---------------------------------------------------------------------------------------

VerticalGrid::VerticalGrid(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus); // the rows take the focus, never the frame
    setFrameShape(QFrame::StyledPanel);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    auto *outer = new QVBoxLayout(m_body);
    outer->setContentsMargins(2, 2, 2, 2);
    m_layout = new QGridLayout;
    m_layout->setHorizontalSpacing(6);
    m_layout->setVerticalSpacing(1);
    m_layout->setColumnStretch(1, 1);
    outer->addLayout(m_layout);
    outer->addStretch(1);
    setWidget(m_body);
}

VerticalGridRow *VerticalGrid::addRow(VerticalGridRow::Kind kind, const QString &name, const QString &caption)
{
    auto *r = new VerticalGridRow(this, kind, name, caption);
    // below every line the layout holds: a refused row's note has a line of its own
    const int at = m_rows.isEmpty() ? 0 : m_layout->rowCount();
    m_rows << r;
    r->build();
    if (kind == VerticalGridRow::Category) {
        m_layout->addWidget(r->m_label, at, 0, 1, 2);
    } else {
        m_layout->addWidget(r->m_label, at, 0);
        m_layout->addWidget(r->m_editor, at, 1);
    }
    // Tab order follows the rows.
    for (int i = int(m_rows.size()) - 2; i >= 0; --i)
        if (m_rows.at(i)->m_editor) {
            if (r->m_editor)
                setTabOrder(m_rows.at(i)->m_editor, r->m_editor);
            break;
        }
    return r;
}

VerticalGridRow *VerticalGrid::addCategory(const QString &name, const QString &caption)
{
    return addRow(VerticalGridRow::Category, name, caption);
}

VerticalGridRow *VerticalGrid::addTextRow(const QString &name, const QString &caption, bool upperCase,
                                          bool ellipsisButton)
{
    VerticalGridRow *r = addRow(VerticalGridRow::Text, name, caption);
    if (ellipsisButton) {
        r->m_button = new QToolButton(r->m_editor);
        r->m_button->setObjectName(name + QStringLiteral("Button"));
        r->m_button->setText(QStringLiteral("..."));
        r->m_button->setFocusPolicy(Qt::NoFocus);
        r->m_editor->layout()->addWidget(r->m_button);
        connect(r->m_button, &QToolButton::clicked, r, [this, r] {
            postEditValue();
            emit r->buttonClicked(r);
        });
    }
    r->setUpperCase(upperCase);
    return r;
}

VerticalGridRow *VerticalGrid::addDateRow(const QString &name, const QString &caption)
{
    return addRow(VerticalGridRow::Date, name, caption);
}

VerticalGridRow *VerticalGrid::addLookupRow(const QString &name, const QString &caption,
                                            VerticalGridRow::LookupSource source)
{
    VerticalGridRow *r = addRow(VerticalGridRow::Lookup, name, caption);
    r->setLookupSource(std::move(source));
    return r;
}

VerticalGridRow *VerticalGrid::addFixedLookupRow(const QString &name, const QString &caption,
                                                 const QList<std::pair<QVariant, QString>> &items)
{
    VerticalGridRow *r = addRow(VerticalGridRow::FixedLookup, name, caption);
    r->setFixedItems(items);
    return r;
}

VerticalGridRow *VerticalGrid::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

VerticalGridRow *VerticalGrid::rowByName(const QString &name) const
{
    for (VerticalGridRow *r : m_rows)
        if (r->objectName() == name)
            return r;
    return nullptr;
}

void VerticalGrid::setFocusedRow(VerticalGridRow *row)
{
    if (!row || !row->m_keyWidget)
        return;
    m_focused = row;
    row->m_keyWidget->setFocus(Qt::OtherFocusReason);
}

void VerticalGrid::postEditValue()
{
    for (VerticalGridRow *r : m_rows)
        r->postEditValue();
}

bool VerticalGrid::focusNextRow(VerticalGridRow *from, bool forward)
{
    const int start = from ? from->index() : (forward ? -1 : int(m_rows.size()));
    for (int i = start + (forward ? 1 : -1); i >= 0 && i < m_rows.size(); i += forward ? 1 : -1) {
        VerticalGridRow *r = m_rows.at(i);
        if (r->isEditorRow() && !r->isHidden() && r->m_keyWidget->isEnabled()) {
            setFocusedRow(r);
            return true;
        }
    }
    return false;
}

void VerticalGrid::setHeaderWidth(int width) { m_layout->setColumnMinimumWidth(0, width); }

VerticalGridRow *VerticalGrid::rowOfKeyWidget(QObject *o) const
{
    for (VerticalGridRow *r : m_rows)
        if (r->m_keyWidget &&
            (o == r->m_keyWidget || (r->m_combo && r->m_combo->lineEdit() && o == r->m_combo->lineEdit())))
            return r;
    return nullptr;
}

bool VerticalGrid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::FocusIn && t != QEvent::FocusOut)
        return QScrollArea::eventFilter(watched, event);
    VerticalGridRow *r = rowOfKeyWidget(watched);
    if (!r)
        return QScrollArea::eventFilter(watched, event);

    if (t == QEvent::FocusIn) {
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            r->aboutToEdit();
        return false;
    }
    if (t == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // the row is left (not the window, as when a message comes up for a moment)
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            r->m_proposed.clear();
        if (why != Qt::PopupFocusReason)
            r->postEditValue();
        return false;
    }

    auto *k = static_cast<QKeyEvent *>(event);
    const bool modifierOnly = k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt ||
                              k->key() == Qt::Key_AltGr || k->key() == Qt::Key_Meta || k->key() == Qt::Key_CapsLock;
    if (!r->m_proposed.isEmpty() && !modifierOnly) {
        // the first key after a proposal: typed text takes the proposal's place (a click put
        // the cursor at its end, and a full code would refuse every key)
        QLineEdit *line = r->lineEdit();
        const bool typing = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typing && line && line->text() == r->m_proposed)
            line->selectAll();
        r->m_proposed.clear();
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool tab = k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool backtab = k->key() == Qt::Key_Backtab;
    if (enter || tab || backtab)
        r->postEditValue();
    if (m_keyHandler && m_keyHandler(r, k))
        return true;
    if (enter) {
        focusNextRow(r, true);
        return true;
    }
    if (tab || backtab)
        return focusNextRow(r, tab); // past the last row Qt moves on to the next control
    return false;
}
