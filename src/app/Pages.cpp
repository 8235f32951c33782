#include "app/TFormPluvexMain.h"
#include "calculators/dates/BareOwnershipPage.h"
#include "calculators/dates/BuildingIncomePage.h"
#include "calculators/dates/DateOperationsPage.h"
#include "calculators/interest/InterestPage.h"
#include "calculators/registration/RegistrationTaxPage.h"
#include "data/Tdma.h"
#include <QScrollArea>

namespace {
// A wide page scrolls instead of forcing its width on the main window.
QWidget *Scrollable(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}
} // namespace

// The content of every tab: each page is a widget of its own folder.
void TFormPluvexMain::buildPages()
{
    // "Reddito da fabbricato", "Operazioni con date", "Valore della nuda proprietà".
    SetTabContent(cxTabSheet16, new BuildingIncomePage(cxTabSheet16));
    SetTabContent(cxTabSheet19, new DateOperationsPage(cxTabSheet19));
    SetTabContent(cxTabSheet20, new BareOwnershipPage(cxTabSheet20));

    // "Interessi"
    pageInteressi = new InterestPage;
    SetTabContent(cxTabSheet3, Scrollable(pageInteressi));

    // "Imposta di registro"
    pageImpostaRegistro = new RegistrationTaxPage;
    SetTabContent(cxTabSheet7, Scrollable(pageImpostaRegistro));
    // "Calcola eventuali sanzioni e interessi" carries the result to the ravvedimento tab.
    connect(pageImpostaRegistro, &RegistrationTaxPage::ravvedimentoRequested, this,
            [this](const QString &, Currency) { cxPageControl2->setCurrentWidget(cxTabSheet4); });
    connect(pageImpostaRegistro, &RegistrationTaxPage::istatLetterRequested, this, &TFormPluvexMain::Label11Click);
}

Currency TFormPluvexMain::RegistrationTaxTotal() const { return pageImpostaRegistro->RegistrationTaxTotal(); }

void TFormPluvexMain::Label11Click()
{
    cxPageControl1->setCurrentWidget(cxTabSheet17); // "Modelli"
    dma->OpenDatabase();
    cxPageControl4->setCurrentWidget(cxTabSheet18); // "Notifica Agg. ISTAT"
}
