#include "data/CodiceFiscaleVerificationTab.h"
#include "data/Tdma.h"
#include "data/Verification.h"
#include <QAction>
#include <QLineEdit>

CodiceFiscaleVerificationTab::CodiceFiscaleVerificationTab(QWidget *parent)
    : VerificationTab({"edCF", "imgCF", "laCF", "cxButton51", "acVerCF", "gbCF", "meCF"},
                      QStringLiteral("Codice fiscale da verificare"), true, parent)
{
    setObjectName(QStringLiteral("CodiceFiscaleVerificationTab"));
    edCF = input();
    imgCF = image();
    laCF = status();
    cxButton51 = button();
    acVerCF = action();
    gbCF = results();
    meCF = memo();
    connect(acVerCF, &QAction::triggered, this, &CodiceFiscaleVerificationTab::acVerCFExecute);
}

void CodiceFiscaleVerificationTab::acVerCFExecute()
{
    runCheck([this] { showResult(VerifyCodiceFiscale(*dma, edCF->text())); });
}
