#pragma once
#include <QMainWindow>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QGroupBox;
class QAction;
class RadioGroup;
class PropertyStore;
class InterestPage;
class IstatPage;
class RegistrationTaxPage;
class TFrameCV;
class Currency;
class RegistrationRavvedimentoPage;
class StampDutyRavvedimentoPage;
class F24ElidePage;
class F24Page;
class Modello69Page;
class DeskCalculatorPage;
class CodiceFiscaleVerificationTab;
class PartitaIvaVerificationTab;
class IbanVerificationTab;
class WebBrowser;
class QUrl;
class ImuAdvancePage;
class RLIPage;
class IstatLetterPage;
class F23ImmobiliariPage;
class F23GenericoPage;
class DocumentEngineChoice;

// The main window: navigation bar, pages and tabs, the "Informazioni" page and the
// settings kept between runs. Each tab's content is a widget of its own folder.
class TFormPluvexMain : public QMainWindow {
    Q_OBJECT
    // The stored window size is the normal (restored) size.
    Q_PROPERTY(int Height READ storedHeight WRITE setStoredHeight)
    Q_PROPERTY(int Width READ storedWidth WRITE setStoredWidth)
    // 0 normal, 2 maximised (a minimised window is stored as normal).
    Q_PROPERTY(int WindowState READ storedWindowState WRITE setStoredWindowState)
public:
    explicit TFormPluvexMain(QWidget *parent = nullptr);
    ~TFormPluvexMain() override;

    // Navigation bar and its items.
    QWidget *dxNavBar1 = nullptr;
    QToolButton *dxNavBar1Item1 = nullptr; // "Calcolatrice"
    QToolButton *dxNavBar1Item2 = nullptr; // "Calcoli immobiliari"
    QToolButton *dxNavBar1Item6 = nullptr; // "Verifiche"
    QToolButton *dxNavBar1Item5 = nullptr; // "Informazioni"
    QToolButton *dxNavBar1Item3 = nullptr; // "Modelli"
    QToolButton *dxNavBar1Item4 = nullptr; // "Aiuto", hidden

    // Pages (tab bar hidden) and the inner page controls.
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet1 = nullptr, *cxTabSheet2 = nullptr, *cxTabSheet8 = nullptr, *cxTabSheet9 = nullptr,
            *cxTabSheet11 = nullptr, *cxTabSheet17 = nullptr;
    QTabWidget *cxPageControl2 = nullptr; // "Calcoli immobiliari"
    QWidget *cxTabSheet5 = nullptr, *cxTabSheet7 = nullptr, *cxTabSheet4 = nullptr, *cxTabSheet22 = nullptr,
            *cxTabSheet3 = nullptr, *cxTabSheet6 = nullptr, *cxTabSheet16 = nullptr, *cxTabSheet19 = nullptr,
            *cxTabSheet20 = nullptr, *cxTabSheet23 = nullptr, *cxTabSheet42 = nullptr;
    QTabWidget *cxPageControl3 = nullptr; // "Verifiche"
    QWidget *cxTabSheet10 = nullptr, *cxTabSheet12 = nullptr, *cxTabSheet13 = nullptr, *cxTabSheet14 = nullptr;
    QTabWidget *cxPageControl4 = nullptr; // "Modelli"
    QWidget *cxTabSheet34 = nullptr, *cxTabSheetRLI = nullptr, *cxTabSheet15 = nullptr, *cxTabSheet21 = nullptr,
            *cxTabSheet18 = nullptr, *cxtbsht1 = nullptr, *cxTabSheet24 = nullptr;

    // "Informazioni" page.
    QLabel *Image5 = nullptr, *Label3 = nullptr, *Label1 = nullptr, *cxLabel16 = nullptr, *cxLabel33 = nullptr,
           *cxLabel106 = nullptr;
    QPushButton *cxButton48 = nullptr, *cxButton95 = nullptr, *cxButton96 = nullptr, *cxButton78 = nullptr;
    QGroupBox *cxGroupBox11 = nullptr;
    QComboBox *cxSCIva = nullptr;
    RadioGroup *rgOffice = nullptr;
    QAction *acUpdate = nullptr, *acComuni = nullptr, *acCodici = nullptr, *acTele = nullptr;

    // Page contents of the tabs. Each page (with its wiring) is made the first time its tab
    // sheet becomes the shown one or one of these asks for it; start-up makes the calculator only.
    InterestPage *pageInteressi();                      // cxTabSheet3
    IstatPage *pageIstat();                             // cxTabSheet5
    RegistrationTaxPage *pageImpostaRegistro();         // cxTabSheet7
    RegistrationRavvedimentoPage *pageRavvedimento();   // cxTabSheet4
    StampDutyRavvedimentoPage *pageRavvedimentoBollo(); // cxTabSheet22
    TFrameCV *FrameCV1();                               // cxTabSheet42, "Imposte compravendita"
    F24ElidePage *pageF24Elide();                       // cxTabSheet34 (cxPageControl7 and the F24ElideTaxpayer slot)
    F24Page *pageF24();                                 // cxTabSheet24 (cxPageControl5 and the F24Taxpayer slot)
    QTabWidget *cxPageControl5();                       // "F24" (the F24 page's tabs)
    CodiceFiscaleVerificationTab *pageVerCF();          // cxTabSheet10
    PartitaIvaVerificationTab *pageVerPIVA();           // cxTabSheet12
    IbanVerificationTab *pageVerIBAN();                 // cxTabSheet13
    WebBrowser *WebBrowser2();                          // cxTabSheet11
    ImuAdvancePage *pageAccontoIMU();                   // cxTabSheet23
    RLIPage *pageRLI();                                 // cxTabSheetRLI (cxPageControl6 and the quadro A subject slots)
    IstatLetterPage *pageIstatLetter();                 // cxTabSheet18 (JvWizard3 and the IstatLetterSoggetto slot)
    F23ImmobiliariPage *pageF23Imm();                   // cxTabSheet15 (JvWizard2, slots F23ImmSoggetto4 and 5)
    F23GenericoPage *pageF23Gen();                      // cxTabSheet21 (taba, tabB, dxf23, slots F23GenSoggetto4 and 5)
    Modello69Page *pageModello69();                     // cxtbsht1 (JvWizard4 and the Mod69Subject4 ... 15 slots)
    // Whether the page of a tab sheet has been made.
    bool pageBuilt(const QWidget *tabSheet) const;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void dxNavBar1Item1Click();
    void dxNavBar1Item2Click();
    void dxNavBar1Item6Click();
    void dxNavBar1Item5Click();
    void dxNavBar1Item3Click();
    // "Modifica codice dell'ufficio" of the F23 and RLI pages: the revenue-office list.
    void Button1Click();
    void acComuniExecute();
    void acCodiciExecute();
    // Outside actions of the "Informazioni" page: program update, support page and mail,
    // teleassistance.
    void acUpdateExecute();
    void WebCopy1CopyDone(const QString &installerPath);
    void WebCopy1ErrorInfo(const QString &address, const QString &error);
    void WebCopy1URLNotFound(const QString &address);
    void Image5Click(); // also Label3
    void cxLabel106Click();
    void acTeleExecute();
    // Shows a web page on the browser page (or in the desktop's browser, see WebBrowser).
    void ShowWebPage(const QUrl &url);

    // Registration-tax result with its "109T" row when shown (payment form hand-off).
    Currency RegistrationTaxTotal();
    // "Stampa la lettera di notifica dell'adeguamento ISTAT" (registration-tax and ISTAT tabs).
    void Label11Click();
    // Calculator results handed on to the payment forms: "Stampa F24/Elide" of the
    // ravvedimento tab, the registration-tax result's print link, "Stampa modello F24" of
    // the IMU list.
    void cxButton170Click();
    void Label16Click();
    void cxButton119Click();

    // Settings kept between runs.
    static PropertyStore cxPropertiesStore1(); // "\ORVEL\PLUVEX\MainUser", restored at show
    static PropertyStore cxPropertiesStore2(); // "\ORVEL\PLUVEX\Main", restored at creation

    int storedHeight() const;
    int storedWidth() const;
    int storedWindowState() const;
    void setStoredHeight(int h);
    void setStoredWidth(int w);
    void setStoredWindowState(int s);

    bool firstActivation() const { return FirstActivation; }

    // Pages.
    DeskCalculatorPage *deskCalculatorPage() const { return m_deskCalculatorPage; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void buildFrame();
    void buildInformazioni();
    // Registers the pages made on first show (the calculator is made at once).
    void buildPages();
    // A page to make on first show: the maker places it on its sheet (through placePage) and
    // wires it; the show step is what the show handler does to it (run at once when made later).
    struct LazyPage {
        QWidget *sheet = nullptr;
        std::function<void()> make;
        std::function<void(QWidget *)> shown;
        QWidget *page = nullptr;
    };
    void addLazyPage(QWidget *sheet, std::function<void()> make, std::function<void(QWidget *)> shown = {});
    // The page of a sheet, made now if needed.
    QWidget *pageOf(QWidget *sheet);
    template <typename T>
    T *pageOn(QWidget *sheet)
    {
        return static_cast<T *>(pageOf(sheet));
    }
    // Records a page being made (so that its own wiring reaches it) and puts it on its sheet.
    void placePage(QWidget *sheet, QWidget *page, bool scrollable);
    // Makes the page of a sheet about to be shown, and those of the sheets shown inside it.
    void makeShownPages(QWidget *sheet);
    void wireOutsideActions();
    // Checks the installer and starts the checked copy, then ends the program.
    bool StartVerifiedInstaller(const QString &installerPath);
    QWidget *addTabSheet(QTabWidget *pc, const char *name, const QString &caption);
    // The "Modelli" page at one of its tabs (hand-offs).
    void showModelliTab(QWidget *tabSheet);

    bool FirstActivation = false;
    DeskCalculatorPage *m_deskCalculatorPage = nullptr;
    const DocumentEngineChoice *m_engineChoice = nullptr; // installed while this window lives
    bool m_showDone = false;
    bool m_makePagesOnShow = false; // set once the frame is made
    bool m_showRestored = false;    // the show handler has restored the settings kept between runs
    std::vector<LazyPage> m_lazyPages;
};

extern TFormPluvexMain *FormPluvexMain;

// Places a page's content widget on a tab sheet of the frame.
void SetTabContent(QWidget *tabSheet, QWidget *content);
