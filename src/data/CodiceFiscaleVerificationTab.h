#pragma once
#include "data/VerificationTab.h"

// "Codice Fiscale persona fisica": checks a person's codice fiscale and shows sex, birth
// date and birth place read from it.
class CodiceFiscaleVerificationTab : public VerificationTab {
    Q_OBJECT
public:
    explicit CodiceFiscaleVerificationTab(QWidget *parent = nullptr);

    QLineEdit *edCF;
    QLabel *imgCF, *laCF;
    QPushButton *cxButton51;
    QAction *acVerCF;
    QGroupBox *gbCF;
    QPlainTextEdit *meCF;

    void acVerCFExecute();
};
