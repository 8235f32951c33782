#include "app/TFormPluvexMain.h"
#include "app/WebBrowser.h"
#include "calculators/dates/BareOwnershipPage.h"
#include "calculators/dates/BuildingIncomePage.h"
#include "calculators/dates/DateOperationsPage.h"
#include "calculators/desk/DeskCalculatorPage.h"
#include "calculators/imu/ImuAdvancePage.h"
#include "calculators/interest/InterestPage.h"
#include "calculators/istat/IstatPage.h"
#include "calculators/ravvedimento/RegistrationRavvedimentoPage.h"
#include "calculators/ravvedimento/StampDutyRavvedimentoPage.h"
#include "calculators/registration/RegistrationTaxPage.h"
#include "calculators/sale/TFrameCV.h"
#include "core/NumberEdit.h"
#include "data/CodiceFiscaleVerificationTab.h"
#include "data/IbanVerificationTab.h"
#include "data/PartitaIvaVerificationTab.h"
#include "data/TFormCodeUffici.h"
#include "data/TFormComuni.h"
#include "data/Tdma.h"
#include "forms/F23GenericoPage.h"
#include "forms/F23ImmobiliariPage.h"
#include "forms/F24ElidePage.h"
#include "forms/F24Page.h"
#include "forms/IstatLetterPage.h"
#include "forms/Modello69Page.h"
#include "forms/RLIPage.h"
#include "platform/LinkLabel.h"
#include "platform/RadioGroup.h"
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

namespace {
// A wide page scrolls instead of forcing its width on the main window.
QWidget *Scrollable(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to the page's editors, not to the area
    area->setWidgetResizable(true);
    area->setWidget(page);
    // the tab's own background shows through, as on the tabs without a scroll area
    page->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}
} // namespace

// The content of every tab: each page is a widget of its own folder.
void TFormPluvexMain::buildPages()
{
    // "Calcolatrice": the desk calculator; its Ctrl quick keys use the VAT rate chosen
    // on the "Informazioni" page.
    {
        m_deskCalculatorPage = new DeskCalculatorPage(cxTabSheet1);
        SetTabContent(cxTabSheet1, m_deskCalculatorPage);
        m_deskCalculatorPage->setQuickVatRate([this] { return cxSCIva->currentIndex(); });
    }

    // "Reddito da fabbricato", "Operazioni con date", "Valore della nuda proprietà".
    SetTabContent(cxTabSheet16, new BuildingIncomePage(cxTabSheet16));
    SetTabContent(cxTabSheet19, new DateOperationsPage(cxTabSheet19));
    SetTabContent(cxTabSheet20, new BareOwnershipPage(cxTabSheet20));

    // "Imposte compravendita".
    FrameCV1 = new TFrameCV;
    SetTabContent(cxTabSheet42, Scrollable(FrameCV1));

    // "Interessi"
    pageInteressi = new InterestPage;
    SetTabContent(cxTabSheet3, Scrollable(pageInteressi));

    // "Ravvedimento imposta di registro", "Ravvedimento imposta di bollo"
    pageRavvedimento = new RegistrationRavvedimentoPage;
    SetTabContent(cxTabSheet4, Scrollable(pageRavvedimento));
    connect(pageRavvedimento, &RegistrationRavvedimentoPage::printFormRequested, this,
            &TFormPluvexMain::cxButton170Click);
    pageRavvedimentoBollo = new StampDutyRavvedimentoPage;
    SetTabContent(cxTabSheet22, Scrollable(pageRavvedimentoBollo));

    // "Imposta di registro"
    pageImpostaRegistro = new RegistrationTaxPage;
    SetTabContent(cxTabSheet7, Scrollable(pageImpostaRegistro));
    connect(pageImpostaRegistro, &RegistrationTaxPage::printFormRequested, this, &TFormPluvexMain::Label16Click);
    // "Calcola eventuali sanzioni e interessi" carries the result to the ravvedimento tab:
    // the matching kind (its handler may put a default tax) and then the tax computed.
    connect(pageImpostaRegistro, &RegistrationTaxPage::ravvedimentoRequested, this,
            [this](const QString &kindButton, Currency tax) {
                cxPageControl2->setCurrentWidget(cxTabSheet4);
                pageRavvedimento->selectKind(kindButton); // no matching kind keeps the checked one
                pageRavvedimento->cxCurrencyEdit3->setValue(QVariant::fromValue(tax));
            });
    connect(pageImpostaRegistro, &RegistrationTaxPage::istatLetterRequested, this, &TFormPluvexMain::Label11Click);

    // "F24 Elide": its rows live in dm_f24Erario, made after this window; the page takes
    // the module when it is first needed.
    pageF24Elide = new F24ElidePage;
    SetTabContent(cxTabSheet34, Scrollable(pageF24Elide));

    // "Modello RLI": its lists live in dm_RLI, made after this window (taken when first needed).
    pageRLI = new RLIPage;
    SetTabContent(cxTabSheetRLI, pageRLI);
    connect(pageRLI, &RLIPage::officeListRequested, this, &TFormPluvexMain::Button1Click);
    // "F24": its rows live in dmRep_Mod69, made after this window, taken when first needed.
    pageF24 = new F24Page;
    SetTabContent(cxTabSheet24, Scrollable(pageF24));
    cxPageControl5 = pageF24->cxPageControl5;

    // "F23 immobiliari": its purchase-proposal page reads the registration-tax result.
    pageF23Imm = new F23ImmobiliariPage;
    SetTabContent(cxTabSheet15, pageF23Imm);
    connect(pageF23Imm, &F23ImmobiliariPage::officeListRequested, this, &TFormPluvexMain::Button1Click);
    pageF23Imm->registrationObjectOfSale = [this] { return pageImpostaRegistro->rgOggettoVendita->itemIndex(); };
    pageF23Imm->registration109TAmount = [this] { return pageImpostaRegistro->cx109T_imposta->value(); };

    // "F23 generico"
    pageF23Gen = new F23GenericoPage;
    SetTabContent(cxTabSheet21, pageF23Gen);
    connect(pageF23Gen, &F23GenericoPage::officeListRequested, this, &TFormPluvexMain::Button1Click);

    // "Modello 69": its tables live in dmRep_Mod69, made after this window (taken when first needed).
    pageModello69 = new Modello69Page;
    SetTabContent(cxtbsht1, pageModello69);

    // "Aggiornamento ISTAT": its errors also show on the calculator's status label; the
    // revalued rent presets the registration-tax wizard for the yearly tax.
    pageIstat = new IstatPage;
    SetTabContent(cxTabSheet5, Scrollable(pageIstat));
    connect(pageIstat, &IstatPage::calcError, this,
            [this](const QString &text) { m_deskCalculatorPage->calculator().ShowCalcError(text); });
    connect(pageIstat, &IstatPage::registrationTaxPresetRequested, this, [this](Currency rent) {
        pageImpostaRegistro->presetAnnualTax(rent);
        cxPageControl2->setCurrentWidget(cxTabSheet7);
    });
    connect(pageIstat, &IstatPage::istatLetterRequested, this, &TFormPluvexMain::Label11Click);

    // "Notifica Agg. ISTAT": the letter's wizard takes the revaluation and the yearly
    // registration tax computed on the calculator tabs.
    pageIstatLetter = new IstatLetterPage;
    SetTabContent(cxTabSheet18, pageIstatLetter);
    connect(pageIstat, &IstatPage::letterValuesChanged, pageIstatLetter, &IstatLetterPage::presetRevaluation);
    connect(pageImpostaRegistro, &RegistrationTaxPage::letterRentBaseChosen, pageIstatLetter,
            &IstatLetterPage::presetRentBase);
    connect(pageImpostaRegistro, &RegistrationTaxPage::letterRateComputed, pageIstatLetter,
            &IstatLetterPage::presetRegistrationRate);
    connect(pageImpostaRegistro, &RegistrationTaxPage::letterAnnualTaxComputed, pageIstatLetter,
            &IstatLetterPage::presetAnnualTax);
    pageIstatLetter->revaluationSource = [this]() -> std::optional<IstatLetterPage::Revaluation> {
        if (pageIstat->cxIstatAggiornato->isHidden())
            return std::nullopt; // nothing computed there yet
        return IstatLetterPage::Revaluation{pageIstat->cxIndiceIstat->month(), pageIstat->cxIstatPerc->value(),
                                            pageIstat->cxIstatCanone->value().value<Currency>(),
                                            pageIstat->cxIstatAggiornato->value().value<Currency>()};
    };

    // "Acconto IMU"
    pageAccontoIMU = new ImuAdvancePage;
    SetTabContent(cxTabSheet23, Scrollable(pageAccontoIMU));
    connect(pageAccontoIMU->cxButton119, &QPushButton::clicked, this, &TFormPluvexMain::cxButton119Click);

    // "Verifiche": codice fiscale, partita IVA (with its web search on the browser page), IBAN.
    pageVerCF = new CodiceFiscaleVerificationTab;
    SetTabContent(cxTabSheet10, pageVerCF);
    pageVerPIVA = new PartitaIvaVerificationTab;
    SetTabContent(cxTabSheet12, pageVerPIVA);
    pageVerIBAN = new IbanVerificationTab;
    SetTabContent(cxTabSheet13, pageVerIBAN);
    WebBrowser2 = new WebBrowser;
    SetTabContent(cxTabSheet11, WebBrowser2);
    connect(pageVerPIVA, &PartitaIvaVerificationTab::webSearchRequested, this, &TFormPluvexMain::ShowWebPage);

    // The reference lists of the "Informazioni" page.
    connect(acComuni, &QAction::triggered, this, &TFormPluvexMain::acComuniExecute);
    connect(acCodici, &QAction::triggered, this, &TFormPluvexMain::acCodiciExecute);
    // Program update, support page and mail, teleassistance.
    wireOutsideActions();
}

void TFormPluvexMain::ShowWebPage(const QUrl &url)
{
    if (WebBrowser2->Navigate(url))
        cxPageControl1->setCurrentWidget(cxTabSheet11);
}

void TFormPluvexMain::acComuniExecute() { ShowFormComuni(this); }

void TFormPluvexMain::acCodiciExecute()
{
    if (dma->OpenDatabaseOrReport())
        ShowFormCodeUffici(this);
}

void TFormPluvexMain::Button1Click()
{
    // The pages with this button have opened the database already; a failure is reported.
    if (dma->OpenDatabaseOrReport())
        ShowFormCodeUffici(this);
}

void TFormPluvexMain::ApplyF23Subject4Kind() { pageF23Imm->ApplyF23Subject4Kind(); }

Currency TFormPluvexMain::RegistrationTaxTotal() const { return pageImpostaRegistro->RegistrationTaxTotal(); }

void TFormPluvexMain::Label11Click()
{
    cxPageControl1->setCurrentWidget(cxTabSheet17); // "Modelli"
    dma->OpenDatabaseOrReport();
    cxPageControl4->setCurrentWidget(cxTabSheet18); // "Notifica Agg. ISTAT"
    pageIstatLetter->ShowFirstPage();
}
