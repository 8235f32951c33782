#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

class F24ElideDelegate;
class F24ElideGridView;
class GridFooter;
class MemTable;
class MemTableModel;
class NullableDateEdit;
class QAction;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class RadioGroup;
class SubjectGrid;
class TSoggetto;
class Tdm_f24Erario;
class VerticalGrid;

// The "F24 Elide" tab: taxpayer, payment data and the rows of the Sezione Erario, printed
// through the data module Tdm_f24Erario, whose row table the grid edits directly.
class F24ElidePage : public QWidget {
    Q_OBJECT
public:
    // module: the data module of the rows; null means dm_f24Erario, taken when first needed
    // (the module is made after the main window).
    explicit F24ElidePage(Tdm_f24Erario *module = nullptr, QWidget *parent = nullptr);
    ~F24ElidePage() override;

    QTabWidget *cxPageControl7 = nullptr;

    // "Dati contribuente"
    QWidget *cxTabSheet41 = nullptr;
    RadioGroup *f24E_tiposog = nullptr;
    VerticalGrid *cxVerticalGrid21 = nullptr;
    SubjectGrid *taxpayer = nullptr; // the grid's rows by role and the taxpayer slot
    QPushButton *cxButton160 = nullptr, *cxButton161 = nullptr, *cxButton162 = nullptr;
    QAction *acLoadEr = nullptr, *acSalvaEr = nullptr;
    QGroupBox *cxGroupBoxCoobbligato = nullptr;
    QLineEdit *cxTextEdit15 = nullptr, *cxTextEdit16 = nullptr;

    // "Dati del versamento"
    QWidget *cxTabSheet40 = nullptr;
    QLineEdit *cxTextEdit7 = nullptr, *cxTextEdit8 = nullptr, *cxTextEdit9 = nullptr;
    NullableDateEdit *cxDateEdit11 = nullptr;
    QLineEdit *cxTextEdit10 = nullptr, *cxTextEdit11 = nullptr;
    QLineEdit *cxTextAddNum = nullptr, *cxTextAddAbi = nullptr, *cxTextAddCab = nullptr;
    QRadioButton *cxRadioButton12 = nullptr, *cxRadioButton13 = nullptr;
    QLineEdit *cxTextEdit12 = nullptr, *cxTextEdit13 = nullptr, *cxTextEdit14 = nullptr;

    // "Sezione Erario"
    QWidget *cxTabSheet39 = nullptr;
    QSpinBox *cxSpinEdit24 = nullptr;
    QLabel *cxLabelNote = nullptr;
    QPushButton *cxButton157 = nullptr, *cxButton158 = nullptr;
    QLineEdit *cxTextEdit5 = nullptr, *cxTextEdit6 = nullptr;
    QPushButton *cxButton163 = nullptr, *cxButton164 = nullptr;
    QAction *acLoadF24Elide = nullptr, *acSavef24Elide = nullptr;
    F24ElideGridView *cxGrid19 = nullptr; // its view settings are those of cxGridDBTableView1
    GridFooter *cxGrid19Footer = nullptr; // the sum of the amounts
    MemTable *dxCodici = nullptr;

    QPushButton *cxButton159 = nullptr; // "Stampa modello F24 Elide"

    // The taxpayer record: replaced by every print and by "Carica".
    std::unique_ptr<TSoggetto> &F24ElideTaxpayer();
    // The data module in use (null while there is none).
    Tdm_f24Erario *dataModule();

    void CollectF24ElideData();
    void SyncF24ElideRows();

    void cxButton159Click();
    void cxEditorRow20EditPropertiesButtonClick();
    void cxButton160Click();
    void acLoadErExecute();
    void acSalvaErExecute();
    void cxButton157Click();
    void cxButton158Click();
    void cxGridDBTableView1ElementoPropertiesButtonClick();
    void acLoadF24ElideExecute();
    void acSavef24ElideExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTaxpayerTab();
    QWidget *buildPaymentTab();
    QWidget *buildErarioTab();
    void bindModule(Tdm_f24Erario *module);

    QPointer<Tdm_f24Erario> m_module;
    F24ElideDelegate *m_delegate = nullptr;
    QLayout *m_erarioLayout = nullptr;
};
