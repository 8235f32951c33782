#pragma once
#include "data/VerificationTab.h"
#include <QUrl>

class LinkLabel;

// "Partita IVA o Codice Fiscale soggetto non persona fisica": checks the number, shows its
// VAT office when known and offers a web search for the number that passed.
class PartitaIvaVerificationTab : public VerificationTab {
    Q_OBJECT
public:
    explicit PartitaIvaVerificationTab(QWidget *parent = nullptr);

    QLineEdit *edPIVA;
    QLabel *imgPIVA, *laPIVA;
    QPushButton *cxButton50;
    QAction *acVerPIVA;
    QGroupBox *gbPIVA;
    QPlainTextEdit *mePIVA;
    QWidget *Panel8;
    LinkLabel *Label7;  // "Cerca la Partita IVA in internet con Google"
    LinkLabel *Image10; // its icon

    void acVerPIVAExecute();
    void Label7Click();
    // The number that passed the last check; empty after a failure or an edit.
    QString checkedNumber() const { return m_checked; }

signals:
    // The web search to show in the browser page.
    void webSearchRequested(const QUrl &url);

private:
    QString m_checked;
};
