#pragma once
#include "data/ReferenceListSearch.h"
#include <QDialog>
#include <functional>

class ReferenceGridNavigator;
class QAction;
class QLineEdit;
class QTabWidget;
class QTimer;
class QToolButton;
class ReferenceGridModel;
class ReferenceGridView;
class TFormNuovoUfficio;

// "Uffici dell'Agenzia delle Entrate": the revenue-agency offices of the reference
// database, searched on name and code, edited in place, added through "Nuovo ufficio" and
// printed. Opened modally; frees itself when closed.
class TFormCodeUffici : public QDialog {
    Q_OBJECT
public:
    explicit TFormCodeUffici(QWidget *owner = nullptr);
    ~TFormCodeUffici() override;

    QTabWidget *dxRibbon1;
    QToolButton *dxRibbon1ApplicationMenu;
    QLineEdit *cxBarEditItem1;      // search box
    QToolButton *dxBarLargeButton2; // "Aggiungi ufficio"
    QToolButton *dxBarLargeButton1; // "Stampa elenco"
    QAction *dxBarLargeButton1Menu; // "Stampa elenco" of the application menu
    ReferenceGridView *cxGrid1DBTableView1;
    ReferenceGridNavigator *cxGrid1DBTableView1Navigator;
    QTimer *Timer1;

    // Shows the add-office dialog modally and answers its result; tests replace it.
    std::function<int(TFormNuovoUfficio &dialog)> execNuovoUfficio;

    // Writes (or drops) a change pending on the offices; false (window stays open) when the
    // database refused it.
    bool FormClose();
    void cxBarEditItem1PropertiesChange();
    void Timer1Timer();
    bool cxGrid1DBTableView1DataControllerFilterRecord(int tableRow) const;
    void dxBarLargeButton1Click();
    void dxBarLargeButton2Click();

    ReferenceGridModel *gridModel() const { return m_model; }

    void done(int result) override;

private:
    ReferenceGridModel *m_model;
    ListSearch m_search;
    bool m_closed = false;
};

extern TFormCodeUffici *FormCodeUffici;

// "Cambia codici uffici Agenzia delle Entrate" and the "Modifica codice dell'ufficio"
// buttons: creates the list (global FormCodeUffici) over the owner and shows it modally.
// The caller opens the database first.
void ShowFormCodeUffici(QWidget *owner);
