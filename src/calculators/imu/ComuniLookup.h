#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QComboBox;

// The municipalities of the reference data as the IMU list shows and picks them: the
// table's model (columns "comune" and "cf") and a lookup of a name by its cadastral code.
class ComuniLookup : public QObject {
    Q_OBJECT
public:
    explicit ComuniLookup(QObject *parent = nullptr);

    // The model of the municipality table (dma.dsComuni); it may hold no rows while closed.
    QAbstractItemModel *model() const;
    // Opens the municipality table when it is not open, with the wait popup; a failure is
    // reported in a message and answers false.
    static bool open();

    int codeColumn() const;
    int nameColumn() const;
    // Name of the municipality with the code; "" when the code is unknown.
    QString name(const QString &code) const;
    // Row of the code in the model, -1 when none.
    int rowOf(const QString &code) const;

    // A combo box listing the municipalities that exist today by name, with the code beside
    // it in the list: a suppressed municipality's code never goes into an F24 row.
    void setupCombo(QComboBox *combo) const;
    // The code of the combo's current row, "" when none.
    QString codeOf(const QComboBox *combo) const;
    // The combo's row of a code, -1 when it does not list the code.
    int comboRowOf(const QComboBox *combo, const QString &code) const;

private:
    void rebuild() const;
    QPointer<QAbstractItemModel> m_model;
    mutable QHash<QString, int> m_rows; // code -> row
    mutable bool m_dirty = true;
};

// Editor of the "Comune catastale" column: a list of the municipalities; the cell keeps
// the code.
class ComuniDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ComuniDelegate(const ComuniLookup *lookup, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const ComuniLookup *m_lookup;
};
