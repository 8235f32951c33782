#pragma once
#include "calculators/desk/DeskCalculator.h"
#include "calculators/desk/TapeTable.h"
#include <QWidget>
#include <functional>

class MemTableModel;
class TablePrinter;
class QAction;
class QTableView;
class QToolBar;
class TapeGridDelegate;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Calcolatrice" page: the tape with its toolbars, the display, the keypad and the
// fee-breakdown choices, bound to the desk calculator unit and the tape table.
class DeskCalculatorPage : public QWidget {
    Q_OBJECT
public:
    explicit DeskCalculatorPage(QWidget *parent = nullptr);
    ~DeskCalculatorPage() override;

    DeskCalculator &calculator() { return m_calc; }
    TapeTable &tape() { return m_tape; }
    MemTable &dxMemData1() { return m_tape.dxMemData1; }

    // Columns of the tape grid.
    enum TapeColumn {
        cxGrid1DBTableView1RecId,   // "N"
        cxGrid1DBTableView1Column3, // "Valuta"
        cxGrid1DBTableView1valore,  // "Valore"
        cxGrid1DBTableView1op,      // "Operazione"
        cxGrid1DBTableView1Column1, // "Nota"
        cxGrid1DBTableView1Column2, // mark (hidden)
        cxGrid1DBTableView1Column4, // modified (hidden)
    };

    // Where the chosen quick-key VAT rate is read (0 "4 %", 1 "10 %", 2 "22 %", -1 none).
    void setQuickVatRate(std::function<int()> source) { m_quickVatRate = std::move(source); }

    // Start-up steps the main window runs.
    void HideDisplayCaret();
    void ClearCalculator();

    QLineEdit *cxTextEdit1 = nullptr; // the display
    QLabel *cxLabel1 = nullptr;       // status label
    QPushButton *cxButton1 = nullptr, *cxButton2 = nullptr, *cxButton3 = nullptr, *cxButton4 = nullptr,
                *cxButton5 = nullptr, *cxButton6 = nullptr, *cxButton7 = nullptr, *cxButton8 = nullptr,
                *cxButton9 = nullptr, *cxButton10 = nullptr, *cxButton11 = nullptr, *cxButton12 = nullptr,
                *cxButton13 = nullptr, *cxButton14 = nullptr, *cxButton15 = nullptr, *cxButton16 = nullptr,
                *cxButton17 = nullptr, *cxButton18 = nullptr, *cxButton19 = nullptr, *cxButton20 = nullptr,
                *cxButton21 = nullptr, *cxButton22 = nullptr, *cxButton23 = nullptr, *cxButton24 = nullptr,
                *cxButton25 = nullptr, *cxButton26 = nullptr, *cxButton27 = nullptr, *cxButton28 = nullptr,
                *cxButton29 = nullptr, *cxButton30 = nullptr, *cxButton31 = nullptr, *cxButton32 = nullptr,
                *cxButton33 = nullptr, *cxButton34 = nullptr, *cxButton35 = nullptr, *cxButton36 = nullptr,
                *cxButton37 = nullptr, *cxButton38 = nullptr, *cxButton39 = nullptr, *cxButton40 = nullptr,
                *cxButton41 = nullptr, *cxButton45 = nullptr, *cxButton46 = nullptr;
    QGroupBox *cxGroupBox1 = nullptr;
    QComboBox *cxComboBox1 = nullptr; // "Rit. d'acconto"
    QComboBox *cxComboBox2 = nullptr; // "Previdenza"
    QComboBox *cxComboBox3 = nullptr; // "IVA"
    QAction *acPerc = nullptr, *acIncolla = nullptr, *acArrotonda = nullptr, *acApplica = nullptr;
    // The tape: grid and toolbars.
    QTableView *cxGrid1 = nullptr;
    MemTableModel *DataSource1 = nullptr;
    QWidget *dxBarDockControl1 = nullptr;
    QToolBar *barOperazioni = nullptr, *barAppunti = nullptr, *barElenco = nullptr, *barStampa = nullptr;
    QAction *dxBarButton1 = nullptr, *dxBarButton2 = nullptr, *dxBarButton3 = nullptr, *dxBarButton4 = nullptr,
            *dxBarButton5 = nullptr, *dxBarButton6 = nullptr, *dxBarButton7 = nullptr, *acExport = nullptr;

    // Handlers.
    bool cxTextEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cxTextEdit1KeyPress(QChar c);
    void acPercExecute();
    void acIncollaExecute();
    void acArrotondaExecute();
    void acApplicaExecute();
    void cxButton45Click();
    void cxButton46Click();
    void dxBarButton1Click(); // "Inizio"
    void dxBarButton2Click(); // "Fine"
    void dxBarButton3Click(); // "Copia valore"
    void dxBarButton4Click(); // "Stampa"
    void dxBarButton5Click(); // "Cancella"
    void dxBarButton6Click(); // "Copia elenco"
    void dxBarButton7Click(); // "Ricalcola"
    void acExportExecute();   // "Esporta"

    // Ends the editing of a grid cell, keeping what was typed.
    void EndGridEditing();
    // Shows a value of the tape refused as typed; true when an action must not read the tape.
    bool StopAtRefusedValue();
    // The print of the list: Letter landscape, "Conti", the columns shown at the time.
    TablePrinter dxComponentPrinter1Link1() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKeypad(QWidget *keys);
    QWidget *buildTape();
    QPushButton *key(const char *name, const QString &caption, std::function<void()> handler);
    QPushButton *actionKey(const char *name, QAction *action);
    // Runs a key's step, shows the unit's display and status, and focuses the display
    // when the step answers true.
    void run(const std::function<bool()> &step);
    // run() for a step of the unit that always focuses the display afterwards.
    void runStep(void (DeskCalculator::*step)());
    // Brings the tape's current row into view.
    void scrollToCurrentRow();
    void refresh();
    void showMessage();
    int quickVatRate() const { return m_quickVatRate ? m_quickVatRate() : -1; }

    TapeTable m_tape;
    DeskCalculator m_calc;
    TapeGridDelegate *m_delegate = nullptr;
    std::function<int()> m_quickVatRate;
};
