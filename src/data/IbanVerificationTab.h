#pragma once
#include "data/VerificationTab.h"

// "Codice IBAN": checks an IBAN and shows its parts, with bank and branch when known.
class IbanVerificationTab : public VerificationTab {
    Q_OBJECT
public:
    explicit IbanVerificationTab(QWidget *parent = nullptr);

    QLineEdit *edIBAN;
    QLabel *imgIBAN, *laIBAN;
    QPushButton *cxButton49;
    QAction *acVerIBAN;
    QGroupBox *gbIBAN;
    QPlainTextEdit *meIBAN;

    void acVerIBANExecute();
};
