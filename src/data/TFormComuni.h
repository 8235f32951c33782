#pragma once
#include "data/ReferenceListSearch.h"
#include <QDialog>

class GridColumn;
class ReferenceGridNavigator;
class PropertyStore;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class QToolButton;
class ReferenceGridModel;
class ReferenceGridView;

// "Comuni": the municipalities of the reference database, searched, edited in place
// (new-item row, delete, post) and printed. Opened modally; frees itself when closed.
// Size, state, band and columns are kept between runs.
class TFormComuni : public QDialog {
    Q_OBJECT
    // The stored window size is the normal (restored) size.
    Q_PROPERTY(int Height READ storedHeight WRITE setStoredHeight)
    Q_PROPERTY(int Width READ storedWidth WRITE setStoredWidth)
    // 0 normal, 2 maximised.
    Q_PROPERTY(int WindowState READ storedWindowState WRITE setStoredWindowState)
public:
    explicit TFormComuni(QWidget *owner = nullptr);
    ~TFormComuni() override;

    QTabWidget *dxRibbon1;
    QLineEdit *cxBarEditItem1;      // search box
    QToolButton *dxBarLargeButton2; // "Stampa l'elenco"
    QWidget *cxGrid1;
    QLabel *cxGrid1DBBandedTableView1Band1; // "Anagrafica"
    ReferenceGridView *cxGrid1DBBandedTableView1;
    GridColumn *cxGrid1DBBandedTableView1comune, *cxGrid1DBBandedTableView1prov, *cxGrid1DBBandedTableView1cap,
        *cxGrid1DBBandedTableView1cf;
    ReferenceGridNavigator *cxGrid1DBBandedTableView1Navigator;
    QTimer *Timer1;

    static PropertyStore cxPropertiesStore1(); // "\ORVEL\PLUVEX\Comuni"

    void FormCreate();
    void FormShow();
    void FormActivate();
    // Stores the settings and writes a pending change; false (window stays open) when the
    // database refused the change.
    bool FormClose();
    void cxBarEditItem1PropertiesChange();
    void Timer1Timer();
    bool cxGrid1DBBandedTableView1DataControllerFilterRecord(int tableRow) const;
    void dxBarLargeButton2Click();

    int storedHeight() const;
    int storedWidth() const;
    int storedWindowState() const;
    void setStoredHeight(int h);
    void setStoredWidth(int w);
    void setStoredWindowState(int s);

    ReferenceGridModel *gridModel() const { return m_model; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    ReferenceGridModel *m_model;
    ListSearch m_search;
    bool m_shown = false;
    bool m_closed = false;
};

extern TFormComuni *FormComuni;

// "Cambia codici catastali comuni" and the IMU dialog's "Modifica o aggiungi comune
// catastale": creates the list (global FormComuni) over the owner and shows it modally.
void ShowFormComuni(QWidget *owner);
