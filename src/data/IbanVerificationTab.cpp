#include "data/IbanVerificationTab.h"
#include "data/Tdma.h"
#include "data/Verification.h"
#include <QAction>
#include <QLineEdit>

IbanVerificationTab::IbanVerificationTab(QWidget *parent)
    : VerificationTab({"edIBAN", "imgIBAN", "laIBAN", "cxButton49", "acVerIBAN", "gbIBAN", "meIBAN"},
                      QStringLiteral("Codice IBAN da verificare"), true, parent)
{
    setObjectName(QStringLiteral("IbanVerificationTab"));
    edIBAN = input();
    imgIBAN = image();
    laIBAN = status();
    cxButton49 = button();
    acVerIBAN = action();
    gbIBAN = results();
    meIBAN = memo();
    connect(acVerIBAN, &QAction::triggered, this, &IbanVerificationTab::acVerIBANExecute);
}

void IbanVerificationTab::acVerIBANExecute()
{
    runCheck([this] { showResult(VerifyIBAN(*dma, edIBAN->text())); });
}
