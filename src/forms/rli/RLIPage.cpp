#include "forms/rli/RLIPage.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "core/Reported.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/Tdma.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/OfficeLookupCombo.h"
#include "forms/rli/RLIWidgets.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/UpperCaseEdit.h"
#include "platform/VerticalGrid.h"
#include "platform/WrappedTabWidget.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TSoggetto.h"
#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using formwidgets::textEdit;

template <class W, class... Args>
W *named(const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

KeyCombo *combo(QWidget *parent, const char *name, const KeyCombo::Items &items, const QVariant &value = {})
{
    auto *c = named<KeyCombo>(name, items, parent);
    c->setValue(value);
    return c;
}

QSpinBox *spin(QWidget *parent, const char *name, int value, int lo = 0, int hi = 9999)
{
    auto *s = named<SpinEdit>(name, parent);
    s->setRange(lo, hi);
    s->setValue(value);
    s->setMaximumWidth(90);
    return s;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named<QCheckBox>(name, caption, parent);
}

NullableDateEdit *dateEdit(QWidget *parent, const char *name) { return named<NullableDateEdit>(name, parent); }

CurrencyEdit *money(QWidget *parent, const char *name)
{
    auto *e = named<CurrencyEdit>(name, parent);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(160);
    e->setRange(0, 9999999999.99L); // twelve digits with the cents on the form
    return e;
}

// Digits only (typed or pasted); backspace and deleting still work.
void digitsOnly(QLineEdit *e)
{
    static const QRegularExpression re(QStringLiteral("[0-9]*"));
    e->setValidator(new QRegularExpressionValidator(re, e));
}

// A panel that scrolls down when the window is short, and sideways only on a window narrower
// than it needs (cutting it would hide its right-hand fields).
QScrollArea *scrolling(QWidget *panel)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(panel);
    return area;
}

// A caption with its buddy in a grid of label/editor pairs.
void pair(QGridLayout *g, int row, int col, QLabel *caption, QWidget *editor)
{
    caption->setBuddy(editor);
    g->addWidget(caption, row, col);
    g->addWidget(editor, row, col + 1);
}

KeyCombo::Items contractKinds()
{
    const char *items[][2] = {
        {"L1", "L1 - Locazione di immobile ad uso abitativo"},
        {"L2", "L2 - Locazione agevolata di immobile ad uso abitativo"},
        {"L3", "L3 - Locazione di immobile a uso abitativo (contratto assoggettato ad IVA)"},
        {"L4", "L4 - Locazione finanziaria di immobile a uso abitativo"},
        {"S1", "S1 - Locazione di immobile a uso diverso dall'abitativo"},
        {"S2", "S2 - Locazione di immobile strumentale con locatore soggetto ad IVA"},
        {"S3", "S3 - Locazione finanziaria di immobile a uso diverso dall'abitativo"},
        {"T1", "T1 - Affitto di fondo rustico"},
        {"T2", "T2 - Affitto di fondo rustico agevolato"},
        {"T3", "T3 - Affitto di terreni ed aree non edificabili, cave e torbiere"},
        {"T4", "T4 - Affitto di terreni edificabili o non edificabili destinati a parcheggio (contratto assoggettato "
               "ad IVA)"},
    };
    KeyCombo::Items out;
    for (const auto &i : items)
        out.append({QString::fromLatin1(i[0]), QString::fromUtf8(i[1])});
    return out;
}

KeyCombo::Items numbered(std::initializer_list<std::pair<int, const char *>> items)
{
    KeyCombo::Items out;
    for (const auto &[k, t] : items)
        out.append({k, QString::fromUtf8(t)});
    return out;
}

KeyCombo::Items charges()
{
    KeyCombo::Items out = numbered({
        {1, "1 - Rappresentante legale, negoziale o di fatto, socio amministratore"},
        {2, "2 - Rappresentante di minore, inabilitato o interdetto, ovvero curatore dell’eredità giacente, "
            "amministratore "
            "di eredità devoluta sotto condizione sospensiva o in favore di nascituro non ancora concepito, "
            "amministratore di sostegno per le persone con limitata capacità di agire"},
        {3, "3 - Curatore fallimentare"},
        {4, "4 - Commissario liquidatore (liquidazione coatta amministrativa ovvero amministrazione straordinaria)"},
        {5,
         "5 - Commissario giudiziale (amministrazione controllata) ovvero custode giudiziario (custodia giudiziaria), "
         "ovvero amministratore giudiziario in qualità di rappresentante dei beni sequestrati"},
        {7, "7 - Erede"},
        {8, "8 - Liquidatore (liquidazione volontaria)"},
        {11,
         "11 - Soggetto esercente l’attività tutoria del minore o interdetto in relazione alla funzione istituzionale "
         "rivestita"},
        {13, "13 - Amministratore di condominio"},
        {14, "14 - Soggetto che sottoscrive la dichiarazione per conto di una pubblica amministrazione"},
        {15, "15 - Commissario liquidatore di una pubblica amministrazione"},
    });
    // these three texts are written with "a`" for "à", as the form has them
    for (auto &item : out)
        if (item.first.toInt() == 2 || item.first.toInt() == 5 || item.first.toInt() == 11)
            item.second.replace(QChar(0x00E0), QStringLiteral("a`"));
    return out;
}

} // namespace

RLIPage::RLIPage(Tdm_RLI *module, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RLIPage"));
    cxPageControl6 = named<WrappedTabWidget>("cxPageControl6", this); // every quadro in view
    cxTabSheet32 = buildQuadroA();
    cxPageControl6->addTab(cxTabSheet32, QStringLiteral("Quadro A - Dati Generali"));
    cxTabSheet33 = buildListTab(RLIList::Locatori);
    cxPageControl6->addTab(cxTabSheet33, QStringLiteral("Quadro B - Dati del locatore"));
    cxTabSheet35 = buildListTab(RLIList::Conduttori);
    cxPageControl6->addTab(cxTabSheet35, QStringLiteral("Quadro B - Dati del conduttore"));
    cxTabSheet36 = buildListTab(RLIList::Immobili);
    cxPageControl6->addTab(cxTabSheet36, QStringLiteral("Quadro C - Dati degli Immobili"));
    cxTabSheet37 = buildListTab(RLIList::Locazioni);
    cxPageControl6->addTab(cxTabSheet37, QStringLiteral("Quadro D - Locazione"));
    cxTabSheet38 = buildListTab(RLIList::Dichiarazioni);
    cxPageControl6->addTab(cxTabSheet38, QStringLiteral("Quadro D - Dichiarazione dei Locatori"));
    QuadroE = buildQuadroE();
    cxPageControl6->addTab(QuadroE,
                           QStringLiteral("Quadro E - Locazione con canoni differenti per una o più annualità"));
    cxPageControl6->setTabVisible(cxPageControl6->indexOf(QuadroE), false);
    cxPageControl6->setUsesScrollButtons(true);

    Panel32 = named<QWidget>("Panel32", this);
    cxButton149 = named<QPushButton>("cxButton149", QStringLiteral("Stampa modello RLI"), Panel32);
    QFont bold = cxButton149->font();
    bold.setBold(true);
    cxButton149->setFont(bold);
    connect(cxButton149, &QPushButton::clicked, this, &RLIPage::cxButton149Click);
    cxButton94 = named<QPushButton>("cxButton94", QStringLiteral("Numera i quadri B/C e riempi il quadro D"), Panel32);
    connect(cxButton94, &QPushButton::clicked, this, &RLIPage::cxButton94Click);
    auto *bar = new QHBoxLayout(Panel32);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(cxButton94);
    bar->addStretch();
    bar->addWidget(cxButton149);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(cxPageControl6, 1);
    main->addWidget(Panel32);

    bindModule(module ? module : dm_RLI);
}

RLIPage::~RLIPage() = default;

QWidget *RLIPage::buildQuadroA()
{
    auto *sheet = named<QWidget>("cxTabSheet32");
    dxNavBar3 = named<QToolBox>("dxNavBar3", sheet);
    dxNavBar3->addItem(scrolling(buildGenerali()), QStringLiteral("Dati generali"));
    for (int i = 0; i < 4; ++i) {
        static const char *titles[] = {"Sezione III Richiedente", "Rappresentante legale", "Delega",
                                       "Impegno alla presentazione telematica"};
        dxNavBar3->addItem(scrolling(buildSubjectGroup(i)), QString::fromLatin1(titles[i]));
    }
    dxNavBar3->addItem(scrolling(buildImposte()), QStringLiteral("Imposte"));
    dxNavBar3->setCurrentIndex(1); // the applicant is open when the form is created
    auto *l = new QVBoxLayout(sheet);
    l->addWidget(dxNavBar3);
    return sheet;
}

QWidget *RLIPage::buildGenerali()
{
    auto *panel = new QWidget;
    Panel33 = named<QWidget>("Panel33", panel);
    auto *g = new QGridLayout(Panel33);
    g->setContentsMargins(0, 0, 0, 0);
    registrazione2 = combo(Panel33, "registrazione2", contractKinds(), QStringLiteral("L1"));
    registrazione3 = dateEdit(Panel33, "registrazione3");
    Registrazione4 = dateEdit(Panel33, "Registrazione4");
    Registrazione8 = money(Panel33, "Registrazione8");
    Generali1 = check(Panel33, "Generali1", QStringLiteral("Pagamento intera durata"));
    Generali2 = textEdit(Panel33, "Generali2", 1);
    digitsOnly(Generali2);
    Generali2->setMaximumWidth(40);
    casiparticolari = combo(Panel33, "casiparticolari",
                            numbered({{0, ""},
                                      {1, "1- Canone diverso per una o più annualità (scaletta)"},
                                      {2, "2 - Contratto di sublocazione"},
                                      {3, "3 - Scaletta con registrazione per tutte le annualità"}}),
                            0);
    cbCont = check(Panel33, "cbCont", QStringLiteral("Contratto a tempo indeterminato"));
    esenzioni = combo(Panel33, "esenzioni",
                      numbered({{0, ""},
                                {1, "1 - dall'imposta di bollo"},
                                {2, "2 - dall'imposta di registro e di bollo"},
                                {3, "3 - dall'imposta di registro"}}),
                      0);
    Penale = check(Panel33, "Penale", QStringLiteral("Clausola penale volontaria"));
    cbiTipogaranzia = combo(
        Panel33, "cbiTipogaranzia",
        numbered(
            {{0, "(nessuna)"},
             {1, "1 - Fideiussione prestata da terzi"},
             {2, "2 - Garanzie di terzi diverse dalla fideiussione"},
             {3, "3 - Registrazione del contratto di affitto di terreni agricoli e dei diritti all’aiuto comunitario"},
             {4,
              "4 - Registrazione del contratto di affitto di terreni agricoli e dei diritti all’aiuto comunitario"}}));
    gariva = check(Panel33, "gariva", QStringLiteral("Garanzia soggetta ad IVA"));
    Registrazione11 = textEdit(Panel33, "Registrazione11", 16, true);
    Registrazione14 = textEdit(Panel33, "Registrazione14", 16, true);
    Registrazione10 = money(Panel33, "Registrazione10");
    connect(casiparticolari, &KeyCombo::valueChanged, this, &RLIPage::casiparticolariPropertiesChange);

    // the choices with long texts each take a whole row, so their texts read whole
    auto wide = [g](int row, QLabel *caption, QWidget *editor) {
        caption->setBuddy(editor);
        g->addWidget(caption, row, 0);
        g->addWidget(editor, row, 1, 1, 3);
    };
    wide(0, label(Panel33, QStringLiteral("Tipologia di contratto")), registrazione2);
    wide(1, label(Panel33, QStringLiteral("Casi particolari")), casiparticolari);
    wide(2, label(Panel33, QStringLiteral("Esenzioni")), esenzioni);
    wide(3, label(Panel33, QStringLiteral("Tipo garanzia prestata da terzi")), cbiTipogaranzia);
    auto *period = new QHBoxLayout;
    period->addWidget(registrazione3);
    auto *al = label(Panel33, QStringLiteral("Al"));
    al->setBuddy(Registrazione4);
    period->addWidget(al);
    period->addWidget(Registrazione4);
    period->addStretch(1);
    auto *dal = label(Panel33, QStringLiteral("Dal"));
    dal->setBuddy(registrazione3);
    g->addWidget(dal, 4, 0);
    g->addLayout(period, 4, 1, 1, 3);
    pair(g, 5, 0, label(Panel33, QStringLiteral("Importo del canone")), Registrazione8);
    pair(g, 5, 2, label(Panel33, QStringLiteral("Codice fiscale del garante")), Registrazione11);
    pair(g, 6, 0, label(Panel33, QStringLiteral("Eventi eccezionali")), Generali2);
    pair(g, 6, 2, label(Panel33, QStringLiteral("Codice Fiscale del secondo garante")), Registrazione14);
    pair(g, 7, 2, label(Panel33, QStringLiteral("Importo garanzia prestata da terzi")), Registrazione10);
    // the check boxes in rows of their own, so their captions do not widen a column
    auto *checks1 = new QHBoxLayout, *checks2 = new QHBoxLayout;
    checks1->addWidget(Generali1);
    checks1->addWidget(cbCont);
    checks1->addStretch(1);
    checks2->addWidget(Penale);
    checks2->addWidget(gariva);
    checks2->addStretch(1);
    g->addLayout(checks1, 8, 1, 1, 3);
    g->addLayout(checks2, 9, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    RadioGroup1 = named<RadioGroup>(
        "RadioGroup1", QStringLiteral("Sezione"),
        QStringList{QStringLiteral("Sezione I - Registrazione"), QStringLiteral("Sezione II - Adempimento successivo")},
        panel, true);
    RadioGroup1->setItemIndex(0);
    connect(RadioGroup1, &RadioGroup::itemIndexChanged, this, &RLIPage::RadioGroup1Click);
    PageControl1 = named<QStackedWidget>("PageControl1", panel);
    TabSheetSezione1 = buildSezione1();
    TabSheetSezione2 = buildSezione2();
    PageControl1->addWidget(TabSheetSezione1);
    PageControl1->addWidget(TabSheetSezione2);

    auto *l = new QVBoxLayout(panel);
    l->addWidget(Panel33);
    l->addWidget(RadioGroup1);
    l->addWidget(PageControl1);
    l->addStretch();
    return panel;
}

QWidget *RLIPage::buildSezione1()
{
    auto *s = named<QWidget>("TabSheetSezione1");
    Registrazione1 = named<OfficeLookupCombo>("Registrazione1", s);
    Registrazione1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Registrazione1->setMinimumContentsLength(30);
    Registrazione1->setSource([]() -> SqlTable * { return dma && dma->isOpen() ? dma->tblCodeUffici : nullptr; });
    Button4 = named<QPushButton>("Button4", QStringLiteral("Modifica codice dell'ufficio"), s);
    connect(Button4, &QPushButton::clicked, this, &RLIPage::officeListRequested);
    Registrazione5 = spin(s, "Registrazione5", 1);
    Registrazione6 = spin(s, "Registrazione6", 1);
    Registrazione9 = dateEdit(s, "Registrazione9");
    Registrazione12 = check(s, "Registrazione12", QStringLiteral("Contratto soggeto IVA"));
    Registrazione15 = check(s, "Registrazione15", QStringLiteral("Condizione sospensiva"));
    Registrazione16 = textEdit(s, "Registrazione16");
    Registrazione17 = textEdit(s, "Registrazione17");
    Registrazione18 = textEdit(s, "Registrazione18");
    for (QLineEdit *e : {Registrazione16, Registrazione17, Registrazione18}) {
        LimitTextLength(e, 3); // three boxes on the form
        digitsOnly(e);
        e->setMaximumWidth(90);
    }

    auto *g = new QGridLayout(s);
    auto *office = new QHBoxLayout;
    office->addWidget(Registrazione1, 1);
    office->addWidget(Button4);
    auto *officeLabel = label(s, QStringLiteral("Ufficio territoriale di"));
    officeLabel->setBuddy(Registrazione1);
    g->addWidget(officeLabel, 0, 0);
    g->addLayout(office, 0, 1, 1, 3);
    pair(g, 1, 0, label(s, QStringLiteral("N. pagine")), Registrazione5);
    pair(g, 1, 2, label(s, QStringLiteral("Scriture private")), Registrazione16);
    pair(g, 2, 0, label(s, QStringLiteral("N. copie")), Registrazione6);
    pair(g, 2, 2, label(s, QStringLiteral("Ricevute e quietanze")), Registrazione17);
    pair(g, 3, 0, label(s, QStringLiteral("Data stipula")), Registrazione9);
    pair(g, 3, 2, label(s, QStringLiteral("Mappe e disegni")), Registrazione18);
    g->addWidget(Registrazione12, 4, 1);
    g->addWidget(Registrazione15, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

QWidget *RLIPage::buildSezione2()
{
    auto *s = named<QWidget>("TabSheetSezione2");
    Adempimento1 = combo(s, "Adempimento1",
                         numbered({{1, "Annualità successiva"},
                                   {2, "Proroga"},
                                   {3, "Cessione"},
                                   {4, "Risoluzione"},
                                   {5, "Conguaglio d'imposta"},
                                   {6, "Subentro"},
                                   {7, "Risoluzione con  pagamento contestuale del corrispettivo"},
                                   {8, "Rinegoziazione canone"}}),
                         1);
    connect(Adempimento1, &KeyCombo::valueChanged, this, &RLIPage::Adempimento1PropertiesChange);
    tipologiaproroga = combo(s, "tipologiaproroga",
                             numbered({{1, "1 - Regime ordinario (registro)"},
                                       {2, "2 - Regime di cedolare secca"},
                                       {3, "3 - Regime misto (registro e cedolare)"}}));
    tipologiasubentro =
        combo(s, "tipologiasubentro",
              numbered({{1, "1 - Decesso di una o più parti del contratto"},
                        {2, "2 - Trasferimento di uno o più diritti reali su beni immobili oggetto del contratto di"},
                        {3, "3 - Trasformazione della società o dell’ente parte del contratto"},
                        {4, "4 - Fusione della società o dell’ente parte del contratto con altro soggetto"},
                        {5, "5 - Scissione della società o dell’ente parte del contratto in altro soggetto"},
                        {6, "6 - Altri casi"}}));
    CedolareSecca = combo(s, "CedolareSecca",
                          numbered({{0, ""},
                                    {1, "1 - Tutti i locatori optano per la cedolare secca"},
                                    {2, "2 - Almeno un locatore non opta per la cedolare secca"},
                                    {3, "3 - Nessun locatore opta per la cedolare secca"}}),
                          0);
    Tardiva = textEdit(s, "Tardiva", 4);
    Tardiva->setMaximumWidth(90);
    Adempimento3 = check(s, "Adempimento3", QStringLiteral("CDC"));
    Adempimento4 = spin(s, "Adempimento4", 2014);
    InizioRineg = dateEdit(s, "InizioRineg");
    Adempimento5 = dateEdit(s, "Adempimento5");
    Adempimento6 = money(s, "Adempimento6");
    Adempimento7 = textEdit(s, "Adempimento7", 3, true);
    Adempimento8 = spin(s, "Adempimento8", 2013);
    Adempimento9 = textEdit(s, "Adempimento9", 2, true);
    Adempimento10 = textEdit(s, "Adempimento10", 6);
    Adempimento11 = textEdit(s, "Adempimento11", 3);
    Adempimento12 = textEdit(s, "Adempimento12", 17, true);
    StipulaRineg = dateEdit(s, "StipulaRineg");
    for (QLineEdit *e : {Adempimento7, Adempimento9, Adempimento10, Adempimento11})
        e->setMaximumWidth(90);
    latipologiaproroga = label(s, QStringLiteral("Tipologia di proroga"), "latipologiaproroga");
    laTipologiasubentro = label(s, QStringLiteral("Tipologia di subentro"), "laTipologiasubentro");
    laCedolareSecca = label(s, QStringLiteral("Tipologia di regime"), "laCedolareSecca");
    cxLabel110 = label(s, QStringLiteral("Tardiva annualità successiva"), "cxLabel110");
    cxLabel197 = label(s, QStringLiteral("Annualità"), "cxLabel197");
    laInizioRineg = label(s, QStringLiteral("Data inizio canone rinegoziato"), "laInizioRineg");
    cxLabel198 = label(s, QStringLiteral("Data fine proroga"), "cxLabel198");
    cxLabel201 = label(s, QStringLiteral("Corrispettivo Cessione"), "cxLabel201");
    laStipulaRineg = label(s, QStringLiteral("Data stipula rinegoziazione canone"), "laStipulaRineg");

    auto *g = new QGridLayout(s);
    // the choices with long texts each take a whole row, so their texts read whole
    auto wide = [g](int row, QLabel *caption, QWidget *editor) {
        caption->setBuddy(editor);
        g->addWidget(caption, row, 0);
        g->addWidget(editor, row, 1, 1, 3);
    };
    wide(0, label(s, QStringLiteral("Adempimento sucessivo")), Adempimento1);
    wide(1, latipologiaproroga, tipologiaproroga);
    wide(2, laCedolareSecca, CedolareSecca);
    wide(3, laTipologiasubentro, tipologiasubentro);
    pair(g, 4, 0, cxLabel110, Tardiva);
    g->addWidget(Adempimento3, 4, 3);
    pair(g, 5, 0, cxLabel197, Adempimento4);
    pair(g, 5, 2, laInizioRineg, InizioRineg);
    pair(g, 6, 0, cxLabel198, Adempimento5);
    pair(g, 6, 2, cxLabel201, Adempimento6);
    pair(g, 7, 0, laStipulaRineg, StipulaRineg);

    // the registration being updated
    auto *reg = new QGridLayout;
    const std::pair<const char *, QWidget *> parts[] = {
        {"Cod ufficio", Adempimento7}, {"Anno", Adempimento8},         {"Serie", Adempimento9},
        {"Numero", Adempimento10},     {"Sottonumero", Adempimento11}, {"Codice identificativo", Adempimento12}};
    int at = 0;
    for (const auto &[caption, editor] : parts) { // two rows of three, within the page's width
        reg->addWidget(formwidgets::captioned(QString::fromLatin1(caption), editor), at / 3, at % 3);
        ++at;
    }
    g->addLayout(reg, 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

QWidget *RLIPage::buildSubjectGroup(int which)
{
    auto *panel = new QWidget;
    static const char *kinds[] = {"cxRadioGroup13", "cxRadioGroup14", "cxRadioGroup15", "cxRadioGroup16"};
    static const char *grids[] = {"Richiedente", "Rappresentante", "Delega", "Impegno"};
    RadioGroup *kind = CreateKindGroup(QLatin1String(kinds[which]), panel, true);
    auto *grid = named<VerticalGrid>(grids[which], panel);
    grid->setHeaderWidth(153);
    grid->setMinimumHeight(110);
    auto *l = new QVBoxLayout(panel);
    l->addWidget(kind);
    l->addWidget(grid);
    auto *extra = new QGridLayout;
    const QString nome = QStringLiteral("Nome"), cognome = QStringLiteral("Cognome"),
                  cf = QStringLiteral("Codice fiscale"), firma = QStringLiteral("Firma");
    switch (which) {
    case 0:
        cxRadioGroup13 = kind;
        Richiedente = grid;
        grid->addTextRow(QStringLiteral("Richiedente2"), nome);
        grid->addTextRow(QStringLiteral("Richiedente1"), cognome);
        grid->addTextRow(QStringLiteral("Richiedente4"), cf, true, true);
        richiedenteGrid = SubjectGrid::rli(kind, grid);
        richiedente3 = combo(
            panel, "richiedente3",
            numbered(
                {{1, "1 - Parte del contratto"}, {2, "2 - Mediatore"}, {3, "3 - Parte del contratto non registrata"}}),
            2);
        pair(extra, 0, 0, label(panel, QStringLiteral("Tipo soggetto")), richiedente3);
        break;
    case 1:
        cxRadioGroup14 = kind;
        Rappresentante = grid;
        grid->addTextRow(QStringLiteral("Rappresentante2"), nome);
        grid->addTextRow(QStringLiteral("Rappresentante1"), cognome);
        grid->addTextRow(QStringLiteral("Rappresentante3"), cf, true, true);
        rappresentanteGrid = SubjectGrid::rli(kind, grid);
        Rappresentante4 = combo(panel, "Rappresentante4", charges(), 1);
        Rappresentante4->setMaxVisibleItems(12);
        Rappresentante4->setMinimumContentsLength(40);
        Rappresentante4->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        {
            auto *list = new QListView(Rappresentante4);
            list->setWordWrap(true); // the long charges are read whole
            list->setTextElideMode(Qt::ElideNone);
            Rappresentante4->setView(list);
        }
        pair(extra, 0, 0, label(panel, QStringLiteral("Codice carica")), Rappresentante4);
        break;
    case 2:
        cxRadioGroup15 = kind;
        Delega = grid;
        grid->addTextRow(QStringLiteral("Delega2"), firma);
        grid->addTextRow(QStringLiteral("Delegad"), cf, true, true)->setHidden(true);
        grid->addTextRow(QStringLiteral("Delega1"), cf, true);
        delegaGrid = SubjectGrid::rli(kind, grid);
        break;
    default:
        cxRadioGroup16 = kind;
        Impegno = grid;
        grid->addTextRow(QStringLiteral("Impegno4"), firma, true);
        grid->addDateRow(QStringLiteral("Impegno3g"), cf)->setHidden(true);
        grid->addTextRow(QStringLiteral("Impegno1"), cf, true, true);
        impegnoGrid = SubjectGrid::rli(kind, grid);
        {
            // the group's own title above its kind selector
            auto *title = label(panel, QStringLiteral("Impegno telematica"));
            title->setObjectName(QStringLiteral("laImpegnoTelematica"));
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            l->insertWidget(0, title);
        }
        impegno2 = combo(panel, "impegno2",
                         numbered({{1, "1 - Richiesta predisposta da chi è obbligato a registrare il contratto"},
                                   {2, "2 - Dichiarazione predisposta dall’intermediario che la invia"}}));
        impegno3 = dateEdit(panel, "impegno3");
        pair(extra, 0, 0, label(panel, QStringLiteral("Impegno")), impegno2);
        pair(extra, 1, 0, label(panel, QStringLiteral("Data Impegno")), impegno3);
        break;
    }
    for (const char *code : {"Richiedente4", "Rappresentante3", "Delega1", "Impegno1"})
        if (VerticalGridRow *r = grid->rowByName(QLatin1String(code)))
            SetEntryCheck(r->lineEdit(), &CodiceFiscaleEntryError);
    // "Carica" and "Salva" of the group, with the page's members and handlers.
    struct Buttons {
        const char *load, *save, *loadButton, *saveButton;
        QAction *RLIPage::*loadAction, *RLIPage::*saveAction;
        QPushButton *RLIPage::*loadMember, *RLIPage::*saveMember;
        void (RLIPage::*onLoad)(), (RLIPage::*onSave)();
    };
    static const Buttons groups[] = {
        {"acLoadRichiente", "acSaveRichiendete", "cxButton135", "cxButton137", &RLIPage::acLoadRichiente,
         &RLIPage::acSaveRichiendete, &RLIPage::cxButton135, &RLIPage::cxButton137, &RLIPage::acLoadRichienteExecute,
         &RLIPage::acSaveRichiendeteExecute},
        {"acLoadRapresentante", "acSaveRapresentante", "cxButton138", "cxButton140", &RLIPage::acLoadRapresentante,
         &RLIPage::acSaveRapresentante, &RLIPage::cxButton138, &RLIPage::cxButton140,
         &RLIPage::acLoadRapresentanteExecute, &RLIPage::acSaveRapresentanteExecute},
        {"acLoadDelega", "acSaveDelega", "cxButton133", "cxButton134", &RLIPage::acLoadDelega, &RLIPage::acSaveDelega,
         &RLIPage::cxButton133, &RLIPage::cxButton134, &RLIPage::acLoadDelegaExecute, &RLIPage::acSaveDelegaExecute},
        {"acLoadImpegno", "acSaveImpegno", "cxButton142", "cxButton144", &RLIPage::acLoadImpegno,
         &RLIPage::acSaveImpegno, &RLIPage::cxButton142, &RLIPage::cxButton144, &RLIPage::acLoadImpegnoExecute,
         &RLIPage::acSaveImpegnoExecute},
    };
    const Buttons &gb = groups[which];
    const LoadSaveButtons b = CreateLoadSaveButtons(
        this, panel,
        {QLatin1String(gb.load), QLatin1String(gb.save), QLatin1String(gb.loadButton), QLatin1String(gb.saveButton)},
        [this, &gb] { (this->*gb.onLoad)(); }, [this, &gb] { (this->*gb.onSave)(); });
    this->*gb.loadAction = b.load;
    this->*gb.saveAction = b.save;
    this->*gb.loadMember = b.loadButton;
    this->*gb.saveMember = b.saveButton;
    // The code row's button checks the code typed (the grids hold no birth data to compute one).
    // as long as a subject keeps them; a signature as the names it joins
    for (VerticalGridRow *r : grid->rows()) {
        if (r->kind() != VerticalGridRow::Text)
            continue;
        if (r->caption() == cf)
            r->setMaxLength(SubjectSize::CodiceFiscale); // sixteen boxes on the form
        else if (r->caption() == nome)
            r->setMaxLength(SubjectSize::Nome);
        else if (r->caption() == cognome)
            r->setMaxLength(SubjectSize::Cognome);
        else if (r->caption() == firma)
            r->setMaxLength(kRLIFirmaSize);
    }
    for (VerticalGridRow *r : grid->rows())
        if (r->hasButton()) {
            r->button()->setToolTip(QStringLiteral("Verifica il codice fiscale"));
            connect(r, &VerticalGridRow::buttonClicked, this, [r] {
                Reported([r] {
                    r->postEditValue();
                    const QString code = VarToStrSafe(r->value()).trimmed();
                    if (code.isEmpty() || !dma || !dma->OpenDatabaseOrReport())
                        return;
                    QString office, error;
                    if (code.at(0).isDigit())
                        dma->CheckPartitaIVA(code, office, error);
                    else
                        dma->CheckCodiceFiscale(code, error);
                    if (error.isEmpty())
                        ShowInfoMessage(QStringLiteral("Il codice fiscale è corretto."));
                    else
                        ShowTaskMessage(error, mkErrore);
                });
            });
        }
    extra->setColumnStretch(1, 1);
    l->addLayout(extra);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b.loadButton);
    buttons->addWidget(b.saveButton);
    buttons->addStretch();
    l->addLayout(buttons);
    l->addStretch();
    return panel;
}

QWidget *RLIPage::buildImposte()
{
    auto *panel = new QWidget;
    Imposta1 = money(panel, "Imposta1");
    Imposta2 = money(panel, "Imposta2");
    Imposta4 = money(panel, "Imposta4");
    Imposta3 = money(panel, "Imposta3");
    Imposta5 = money(panel, "Imposta5");
    Imposta6 = money(panel, "Imposta6");
    auto *g = new QGridLayout(panel);
    g->addWidget(label(panel, QStringLiteral("Imposta")), 0, 1);
    g->addWidget(label(panel, QStringLiteral("Sanzioni")), 0, 2);
    g->addWidget(label(panel, QStringLiteral("Interessi")), 0, 3);
    g->addWidget(label(panel, QStringLiteral("Imposta registro")), 1, 0);
    g->addWidget(Imposta1, 1, 1);
    g->addWidget(Imposta2, 1, 2);
    g->addWidget(Imposta4, 1, 3);
    g->addWidget(label(panel, QStringLiteral("Imposta bollo")), 2, 0);
    g->addWidget(Imposta3, 2, 1);
    g->addWidget(Imposta5, 2, 2);
    g->addWidget(Imposta6, 2, 3);
    g->setColumnStretch(4, 1);
    g->setRowStretch(3, 1);
    // each amount is named by its row and its column
    DeclareInput(Imposta1, QStringLiteral("Imposta registro - Imposta"));
    DeclareInput(Imposta2, QStringLiteral("Imposta registro - Sanzioni"));
    DeclareInput(Imposta4, QStringLiteral("Imposta registro - Interessi"));
    DeclareInput(Imposta3, QStringLiteral("Imposta bollo - Imposta"));
    DeclareInput(Imposta5, QStringLiteral("Imposta bollo - Sanzioni"));
    DeclareInput(Imposta6, QStringLiteral("Imposta bollo - Interessi"));
    return panel;
}

QWidget *RLIPage::buildQuadroE()
{
    auto *sheet = named<QWidget>("QuadroE");
    auto *g = new QGridLayout(sheet);
    for (int n = 2; n <= 9; ++n) {
        a[size_t(n)] = money(sheet, QStringLiteral("a%1").arg(n).toLatin1().constData());
        g->addWidget(label(sheet, QStringLiteral("%1° annualità").arg(n)), n - 2, 0);
        auto *caption = label(sheet, QStringLiteral("Importo del canone"));
        caption->setBuddy(a[size_t(n)]);
        g->addWidget(caption, n - 2, 1);
        g->addWidget(a[size_t(n)], n - 2, 2);
    }
    cxButton93 = named<QPushButton>("cxButton93", QStringLiteral("Cancella i campi"), sheet);
    connect(cxButton93, &QPushButton::clicked, this, &RLIPage::cxButton93Click);
    g->addWidget(cxButton93, 8, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(9, 1);
    return sheet;
}

// ---------------------------------------------------------------------------------------

void RLIPage::ShowInitialSection()
{
    PageControl1->setCurrentWidget(TabSheetSezione1);
    TabSheetSezione1->setHidden(false);
    TabSheetSezione2->setHidden(true);
}

void RLIPage::RadioGroup1Click()
{
    if (RadioGroup1->itemIndex() != 0) {
        PageControl1->setCurrentWidget(TabSheetSezione2);
        TabSheetSezione1->setHidden(true);
        TabSheetSezione2->setHidden(false);
        Adempimento1PropertiesChange();
    } else {
        ShowInitialSection();
    }
}

void RLIPage::Adempimento1PropertiesChange()
{
    laCedolareSecca->setEnabled(true);
    CedolareSecca->setEnabled(true);
    const std::optional<RLIFulfilmentLayout> l = RLIFulfilmentLayoutFor(VarToIntSafe(Adempimento1->value()));
    if (!l)
        return;
    auto on = [](bool enabled, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            w->setEnabled(enabled);
    };
    on(l->dateOn, {cxLabel198, Adempimento5});
    if (!l->dateOn)
        Adempimento5->clear();
    if (!l->dateCaption.isEmpty())
        cxLabel198->setText(l->dateCaption);
    on(l->amountOn, {cxLabel201, Adempimento6});
    if (!l->amountCaption.isEmpty())
        cxLabel201->setText(l->amountCaption);
    on(l->prorogaOn, {latipologiaproroga, tipologiaproroga});
    if (!l->prorogaOn)
        tipologiaproroga->setValue(QVariant());
    on(l->subentroOn, {laTipologiasubentro, tipologiasubentro});
    if (!l->subentroOn)
        tipologiasubentro->setValue(QVariant());
    on(l->annualitaOn, {cxLabel197, Adempimento4});
    if (!l->cedolareOn)
        CedolareSecca->setValue(0);
    on(l->cedolareOn, {laCedolareSecca, CedolareSecca});
    on(l->rinegOn, {laInizioRineg, InizioRineg, laStipulaRineg, StipulaRineg});
}

void RLIPage::casiparticolariPropertiesChange()
{
    cxPageControl6->setTabVisible(cxPageControl6->indexOf(QuadroE), RLIQuadroEShown(casiparticolari->value()));
}

void RLIPage::cxButton93Click()
{
    for (int n = 2; n <= 9; ++n)
        a[size_t(n)]->clearValue();
}

RLIFulfilmentValues RLIPage::FulfilmentValues() const
{
    Adempimento6->commit();
    RLIFulfilmentValues v;
    v.kind = VarToIntSafe(Adempimento1->value());
    v.tipologiaProroga = tipologiaproroga->value();
    v.tipologiaSubentro = tipologiasubentro->value();
    v.cedolareSecca = CedolareSecca->value();
    v.tardiva = Tardiva->text();
    v.cdc = Adempimento3->isChecked();
    v.annualita = Adempimento4->value();
    v.inizioRineg = InizioRineg->value();
    v.dataAdempimento = Adempimento5->value();
    v.corrispettivo = Adempimento6->value();
    v.codiceUfficio = Adempimento7->text();
    v.anno = Adempimento8->value();
    v.serie = Adempimento9->text();
    v.numero = Adempimento10->text();
    v.sottonumero = Adempimento11->text();
    v.codiceIdentificativo = Adempimento12->text();
    v.stipulaRineg = StipulaRineg->value();
    return RLICarriedFulfilment(v);
}

std::unique_ptr<TSoggetto> &RLIPage::RLIRichiedenteSoggetto() { return richiedenteGrid->subject; }
std::unique_ptr<TSoggetto> &RLIPage::RLIRappresentanteSoggetto() { return rappresentanteGrid->subject; }
std::unique_ptr<TSoggetto> &RLIPage::RLIDelegaSoggetto() { return delegaGrid->subject; }
std::unique_ptr<TSoggetto> &RLIPage::RLIImpegnoSoggetto() { return impegnoGrid->subject; }

void RLIPage::acLoadRichienteExecute() { richiedenteGrid->load(cxButton137); }
void RLIPage::acSaveRichiendeteExecute() { richiedenteGrid->save(); }
void RLIPage::acLoadRapresentanteExecute() { rappresentanteGrid->load(cxButton140); }
void RLIPage::acSaveRapresentanteExecute() { rappresentanteGrid->save(); }
void RLIPage::acLoadDelegaExecute() { delegaGrid->load(cxButton134); }
void RLIPage::acSaveDelegaExecute() { delegaGrid->save(); }
void RLIPage::acLoadImpegnoExecute() { impegnoGrid->load(cxButton144); }
void RLIPage::acSaveImpegnoExecute() { impegnoGrid->save(); }

void RLIPage::showEvent(QShowEvent *event)
{
    dataModule();
    bindOffices();
    QWidget::showEvent(event);
}

void RLIPage::bindOffices()
{
    if (dma && dma->isOpen())
        Registrazione1->bind(dma->tblCodeUffici);
}
