#pragma once
#include "forms/f24/F24Sections.h"
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class F24ElideGridView;
class F24SectionDelegate;
class GridFooter;
class MemTable;
class NullableDateEdit;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class RadioGroup;
class SubjectGrid;
class TSoggetto;
class TdmRep_Mod69;
class VerticalGrid;

// The "F24" tab: taxpayer, payment data and the six sections of the ordinary F24, whose
// rows live in the tables of the data module dmRep_Mod69 and are printed by PrintF24.
class F24Page : public QWidget {
    Q_OBJECT
public:
    // module: null means dmRep_Mod69, taken when first needed (it is made after the main window).
    explicit F24Page(TdmRep_Mod69 *module = nullptr, QWidget *parent = nullptr);
    ~F24Page() override;

    QTabWidget *cxPageControl5 = nullptr;

    // "Dati contribuente"
    QWidget *cxTabSheet25 = nullptr;
    RadioGroup *f24_tiposog = nullptr;
    VerticalGrid *cxVerticalGrid20 = nullptr;
    SubjectGrid *taxpayer = nullptr; // the grid's rows by role and the F24Taxpayer slot
    QPushButton *cxButton121 = nullptr, *cxButton114 = nullptr, *cxButton115 = nullptr;
    QAction *acLoadF24 = nullptr, *acSaveF24 = nullptr;
    QGroupBox *cxGroupBoxCoobbligato = nullptr;
    QLineEdit *cxCoCf = nullptr, *cxCoCod = nullptr;

    // "Dati del versamento"
    QWidget *cxTabSheet27 = nullptr;
    QLineEdit *cxDelega = nullptr, *cxAgenziaF24 = nullptr, *cxProvF24 = nullptr;
    NullableDateEdit *cxVersamentoF24 = nullptr;
    QLineEdit *cxABIF24 = nullptr, *cxCABF24 = nullptr, *cxIBANF24 = nullptr;
    QRadioButton *rbAssegnoBancario = nullptr, *rbAssegnoCircolare = nullptr;
    QLineEdit *cxNumAssegno = nullptr, *cxABIAssegno = nullptr, *cxCABAssegno = nullptr;
    QPushButton *cxButton118 = nullptr;

    // The section tabs, each with its row count, note, "Cancella", "Arrotonda all'euro" and grid.
    QWidget *cxTabSheet26 = nullptr, *cxTabSheet28 = nullptr, *cxTabSheet30 = nullptr, *cxTabSheet29 = nullptr,
            *cxTabSheet31 = nullptr;
    QSpinBox *cxSpinEdit13 = nullptr, *cxSpinEdit14 = nullptr, *cxSpinEdit15 = nullptr, *cxSpinEdit16 = nullptr,
             *cxSpinEdit17 = nullptr, *cxSpinEdit18 = nullptr;
    QPushButton *cxButton117 = nullptr, *cxButton122 = nullptr, *cxButton123 = nullptr, *cxButton124 = nullptr,
                *cxButton125 = nullptr, *cxButton126 = nullptr, *cxButton127 = nullptr, *cxButton128 = nullptr,
                *cxButton129 = nullptr, *cxButton130 = nullptr, *cxButton131 = nullptr, *cxButton132 = nullptr;
    QLineEdit *cxTextEdit2 = nullptr, *cxTextEdit3 = nullptr, *cxTextEdit4 = nullptr;
    MemTable *dxCodici = nullptr;

    QPushButton *cxButton116 = nullptr; // "Stampa modello F24"

    // The row-count editor and the grid of a section.
    QSpinBox *rowCount(F24Section section) const { return m_sections.at(size_t(section)).spin; }
    F24ElideGridView *grid(F24Section section) const { return m_sections.at(size_t(section)).grid; }
    GridFooter *footer(F24Section section) const { return m_sections.at(size_t(section)).footer; }

    std::unique_ptr<TSoggetto> &F24Taxpayer();
    TdmRep_Mod69 *dataModule();

    void SyncF24SectionRows();
    void cxButton116Click();
    void cxButton121Click();
    void cxButton118Click();
    void acLoadF24Execute();
    void acSaveF24Execute();
    void f24_cfEditPropertiesButtonClick();
    // "Cancella" and "Arrotonda all'euro" of a section.
    void ClearSection(F24Section section);
    void RoundSection(F24Section section);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct SectionUi {
        QSpinBox *spin = nullptr;
        QPushButton *clear = nullptr, *round = nullptr;
        F24ElideGridView *grid = nullptr;
        GridFooter *footer = nullptr;
        F24SectionDelegate *delegate = nullptr;
        QWidget *holder = nullptr; // where the grid and its footer go
    };
    QWidget *buildTaxpayerTab();
    QWidget *buildPaymentTab();
    QWidget *buildSectionTab(QWidget *sheet, const std::vector<F24Section> &sections);
    void buildSection(F24Section section, QWidget *parent, const char *spinName, const char *clearName,
                      const char *roundName, QWidget *extra);
    void bindModule(TdmRep_Mod69 *module);
    void bindSection(F24Section section);
    void commitEditors();

    QPointer<TdmRep_Mod69> m_module;
    std::array<SectionUi, kF24SectionCount> m_sections;
};
