/*
 * Builds the program's main window: a navigation bar beside a stack of pages, two of them ruled by
 * tabs down to the single calculators and forms. The constructor makes the empty frame, the
 * settings page and the page registrations, then runs FormCreate; the first show event runs
 * FormShow, and closing runs FormClose, which writes the settings back. Tab sheets start without
 * their page and ask for it through a hook when shown, held back by m_makePagesOnShow until
 * construction is over. The click handlers switch pages by fixed index, so the order in which the
 * sheets are added and the numbers used there must change together.
 */
#include "app/TFormPluvexMain.h"
#include "app/TFormSplash.h"
#include "calculators/desk/DeskCalculatorPage.h"
#include "calculators/imu/ImuAdvancePage.h"
#include "calculators/istat/IstatPage.h"
#include "core/AppPaths.h"
#include "core/FileVersion.h"
#include "core/ItalianTexts.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/TabCaptions.h"
#include "core/WindowGeometry.h"
#include "data/Tdma.h"
#include "data/Tdmi.h"
#include "docs/DocumentEngineDialog.h"
#include "forms/f23/F23GenericoPage.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SideTabWidget.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Not set by the constructor; the destructor clears it only when it still points at the window
// being destroyed.
TFormPluvexMain *FormPluvexMain = nullptr;

namespace {
// Client area at design time, and the smallest the window may get.
constexpr int kDesignWidth = 1208;
constexpr int kDesignHeight = 727;
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 575;
// Lower limit for the starting width of the navigation bar; longer captions make it start wider.
constexpr int kNavBarWidth = 117;
} // namespace

// The sheet must already have a layout, as those from addTabSheet do; a plain QWidget without one
// would be a null dereference. Adding to the layout also makes the sheet the parent, and so the
// owner, of the content.
void SetTabContent(QWidget *tabSheet, QWidget *content) { tabSheet->layout()->addWidget(content); }

namespace {
// A tab sheet that has its page made just before it is shown, so that what a shown tab page
// gets (the reading Tab order, the empty grids' texts) covers the page.
class TabSheet : public QWidget {
public:
    using QWidget::QWidget;
    // May be left empty, and the sheet then behaves as a plain widget.
    std::function<void()> beforeShow;
    // QTabWidget shows the sheet it switches to through this virtual, so a click, a keyboard
    // switch and setCurrentIndex all pass here.
    void setVisible(bool visible) override
    {
        // Called at every request to show, not just the first, so the hook has to cope with a page
        // that exists already.
        if (visible && beforeShow)
            beforeShow();
        QWidget::setVisible(visible);
    }
};
} // namespace

// The order of the calls matters. buildInformazioni creates rgOffice, which the engine choice
// takes; buildPages must come before FormCreate, which uses the calculator page without a null
// check.
TFormPluvexMain::TFormPluvexMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPluvexMain"));
    setWindowTitle(QStringLiteral("ORVEL - Calcolatrice"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDesignWidth, kDesignHeight);
    buildFrame();
    buildInformazioni();
    // Documents ask for and keep the office choice on rgOffice.
    auto choice = std::make_unique<RadioGroupEngineChoice>(rgOffice);
    // The raw pointer is taken before the move empties the unique_ptr. It serves the destructor to
    // recognise its own choice, not to own it.
    m_engineChoice = choice.get();
    setDocumentEngineChoice(std::move(choice));
    buildPages();
    FormCreate();
    // From now on a page is made when its sheet is about to be shown, whichever way.
    m_makePagesOnShow = true;
}

// The body runs before the child widgets are deleted, so rgOffice still exists while the choice
// built on it is being withdrawn.
TFormPluvexMain::~TFormPluvexMain()
{
    if (FormPluvexMain == this)
        FormPluvexMain = nullptr;
    // messages and the report preview window made later must not take a window that is gone
    if (messageOwnerWindow() == this)
        setMessageOwnerWindow(nullptr);
    // Compared by address: a choice installed by someone else in the meantime stays in place.
    if (&documentEngineChoice() == m_engineChoice)
        setDocumentEngineChoice(nullptr);
}

// Creates an empty sheet, appends it to the page control and returns it. The sheet's index is its
// place in the order of calls, which setTabVisible and the click handlers rely on.
QWidget *TFormPluvexMain::addTabSheet(QTabWidget *pc, const char *name, const QString &caption)
{
    auto *sheet = new TabSheet(pc);
    sheet->setObjectName(QString::fromLatin1(name));
    // The flag is read when the hook runs, not when it is set up, so sheets made during
    // construction start making pages as soon as the constructor turns it on. The first sheet
    // added to a page control becomes current at once, and without the flag it would ask for a
    // page that is not registered yet.
    sheet->beforeShow = [this, sheet] {
        if (m_makePagesOnShow)
            makeShownPages(sheet);
    };
    // SetTabContent and the inner page controls add their widget to this layout.
    auto *l = new QVBoxLayout(sheet);
    l->setContentsMargins(6, 6, 6, 6);
    pc->addTab(sheet, caption);
    return sheet;
}

// Makes the bar and the nested page controls, with the sheets still empty. Child widgets get their
// parent here, so Qt deletes them with the window.
void TFormPluvexMain::buildFrame()
{
    // The navigation bar and the pages share a splitter, so the bar can be widened.
    auto *central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName(QStringLiteral("cxSplitter1"));
    // Stops the user from dragging the bar or the pages down to nothing.
    central->setChildrenCollapsible(false);

    dxNavBar1 = new QWidget(central);
    dxNavBar1->setObjectName(QStringLiteral("dxNavBar1"));
    dxNavBar1->setAutoFillBackground(true);
    dxNavBar1->setStyleSheet(
        QStringLiteral("#dxNavBar1 { background: #dde6f0; } QToolButton { padding: 8px; text-align: left; }"));
    auto *nav = new QVBoxLayout(dxNavBar1);
    nav->setContentsMargins(6, 10, 6, 10);
    // Returns the layout of the new group, for navItem to fill.
    auto navGroup = [&](const char *name) {
        auto *g = new QWidget(dxNavBar1);
        g->setObjectName(QString::fromLatin1(name));
        auto *l = new QVBoxLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        nav->addWidget(g);
        return l;
    };
    // navItem captures this by reference and adds to whichever group it holds at the time, so it
    // must be assigned before the first item is made.
    QVBoxLayout *group = nullptr;
    // One selected item across both groups.
    auto *selection = new QButtonGroup(dxNavBar1);
    // Checking one item unchecks the previous one, and clicking the checked item leaves it
    // checked.
    selection->setExclusive(true);
    auto navItem = [&](const char *name, const QString &caption) {
        auto *b = new QToolButton(dxNavBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(true);
        selection->addButton(b);
        group->addWidget(b);
        return b;
    };
    group = navGroup("dxNavBar1Group1");
    dxNavBar1Item1 = navItem("dxNavBar1Item1", QStringLiteral("Calcolatrice"));
    dxNavBar1Item2 = navItem("dxNavBar1Item2", QStringLiteral("Calcoli immobiliari"));
    dxNavBar1Item6 = navItem("dxNavBar1Item6", QStringLiteral("Verifiche"));
    dxNavBar1Item3 = navItem("dxNavBar1Item3", QStringLiteral("Modelli"));
    nav->addSpacing(12);
    group = navGroup("dxNavBar1Group2");
    dxNavBar1Item4 = navItem("dxNavBar1Item4", QStringLiteral("Aiuto"));
    dxNavBar1Item4->hide(); // no help exists
    dxNavBar1Item5 = navItem("dxNavBar1Item5", QStringLiteral("Informazioni"));
    nav->addStretch(1);
    // Tab reaches the items as one stop, the button that had the focus last: the chosen item is
    // that stop, so Tab never lands on (and lights up) another item beside it. Arrows go on
    // from there to the others.
    connect(selection, &QButtonGroup::buttonToggled, this, [selection](QAbstractButton *chosen, bool on) {
        // A change of item sends two signals, one for the item left and one for the item chosen;
        // the second alone updates all the buttons.
        if (!on)
            return;
        // Just the Tab bit is switched; the other ways a button accepts focus stay as they were.
        for (QAbstractButton *b : selection->buttons())
            b->setFocusPolicy(b == chosen ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                          : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    });
    // Has to follow the connection above, since this first toggle is what leaves "Calcolatrice" as
    // the only Tab stop. It emits no clicked signal, so no page handler runs.
    dxNavBar1Item1->setChecked(true);
    connect(dxNavBar1Item1, &QToolButton::clicked, this, &TFormPluvexMain::dxNavBar1Item1Click);
    connect(dxNavBar1Item2, &QToolButton::clicked, this, &TFormPluvexMain::dxNavBar1Item2Click);
    connect(dxNavBar1Item6, &QToolButton::clicked, this, &TFormPluvexMain::dxNavBar1Item6Click);
    connect(dxNavBar1Item5, &QToolButton::clicked, this, &TFormPluvexMain::dxNavBar1Item5Click);
    connect(dxNavBar1Item3, &QToolButton::clicked, this, &TFormPluvexMain::dxNavBar1Item3Click);

    cxPageControl1 = new QTabWidget(central);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // Indexes on this control run from 0 to 5 in the order added: "Informazioni" is 3, "Web" is 4
    // and has no navigation item, "Modelli" is 5.
    cxTabSheet1 = addTabSheet(cxPageControl1, "cxTabSheet1", QStringLiteral("Calcolatrice"));
    cxTabSheet2 = addTabSheet(cxPageControl1, "cxTabSheet2", QStringLiteral("Calcoli immobiliari"));
    cxTabSheet8 = addTabSheet(cxPageControl1, "cxTabSheet8", QStringLiteral("Verifiche"));
    cxTabSheet9 = addTabSheet(cxPageControl1, "cxTabSheet9", QStringLiteral("Informazioni"));
    cxTabSheet11 = addTabSheet(cxPageControl1, "cxTabSheet11", QStringLiteral("Web"));
    cxTabSheet17 = addTabSheet(cxPageControl1, "cxTabSheet17", QStringLiteral("Modelli"));

    // Puts a second level of tabs inside a sheet, filling it through the sheet's own layout.
    auto inner = [&](QWidget *sheet, const char *name) {
        auto *pc = new SideTabWidget(sheet);
        pc->setObjectName(QString::fromLatin1(name));
        sheet->layout()->addWidget(pc);
        return pc;
    };
    cxPageControl2 = inner(cxTabSheet2, "cxPageControl2");
    // Counting from 0 here, cxTabSheet6 is index 5, cxTabSheet23 is 9 and cxTabSheet42 is 10. A
    // sheet inserted higher up shifts the numbers used below and in FormShow.
    cxTabSheet5 = addTabSheet(cxPageControl2, "cxTabSheet5", QStringLiteral("Aggiornamento ISTAT"));
    cxTabSheet7 = addTabSheet(cxPageControl2, "cxTabSheet7", QStringLiteral("Imposta di registro"));
    cxTabSheet4 = addTabSheet(cxPageControl2, "cxTabSheet4", QStringLiteral("Ravvedimento imposta di registro"));
    cxTabSheet22 = addTabSheet(cxPageControl2, "cxTabSheet22", QStringLiteral("Ravvedimento imposta di bollo"));
    cxTabSheet3 = addTabSheet(cxPageControl2, "cxTabSheet3", QStringLiteral("Interessi"));
    cxTabSheet6 = addTabSheet(cxPageControl2, "cxTabSheet6", QStringLiteral("Mutuo"));
    cxTabSheet16 = addTabSheet(cxPageControl2, "cxTabSheet16", QStringLiteral("Reddito da fabbricato"));
    cxTabSheet19 = addTabSheet(cxPageControl2, "cxTabSheet19", QStringLiteral("Operazioni con date"));
    cxTabSheet20 = addTabSheet(cxPageControl2, "cxTabSheet20", QStringLiteral("Valore della nuda proprietà"));
    cxTabSheet23 = addTabSheet(cxPageControl2, "cxTabSheet23", QStringLiteral("Acconto IMU 2019"));
    cxTabSheet42 = addTabSheet(cxPageControl2, "cxTabSheet42", QStringLiteral("Imposte compravendita"));
    cxPageControl2->setTabVisible(5, false);  // "Mutuo" is never shown
    cxPageControl2->setTabVisible(10, false); // shown by the show handler

    cxPageControl3 = inner(cxTabSheet8, "cxPageControl3");
    cxTabSheet10 = addTabSheet(cxPageControl3, "cxTabSheet10", QStringLiteral("Codice Fiscale persona fisica"));
    cxTabSheet12 = addTabSheet(cxPageControl3, "cxTabSheet12",
                               QStringLiteral("Partita IVA o Codice Fiscale\nsoggetto non persona fisica"));
    cxTabSheet13 = addTabSheet(cxPageControl3, "cxTabSheet13", QStringLiteral("Codice IBAN"));
    cxTabSheet14 = addTabSheet(cxPageControl3, "cxTabSheet14", QStringLiteral("Mutuo"));
    // Index 3 is cxTabSheet14, the "Mutuo" sheet of this control.
    cxPageControl3->setTabVisible(3, false);

    cxPageControl4 = inner(cxTabSheet17, "cxPageControl4");
    cxTabSheet34 = addTabSheet(cxPageControl4, "cxTabSheet34", QStringLiteral("F24 Elide"));
    cxTabSheetRLI = addTabSheet(cxPageControl4, "cxTabSheetRLI", QStringLiteral("Modello RLI"));
    cxTabSheet15 = addTabSheet(cxPageControl4, "cxTabSheet15", QStringLiteral("F23 immobiliari"));
    cxTabSheet21 = addTabSheet(cxPageControl4, "cxTabSheet21", QStringLiteral("F23 generico"));
    cxTabSheet18 = addTabSheet(cxPageControl4, "cxTabSheet18", QStringLiteral("Notifica Agg. ISTAT"));
    cxtbsht1 = addTabSheet(cxPageControl4, "cxtbsht1", QStringLiteral("Modello 69"));
    cxTabSheet24 = addTabSheet(cxPageControl4, "cxTabSheet24", QStringLiteral("F24"));

    // cxPageControl5, the F24 tabs, belongs to the F24 page (buildPages).

    central->addWidget(dxNavBar1);
    central->addWidget(cxPageControl1);
    // Extra width goes to the pages when the window grows, and the bar keeps its own.
    central->setStretchFactor(1, 1);
    // The design width, or what the captions need when that is more.
    central->setSizes({qMax(kNavBarWidth, dxNavBar1->sizeHint().width()), kDesignWidth});
    setCentralWidget(central);
}

// Fills cxTabSheet9, so buildFrame must have run. Unlike the pages registered in buildPages, this
// one is made at once, because rgOffice is needed during construction.
void TFormPluvexMain::buildInformazioni()
{
    auto *page = new QWidget(cxTabSheet9);
    auto *v = new QVBoxLayout(page);
    Image5 = new QLabel(QStringLiteral("PLUVEX"), page);
    Image5->setObjectName(QStringLiteral("Image5"));
    QFont big = Image5->font();
    big.setPixelSize(32);
    big.setBold(true);
    Image5->setFont(big);
    Image5->setStyleSheet(QStringLiteral("color: #1f5f9f;"));
    Label3 = new QLabel(page);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The text comes from the settings, so it is shown literally, with no rich text read into it.
    Label3->setTextFormat(Qt::PlainText);
    Label3->setText(OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\Web"))
                        ->value(QStringLiteral("MakerAddress"), QStringLiteral("www.orvel.it"))
                        .toString());
    Label1 = new QLabel(QStringLiteral("Calcolatrice"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    cxLabel16 = new QLabel(page);
    cxLabel16->setObjectName(QStringLiteral("cxLabel16"));

    acUpdate = new QAction(QStringLiteral("Aggiorna il programma"), this);
    acUpdate->setObjectName(QStringLiteral("acUpdate"));
    acComuni = new QAction(QStringLiteral("Cambia codici catastali comuni"), this);
    acComuni->setObjectName(QStringLiteral("acComuni"));
    acCodici = new QAction(QStringLiteral("Cambia codici uffici Agenzia delle Entrate"), this);
    acCodici->setObjectName(QStringLiteral("acCodici"));
    acTele = new QAction(QStringLiteral("Teleassistenza"), this);
    acTele->setObjectName(QStringLiteral("acTele"));
    // Ties a button to an action: a click triggers the action, and later changes to the action's
    // text or enabled state are copied to the button. The first enabled state is not copied, which
    // holds because the actions have just been made and start enabled.
    auto actionButton = [&](const char *name, QAction *a, QWidget *parent) {
        auto *b = new QPushButton(a->text(), parent);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // The button and action are captured by value, as the inner lambda outlives this method.
        // With the button as context, the connection ends when the button is deleted.
        connect(a, &QAction::changed, b, [b, a] {
            b->setText(a->text());
            b->setEnabled(a->isEnabled());
        });
        return b;
    };
    cxButton48 = actionButton("cxButton48", acUpdate, page);

    cxGroupBox11 = new QGroupBox(QStringLiteral("Impostazioni"), page);
    cxGroupBox11->setObjectName(QStringLiteral("cxGroupBox11"));
    auto *g = new QVBoxLayout(cxGroupBox11);
    cxLabel33 = new QLabel(QStringLiteral("Aliquota IVA per i tasti veloci CTRL+/-"), cxGroupBox11);
    cxLabel33->setObjectName(QStringLiteral("cxLabel33"));
    cxSCIva = new QComboBox(cxGroupBox11);
    cxSCIva->setObjectName(QStringLiteral("cxSCIva"));
    cxSCIva->addItems({QStringLiteral("4 %"), QStringLiteral("10 %"), QStringLiteral("22 %")});
    // No rate is selected at first; addItems on an empty combo box would otherwise have chosen the
    // first.
    cxSCIva->setCurrentIndex(-1);
    cxLabel33->setBuddy(cxSCIva);
    auto *ivaRow = new QHBoxLayout;
    ivaRow->addWidget(cxLabel33);
    ivaRow->addWidget(cxSCIva);
    ivaRow->addStretch(1);
    g->addLayout(ivaRow);
    // The position in this list is what gets stored, as itemIndex: 0 for the first entry, 1 for
    // the second. Reordering the entries would change the meaning of settings already saved.
    rgOffice = new RadioGroup(QStringLiteral("Programma Office da utilizzare per le stampe dei modelli"),
                              {QStringLiteral("Microsoft Office"), QStringLiteral("OpenOffice.org")}, cxGroupBox11);
    rgOffice->setObjectName(QStringLiteral("rgOffice"));
    g->addWidget(rgOffice);
    cxButton95 = actionButton("cxButton95", acComuni, cxGroupBox11);
    cxButton96 = actionButton("cxButton96", acCodici, cxGroupBox11);
    g->addWidget(cxButton95);
    g->addWidget(cxButton96);
    cxButton78 = actionButton("cxButton78", acTele, page);
    cxLabel106 = new QLabel(page);
    cxLabel106->setObjectName(QStringLiteral("cxLabel106"));
    cxLabel106->setTextFormat(Qt::PlainText);
    cxLabel106->setText(OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\Web"))
                            ->value(QStringLiteral("SupportMail"), QStringLiteral("assistenza@orvel.it"))
                            .toString());

    v->addWidget(Image5);
    v->addWidget(Label3);
    v->addWidget(Label1);
    v->addWidget(cxLabel16);
    v->addWidget(cxButton48, 0, Qt::AlignLeft);
    v->addSpacing(12);
    v->addWidget(cxGroupBox11);
    v->addSpacing(12);
    v->addWidget(cxButton78, 0, Qt::AlignLeft);
    v->addWidget(cxLabel106);
    v->addStretch(1);
    SetTabContent(cxTabSheet9, page);
}

// Pairs of object name and property. They must match the setObjectName calls and, for the window,
// the Q_PROPERTY names in the header. FormCreate and FormClose both build the store here, so they
// read and write the same list.
PropertyStore TFormPluvexMain::cxPropertiesStore2()
{
    return PropertyStore(QStringLiteral("\\ORVEL\\PLUVEX\\Main"),
                         {{QStringLiteral("FormPluvexMain"), QStringLiteral("Height")},
                          {QStringLiteral("FormPluvexMain"), QStringLiteral("Width")},
                          {QStringLiteral("FormPluvexMain"), QStringLiteral("WindowState")},
                          {QStringLiteral("rgOffice"), QStringLiteral("itemIndex")}});
}

// The six accessors below back the window's Height, Width and WindowState properties, named in
// cxPropertiesStore2.
int TFormPluvexMain::storedHeight() const { return StoredWindowHeight(this); }
int TFormPluvexMain::storedWidth() const { return StoredWindowWidth(this); }
int TFormPluvexMain::storedWindowState() const { return StoredWindowState(this); }
void TFormPluvexMain::setStoredHeight(int h) { RestoreWindowHeight(this, h); }
void TFormPluvexMain::setStoredWidth(int w) { RestoreWindowWidth(this, w); }
void TFormPluvexMain::setStoredWindowState(int s) { RestoreWindowState(this, s); }

// Meant to run once, from the constructor: a second call would add the version to the window title
// again.
void TFormPluvexMain::FormCreate()
{
    Trace(QStringLiteral("OnCreate"));
    // Every subject slot starts empty. The pages' own start (remembered municipality, dates,
    // captions, grids) is done when each page is made.

    {
        auto s = OpenSettings(QStringLiteral("SOFTWARE\\ORVEL\\PLUVEX"));
        QString dir = ProgramDir();
        // Drops one trailing slash, so "C:/Pluvex/" is stored as "C:/Pluvex".
        if (dir.endsWith(QLatin1Char('/')))
            dir.chop(1);
        s->setValue(QStringLiteral("PATH"), dir);
    }
    FirstActivation = true;
    ApplyItalianComponentTexts();

    // The navigation bar chooses the page, so the outer tabs are not shown to the user.
    cxPageControl1->tabBar()->hide();
    // its hidden tab bar would take Tab and keep the focus where it is: Tab goes on into the page
    cxPageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    cxPageControl1->setFocusPolicy(Qt::NoFocus);
    cxPageControl1->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(0);
    cxPageControl3->setCurrentIndex(0);
    cxPageControl4->setCurrentIndex(0);

    PadTabCaptions(cxPageControl1);
    PadTabCaptions(cxPageControl2);
    PadTabCaptions(cxPageControl3);
    PadTabCaptions(cxPageControl4);

    m_deskCalculatorPage->HideDisplayCaret();
    m_deskCalculatorPage->ClearCalculator();

    // Placed after rgOffice exists and before the window is first shown, so the window opens at
    // its stored size.
    cxPropertiesStore2().restore(this);

    const QString version = GetFileVersionString();
    cxLabel16->setText(QStringLiteral("Versione ") + version);
    setWindowTitle(windowTitle() + QStringLiteral(" - Versione ") + version);
    Trace(QStringLiteral("end OnCreate"));
}

// Runs once, from the first show event. The settings are restored before the pages' show steps, so
// those steps find the restored values.
void TFormPluvexMain::FormShow()
{
    // Index 10 is cxTabSheet42, "Imposte compravendita", hidden by buildFrame until now.
    cxPageControl2->setTabVisible(10, true);
    Trace(QStringLiteral("SHOWBEGIN"));
    SplashStep();
    Trace(QStringLiteral("SHOWBEGIN2"));
    Trace(QStringLiteral("SHOWBEGIN3"));
    cxPropertiesStore1().restore(this);
    // Set only after the restore, so a true value means the settings read at show are already in
    // place.
    m_showRestored = true;
    // The pages made so far get their show step now, the others when they are made.
    for (const LazyPage &p : m_lazyPages)
        if (p.page && p.shown)
            p.shown(p.page);
    Trace(QStringLiteral("SHOWEND"));
    if (FormSplash)
        FormSplash->close();
    // A page not made yet cannot set its own caption, so the start caption is given here; once the
    // page exists, its tab text is left alone.
    if (!pageBuilt(cxTabSheet23))
        cxPageControl2->setTabText(cxPageControl2->indexOf(cxTabSheet23), ImuAdvancePage::StartCaption());
    // Repeated after FormCreate because a tab of this control has since become visible and another
    // may have a new text.
    PadTabCaptions(cxPageControl2);
    Trace(QStringLiteral("SHOWEND2"));
    // A settings file that was not read is said once the window stands.
    if (!SettingsFileRefusal().isEmpty())
        QTimer::singleShot(0, this, [] {
            // Read again when the timer fires, as the refusal may have been cleared between the
            // show and this moment.
            const QString why = SettingsFileRefusal();
            if (!why.isEmpty())
                ShowTaskMessage(why, mkAttenzione);
        });
}

// Runs at each activation of the window, but moves the focus only the first time, so returning
// from another program leaves the user's focus where it was.
void TFormPluvexMain::FormActivate()
{
    if (FirstActivation) {
        FirstActivation = false;
        // The display is found by object name among all descendants; if there is none, the focus
        // stays put.
        if (QWidget *display = findChild<QWidget *>(QStringLiteral("cxTextEdit1")))
            display->setFocus();
    }
    Trace(QStringLiteral("FormActivate"));
}

void TFormPluvexMain::FormClose()
{
    // Both results are taken before either is tested. Joining the calls with && would skip the
    // second store when the first fails, and lose its settings too.
    const bool first = cxPropertiesStore1().store(this);
    const bool second = cxPropertiesStore2().store(this);
    // Settings lost at close are said once, whichever store failed.
    if (!first || !second)
        ShowTaskMessage(QStringLiteral("Impossibile salvare le impostazioni nel file ") +
                            QDir::toNativeSeparators(SettingsFilePath()) + QStringLiteral("."),
                        mkErrore, mbOK);
}

void TFormPluvexMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Show events come again when the window is hidden and shown, and the start-up work must not
    // be repeated.
    if (!m_showDone) {
        // Set before FormShow, so a show event arriving while it runs cannot start it a second
        // time.
        m_showDone = true;
        // Done first, so that messages raised from FormShow onwards have this window as owner.
        setMessageOwnerWindow(this);
        FormShow();
    }
}

void TFormPluvexMain::closeEvent(QCloseEvent *e)
{
    // Saving comes first, while the window is still open. A failure is reported but does not stop
    // the closing.
    FormClose();
    QMainWindow::closeEvent(e);
}

void TFormPluvexMain::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // ActivationChange is sent both on gaining and on losing activation; the second test keeps
    // only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormPluvexMain::dxNavBar1Item1Click()
{
    // Needed when the handler is called directly; after a real click the item is checked already.
    dxNavBar1Item1->setChecked(true);
    cxPageControl1->setCurrentIndex(0);
    // The focus goes straight to the display, so this handler has no need of keepFocusOnChosen.
    if (QWidget *display = findChild<QWidget *>(QStringLiteral("cxTextEdit1")))
        display->setFocus();
}

namespace {
// The focus of a page that goes out of sight falls to the next item of the navigation (the
// calculator's display to "Calcolatrice"), which then looks chosen beside the chosen one: it
// goes to the item chosen instead, unless the new page has taken it.
void keepFocusOnChosen(QTabWidget *pages, QToolButton *chosen)
{
    // Call it after setCurrentIndex: it needs the new page as current and the focus already moved
    // off the old one.
    QWidget *f = QApplication::focusWidget();
    QWidget *page = pages->currentWidget();
    // Left alone when nothing has the focus, when the chosen item has it, or when it lies inside
    // the new page.
    if (!f || f == chosen || (page && page->isAncestorOf(f)))
        return;
    // A focus held in another window, such as an open dialog, is not taken away.
    if (f->window() == chosen->window())
        chosen->setFocus(Qt::OtherFocusReason);
}
} // namespace

void TFormPluvexMain::dxNavBar1Item2Click()
{
    dxNavBar1Item2->setChecked(true);
    // Without the data module, or when the database does not open, the selection is skipped and
    // the page is shown all the same. pageIstat() makes the ISTAT page if needed, so its selection
    // is ready before the switch below.
    if (dmi && dmi->OpenDatabaseOrReport())
        pageIstat()->selectNewestIfEmpty();
    cxPageControl1->setCurrentIndex(1);
    keepFocusOnChosen(cxPageControl1, dxNavBar1Item2);
}

void TFormPluvexMain::dxNavBar1Item6Click()
{
    dxNavBar1Item6->setChecked(true);
    cxPageControl1->setCurrentIndex(2);
    keepFocusOnChosen(cxPageControl1, dxNavBar1Item6);
}

void TFormPluvexMain::dxNavBar1Item5Click()
{
    dxNavBar1Item5->setChecked(true);
    cxPageControl1->setCurrentIndex(3);
    keepFocusOnChosen(cxPageControl1, dxNavBar1Item5);
}

void TFormPluvexMain::dxNavBar1Item3Click()
{
    dxNavBar1Item3->setChecked(true);
    // 5 and not 4, because the "Web" sheet sits between "Informazioni" and "Modelli".
    cxPageControl1->setCurrentIndex(5);
    keepFocusOnChosen(cxPageControl1, dxNavBar1Item3);
    // The two databases are opened independently, and their results are not tested: a failure of
    // one stops neither the other nor the seeding of the rows below.
    if (dma)
        dma->OpenDatabaseOrReport();
    if (dmi)
        dmi->OpenDatabaseOrReport();
    // Makes the generic F23 page if it does not exist yet, even when another tab of "Modelli" is
    // the one in view.
    pageF23Gen()->SeedF23Rows(); // dxf23: seven rows when closed or empty
}
