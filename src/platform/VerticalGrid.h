#pragma once
#include <QList>
#include <QScrollArea>
#include <QVariant>
#include <functional>
#include <utility>

class QAbstractItemModel;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class NullableDateEdit;
class VerticalGrid;

// One row of a vertical grid: a caption beside an editor that is always shown. The row
// keeps its own value, which can be null (no value) and is kept distinct from an empty
// text. What the user types is pending until it is committed: on Enter, Tab, leaving the
// editor, picking from a list, or postEditValue().
class VerticalGridRow : public QObject {
    Q_OBJECT
public:
    enum Kind {
        Category,    // a caption line without an editor
        Text,        // text; optionally upper case, optionally with an ellipsis button
        Date,        // date that can be empty; the value is a QDate
        Lookup,      // text with a drop-down list (loaded when first needed); free text allowed
        FixedLookup, // choice among fixed keys shown by their texts; the value is the key
    };

    Kind kind() const { return m_kind; }
    bool isEditorRow() const { return m_kind != Category; }
    VerticalGrid *grid() const { return m_grid; }
    // Position in the grid, hidden rows and categories included.
    int index() const;

    QString caption() const;
    void setCaption(const QString &caption);
    // The row's own flag (not QWidget::isVisible, which is false while the grid is not shown).
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    QVariant value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    // Sets the value from code: the editor shows it at once and a pending edit is dropped.
    // A date row takes a QDate, a QDateTime or a "dd/MM/yyyy" text (anything else: null).
    void setValue(const QVariant &value);
    // The text the editor shows for the value.
    QString displayText() const;

    // Text rows.
    bool upperCase() const { return m_upper; }
    void setUpperCase(bool upper);
    void setMaxLength(int length);
    bool hasButton() const { return m_button != nullptr; }
    bool buttonVisible() const { return m_button && m_buttonVisible; }
    void setButtonVisible(bool visible);
    QToolButton *button() const { return m_button; }

    // Lookup rows: the list is a column of a model, asked for the first time the editor is
    // used (or its list opened); a source that answers no model is asked again next time.
    struct LookupList {
        QAbstractItemModel *model = nullptr;
        int column = 0;
    };
    using LookupSource = std::function<LookupList()>;
    void setLookupSource(LookupSource source);
    // Fixed lookup rows: key and text of each choice.
    void setFixedItems(const QList<std::pair<QVariant, QString>> &items);

    // Runs each time the editor is about to be used (the row gets the focus); it may set
    // values, also this row's. A text it proposes for this row is replaced by what the user
    // then types (a key that moves the cursor first keeps it, to be edited).
    void setEditingHook(std::function<void(VerticalGridRow *)> hook) { m_hook = std::move(hook); }

    QWidget *editor() const { return m_editor; }       // the widget in the value column
    QWidget *keyWidget() const { return m_keyWidget; } // the widget that takes focus and keys
    QLabel *captionLabel() const { return m_label; }
    QLineEdit *lineEdit() const; // the text field of Text, Date and Lookup rows
    QComboBox *comboBox() const { return m_combo; }

    bool isEditing() const { return m_pending; }
    // Commits what was typed; the value changes only when the text was edited.
    void postEditValue();

signals:
    void valueChanged(VerticalGridRow *row);
    void buttonClicked(VerticalGridRow *row);

private:
    friend class VerticalGrid;
    VerticalGridRow(VerticalGrid *grid, Kind kind, const QString &name, const QString &caption);
    void build();
    void showValue();
    void aboutToEdit();
    void ensureLookupList();
    void keepLookupText(const QAbstractItemModel *model);
    void setCommitted(const QVariant &v);

    VerticalGrid *m_grid;
    Kind m_kind;
    QVariant m_value;
    bool m_hidden = false;
    bool m_pending = false;
    bool m_showing = false;
    bool m_upper = false;
    bool m_buttonVisible = true;
    QLabel *m_label = nullptr;
    QWidget *m_editor = nullptr;
    QWidget *m_keyWidget = nullptr;
    QLineEdit *m_line = nullptr;
    QToolButton *m_button = nullptr;
    NullableDateEdit *m_date = nullptr;
    QComboBox *m_combo = nullptr;
    LookupSource m_source;
    bool m_listLoaded = false;
    QString m_typed; // lookup rows: the text of a pending edit
    QList<QVariant> m_keys;
    std::function<void(VerticalGridRow *)> m_hook;
    QString m_proposed; // the text the editing hook put in this row as it was entered
};

// A vertical (property) grid: rows of caption + editor, one below the other. Enter commits
// and moves to the next shown editor row; Tab and Shift+Tab do the same forward and back
// (Tab on the last row leaves the grid).
class VerticalGrid : public QScrollArea {
    Q_OBJECT
public:
    explicit VerticalGrid(QWidget *parent = nullptr);

    VerticalGridRow *addCategory(const QString &name, const QString &caption);
    VerticalGridRow *addTextRow(const QString &name, const QString &caption, bool upperCase = false,
                                bool ellipsisButton = false);
    VerticalGridRow *addDateRow(const QString &name, const QString &caption);
    VerticalGridRow *addLookupRow(const QString &name, const QString &caption,
                                  VerticalGridRow::LookupSource source = {});
    VerticalGridRow *addFixedLookupRow(const QString &name, const QString &caption,
                                       const QList<std::pair<QVariant, QString>> &items);

    int rowCount() const { return int(m_rows.size()); }
    // The row at a position, or null outside the grid.
    VerticalGridRow *row(int index) const;
    VerticalGridRow *rowByName(const QString &name) const;
    const QList<VerticalGridRow *> &rows() const { return m_rows; }

    // The row that last had the focus (null before any).
    VerticalGridRow *focusedRow() const { return m_focused; }
    void setFocusedRow(VerticalGridRow *row);
    // Commits a pending edit.
    void postEditValue();
    // Moves the focus to the next (or previous) shown editor row; false when there is none.
    bool focusNextRow(VerticalGridRow *from, bool forward = true);

    void setHeaderWidth(int width);
    // Runs before the grid's own key handling; true when the key was handled.
    void setKeyDownHandler(std::function<bool(VerticalGridRow *row, QKeyEvent *event)> handler)
    {
        m_keyHandler = std::move(handler);
    }

signals:
    void rowValueChanged(VerticalGridRow *row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class VerticalGridRow;
    VerticalGridRow *addRow(VerticalGridRow::Kind kind, const QString &name, const QString &caption);
    VerticalGridRow *rowOfKeyWidget(QObject *o) const;

    QWidget *m_body;
    QGridLayout *m_layout;
    QList<VerticalGridRow *> m_rows;
    VerticalGridRow *m_focused = nullptr;
    std::function<bool(VerticalGridRow *, QKeyEvent *)> m_keyHandler;
};
