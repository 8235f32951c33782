#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Nuovo ufficio": name and code of the office row being inserted in the offices table of
// dma (both upper case). OK refuses an empty name or code.
class TFormNuovoUfficio : public QDialog {
    Q_OBJECT
public:
    explicit TFormNuovoUfficio(QWidget *owner = nullptr);
    ~TFormNuovoUfficio() override;

    QLabel *cxLabel1, *cxLabel2;
    QLineEdit *cxDBTextEdit1; // "Nome dell'ufficio" (descrizione)
    QLineEdit *cxDBTextEdit2; // "Codice" (code)
    QPushButton *cxButton2;   // "&Ok"
    QPushButton *cxButton1;   // "&Annulla"

    void cxButton2Click();
    // The editors' texts into the current row (as a bound editor does when it is left).
    void UpdateRecord();
    // The current row's values into the editors.
    void LoadRecord();

protected:
    void showEvent(QShowEvent *e) override;
};

extern TFormNuovoUfficio *FormNuovoUfficio;
