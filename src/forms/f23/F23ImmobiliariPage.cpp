#include "forms/f23/F23ImmobiliariPage.h"
#include "calculators/law/PaymentRoutesLaw.h"
#include "core/InputError.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "core/Reported.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "data/OfficeLookup.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "forms/common/F24PageParts.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/OfficeLookupCombo.h"
#include "forms/common/SubjectRowFills.h"
#include "forms/f23/F23.h"
#include "forms/f23/F23PrintAction.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/VerticalGrid.h"
#include "platform/Wizard.h"
#include "subjects/SubjectGrids.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using formwidgets::captioned;
using formwidgets::textEdit;

namespace {

using formwidgets::named;
using formwidgets::pageLayout;

const char *const kVariationText = "Variazione contrattuale dal ";

CurrencyEdit *amountEditor(QWidget *parent, const char *name)
{
    auto *e = named(new CurrencyEdit(parent), name);
    e->setRange(0, kMaxPrintableAmount); // never negative, and the total is printed in words too
    e->setMinimumWidth(140);
    e->setMaximumWidth(180);
    return e;
}

QLabel *note(QWidget *parent, const char *name, const QString &text)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

F23SubjectValues F23SubjectValuesOf(const SubjectGrid *s)
{
    auto v = [s](SubjectRow role) {
        VerticalGridRow *r = s->row(role);
        return r ? r->value() : QVariant();
    };
    F23SubjectValues r;
    r.kind = s->kindGroup()->itemIndex();
    r.nome = v(SubjectRow::Nome);
    r.cognome = v(SubjectRow::Cognome);
    r.sesso = v(SubjectRow::Sesso);
    r.natoil = v(SubjectRow::Natoil);
    r.staton = v(SubjectRow::Staton);
    r.comune = v(SubjectRow::Comunen);
    r.prov = v(SubjectRow::Provn);
    r.cf = v(SubjectRow::Cf);
    return r;
}

void WireF23SubjectRows(SubjectGrid *s)
{
    // cxCF<n>EditPropertiesButtonClick and cxCF<n>PropertiesGetEditingProperties: the code
    // from the birth data, by the button or as an empty code cell is entered.
    VerticalGridRow *cf = s->row(SubjectRow::Cf);
    QObject::connect(cf, &VerticalGridRow::buttonClicked, s,
                     [s] { Reported([s] { ComputeSubjectCodiceFiscale(s, true); }); });
    cf->setEditingHook([s](VerticalGridRow *row) {
        if (VarToStrSafe(row->value()).isEmpty())
            Reported([s] { ComputeSubjectCodiceFiscale(s); });
    });
    // cxProvn<n>PropertiesGetEditingProperties: "EE" abroad, else the municipality's province.
    s->row(SubjectRow::Provn)->setEditingHook([s](VerticalGridRow *) { Reported([s] { FillBirthProvince(s); }); });
}

F23ImmobiliariPage::F23ImmobiliariPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F23ImmobiliariPage"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    JvWizard2 = named(new Wizard(this), "JvWizard2");
    JvWizard2->setButtonCaption(WizardButton::Start, QStringLiteral("&Inizio"));
    JvWizard2->setButtonCaption(WizardButton::Back, QStringLiteral("< &Indietro"));
    JvWizard2->setButtonCaption(WizardButton::Next, QStringLiteral("&Avanti >"));
    JvWizard2->setButtonCaption(WizardButton::Finish, QStringLiteral("&Stampa F23"));
    l->addWidget(JvWizard2);
    buildPages();

    auto bind = [this](WizardHandler &slot, void (F23ImmobiliariPage::*handler)(WizardMove &)) {
        slot = [this, handler](WizardMove &m) { Reported([&] { (this->*handler)(m); }); };
    };
    bind(JvWizard2->onStart, &F23ImmobiliariPage::JvWizard2StartButtonClick);
    bind(JvWizard2->onFinish, &F23ImmobiliariPage::JvWizard2FinishButtonClick);
    bind(JvWizardInteriorPage13->onNext, &F23ImmobiliariPage::JvWizardInteriorPage13NextButtonClick);
    bind(JvWizardInteriorPage14->onNext, &F23ImmobiliariPage::JvWizardInteriorPage14NextButtonClick);
    bind(JvWizardInteriorPage15->onNext, &F23ImmobiliariPage::JvWizardInteriorPage15NextButtonClick);
    bind(JvWizardInteriorPage17->onNext, &F23ImmobiliariPage::JvWizardInteriorPage17NextButtonClick);
    bind(JvWizardInteriorPage18->onNext, &F23ImmobiliariPage::JvWizardInteriorPage18NextButtonClick);
    bind(JvWizardInteriorPage19->onNext, &F23ImmobiliariPage::JvWizardInteriorPage19NextButtonClick);
    bind(JvWizardInteriorPage23->onNext, &F23ImmobiliariPage::JvWizardInteriorPage23NextButtonClick);
    bind(JvWizardInteriorPage50->onNext, &F23ImmobiliariPage::JvWizardInteriorPage50NextButtonClick);
    connect(JvWizardInteriorPage19, &WizardPage::entered, this, &F23ImmobiliariPage::JvWizardInteriorPage19EnterPage);
    connect(JvWizardInteriorPage21, &WizardPage::entered, this, &F23ImmobiliariPage::JvWizardInteriorPage21EnterPage);
    connect(JvWizardInteriorPage50, &WizardPage::entered, this, &F23ImmobiliariPage::JvWizardInteriorPage50EnterPage);
    connect(cxCheckBox3, &QCheckBox::toggled, this, &F23ImmobiliariPage::cxCheckBox3PropertiesChange);
    connect(cxTipoSog4, &RadioGroup::itemIndexChanged, this, &F23ImmobiliariPage::ApplyF23Subject4Kind);
    connect(cxTipoSog5, &RadioGroup::itemIndexChanged, this, &F23ImmobiliariPage::ApplyF23Subject5Kind);

    for (int i = 0; i < JvWizard2->count(); ++i)
        JvWizard2->page(i)->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Next);
    JvWizardInteriorPage30->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Finish);
    JvWizardInteriorPage50->setPageEnabled(false);
    ApplyF23Subject5Kind();
}

WizardPage *F23ImmobiliariPage::addPage(const char *name, const QString &title)
{
    return JvWizard2->addPage(named(new WizardPage(title), name));
}

void F23ImmobiliariPage::buildPages()
{
    auto choicePage = [](WizardPage *page, const char *name, const QStringList &items, int index) {
        auto *g = named(new RadioGroup(QString(), items, page), name);
        g->setItemIndex(index);
        auto *l = pageLayout(page);
        l->addWidget(g);
        return std::make_pair(g, l);
    };

    JvWizardInteriorPage13 = addPage("JvWizardInteriorPage13", QStringLiteral("Tipo di registrazione"));
    cxRadioGroup9 = choicePage(JvWizardInteriorPage13, "cxRadioGroup9",
                               {QStringLiteral("Registrazione del contratto in comodato gratuito"),
                                QStringLiteral("Registrazione della proposta d'acquisto o compromesso"),
                                QStringLiteral("Variazioni contrattuali")},
                               -1)
                        .first;
    static_cast<QVBoxLayout *>(JvWizardInteriorPage13->layout())->addStretch(1);

    JvWizardInteriorPage14 = addPage("JvWizardInteriorPage14", QStringLiteral("Durata del contratto"));
    cxRadioGroup10 = choicePage(JvWizardInteriorPage14, "cxRadioGroup10",
                                {QStringLiteral("Inferiore o uguale all'anno"), QStringLiteral("Pluriennale")}, -1)
                         .first;
    static_cast<QVBoxLayout *>(JvWizardInteriorPage14->layout())->addStretch(1);

    JvWizardInteriorPage15 = addPage("JvWizardInteriorPage15", QStringLiteral("Tipo di imposta da pagare"));
    cxRadioGroup11 = choicePage(JvWizardInteriorPage15, "cxRadioGroup11",
                                {QStringLiteral("Imposta di registro per la prima annualità"),
                                 QStringLiteral("Imposta di registro per le annualità successive"),
                                 QStringLiteral("Imposta di registro per la proroga del contratto"),
                                 QStringLiteral("Imposta di registro per l'intera durata del contratto "),
                                 QStringLiteral("Imposta di registro per l'intera durata della proroga del contratto")},
                                -1)
                         .first;
    static_cast<QVBoxLayout *>(JvWizardInteriorPage15->layout())->addStretch(1);

    JvWizardInteriorPage16 =
        addPage("JvWizardInteriorPage16", QStringLiteral("La annualità corrisponde al rinnovo del contratto?"));
    {
        auto [g, l] =
            choicePage(JvWizardInteriorPage16, "cxRadioGroup12", {QStringLiteral("SI"), QStringLiteral("NO")}, 1);
        cxRadioGroup12 = g;
        cxLabel34 =
            note(JvWizardInteriorPage16, "cxLabel34",
                 QStringLiteral("Rispondere SI, se l'annualità cade in corrispondenza del rinnovo del contratto. "
                                "Per esempio: dopo 4 anni nei 4+4, dopo 3 anni nei 3+2 oppure dopo 6 anni nei 6+6."));
        l->addWidget(cxLabel34);
        l->addStretch(1);
    }

    JvWizardInteriorPage17 = addPage("JvWizardInteriorPage17", QStringLiteral("Dati del LOCATORE"));
    buildSubjectPage(JvWizardInteriorPage17, 4);
    JvWizardInteriorPage18 = addPage("JvWizardInteriorPage18", QStringLiteral("Dati del CONDUTTORE"));
    buildSubjectPage(JvWizardInteriorPage18, 5);

    JvWizardInteriorPage50 = addPage("JvWizardInteriorPage50", QStringLiteral("Oggetto della vendita"));
    {
        auto *l = pageLayout(JvWizardInteriorPage50);
        rgF23OggettoVendita =
            named(new RadioGroup(QStringLiteral("Oggetto della vendita"),
                                 {QStringLiteral("Fabbricati"), QStringLiteral("Terreni")}, JvWizardInteriorPage50),
                  "rgF23OggettoVendita");
        rgF23OggettoVendita->setItemIndex(0);
        l->addWidget(rgF23OggettoVendita);
        l->addStretch(1);
    }

    JvWizardInteriorPage19 = addPage("JvWizardInteriorPage19", QStringLiteral("Imposta di registro"));
    {
        QWidget *p = JvWizardInteriorPage19;
        auto *l = pageLayout(p);
        cxf23imp = amountEditor(p, "cxf23imp");
        cxf23cod = textEdit(p, "cxf23cod", 5, true);
        cxf23cod->setMaximumWidth(100);
        formwidgets::checkCode(cxf23cod, 5, QStringLiteral("Il codice tributo"));
        auto *row = new QHBoxLayout;
        row->addWidget(captioned(QStringLiteral("Importo"), cxf23imp));
        row->addWidget(captioned(QStringLiteral("Codice F23"), cxf23cod));
        row->addStretch(1);
        l->addLayout(row);
        cxCheckBox3 = named(new QCheckBox(QStringLiteral(" Importo aggiuntivo codice 109T per imposta su garanzia"), p),
                            "cxCheckBox3");
        l->addWidget(cxCheckBox3);
        cxl109T = named(new QLabel(QStringLiteral("109T"), p), "cxl109T");
        cx109T_F23 = amountEditor(p, "cx109T_F23");
        cxl109T->setBuddy(cx109T_F23);
        auto *row109 = new QHBoxLayout;
        row109->addWidget(cxl109T);
        row109->addWidget(cx109T_F23);
        row109->addStretch(1);
        l->addLayout(row109);
        cxl109T->hide();
        cx109T_F23->hide();
        l->addStretch(1);
    }

    JvWizardInteriorPage20 = addPage("JvWizardInteriorPage20", QStringLiteral("Diritti di segreteria (964T)"));
    {
        QWidget *p = JvWizardInteriorPage20;
        auto *l = pageLayout(p);
        cxImp964t = amountEditor(p, "cxImp964t");
        l->addWidget(captioned(QStringLiteral("Importo dei diritti di segreteria"), cxImp964t), 0, Qt::AlignLeft);
        cxLabel36 =
            note(p, "cxLabel36",
                 QStringLiteral("Questo importo viene stabilito dai singoli uffici del registro; e può non esistere, "
                                "o essere un importo una tantum oppure sulla base del numero di copie restituite del "
                                "contratto.\n\nNel F23 questo importo viene inserito con il codice 964T."));
        l->addWidget(cxLabel36);
        l->addStretch(1);
    }

    JvWizardInteriorPage22 = addPage("JvWizardInteriorPage22", QStringLiteral("Sanzione e Interessi"));
    {
        QWidget *p = JvWizardInteriorPage22;
        auto *l = pageLayout(p);
        cxf23sanzione = amountEditor(p, "cxf23sanzione");
        cxf23interessi = amountEditor(p, "cxf23interessi");
        auto *row = new QHBoxLayout;
        row->addWidget(captioned(QStringLiteral("Sanzione (F23-671T)"), cxf23sanzione));
        row->addWidget(captioned(QStringLiteral("Interessi (F23-731T)"), cxf23interessi));
        row->addStretch(1);
        l->addLayout(row);
        cxLabel42 =
            note(p, "cxLabel42",
                 QStringLiteral("Specificare qui eventuale sanzione e interessi per la tardiva registrazione. Se la "
                                "registrazione verrà fatta senza ritardi potete proseguire avanti lasciando in bianco "
                                "i campi."));
        l->addWidget(cxLabel42);
        l->addStretch(1);
    }

    JvWizardInteriorPage23 =
        addPage("JvWizardInteriorPage23", QStringLiteral("Estremi della registrazione del contratto"));
    {
        QWidget *p = JvWizardInteriorPage23;
        auto *l = pageLayout(p);
        cxSerie = textEdit(p, "cxSerie", 4, true);
        cxNumero = textEdit(p, "cxNumero", 12, true);
        cxAnno = textEdit(p, "cxAnno", 4, true);
        for (QLineEdit *e : {cxSerie, cxNumero, cxAnno})
            e->setMaximumWidth(140);
        auto *row = new QHBoxLayout;
        row->addWidget(captioned(QStringLiteral("Serie"), cxSerie));
        row->addWidget(captioned(QStringLiteral("Numero "), cxNumero));
        row->addWidget(captioned(QStringLiteral("Anno della registrazione"), cxAnno));
        row->addStretch(1);
        l->addLayout(row);
        l->addStretch(1);
    }

    JvWizardInteriorPage24 = addPage("JvWizardInteriorPage24", QStringLiteral("Variazione contrattuale"));
    {
        QWidget *p = JvWizardInteriorPage24;
        auto *l = pageLayout(p);
        cxLabel46 =
            note(p, "cxLabel46",
                 QStringLiteral("Scrivere di seguito il tipo di variazione contrattuale e da quale data. Esempio: "
                                "uscita conduttore dal 1/1/2016."));
        cxedVar = textEdit(p, "cxedVar", 50); // the description box of a row of the form
        cxedVar->setText(QString::fromLatin1(kVariationText));
        l->addWidget(cxLabel46);
        l->addWidget(cxedVar);
        cxLabel46->setBuddy(cxedVar);
        l->addStretch(1);
    }

    JvWizardInteriorPage21 = addPage("JvWizardInteriorPage21", QStringLiteral("Ufficio dell'Agenzia delle Entrate"));
    {
        QWidget *p = JvWizardInteriorPage21;
        auto *l = pageLayout(p);
        cxUff = named(new OfficeLookupCombo(p), "cxUff");
        cxUff->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cxUff->setMinimumContentsLength(40);
        cxUff->setSource([]() -> SqlTable * { return dma && dma->isOpen() ? dma->tblCodeUffici : nullptr; });
        Button1 = named(new QPushButton(QStringLiteral("Modifica codice dell'ufficio"), p), "Button1");
        connect(Button1, &QPushButton::clicked, this,
                [this] { cxUff->editListAndChooseAdded([this] { emit officeListRequested(); }); });
        auto *row = new QHBoxLayout;
        row->addWidget(captioned(QStringLiteral("Ufficio"), cxUff), 1);
        row->addWidget(Button1, 0, Qt::AlignBottom);
        l->addLayout(row);
        l->addStretch(1);
    }

    JvWizardInteriorPage30 = addPage("JvWizardInteriorPage30", QStringLiteral("Dati bancari per l'addebito sul F23"));
    {
        QWidget *p = JvWizardInteriorPage30;
        auto *l = pageLayout(p);
        // a bank and a branch that fit the F24 fit here too: the document's cells wrap them
        cxBanca = textEdit(p, "cxBanca", kF24DelegaSize);
        cxAgenzia = textEdit(p, "cxAgenzia", kF24AgenziaSize);
        cxProv = textEdit(p, "cxProv", 2, true);
        SetEntryCheck(cxProv, [](const QString &text) { return ProvinceEntryError(text, ProvinceField::Italian); });
        cxABI = textEdit(p, "cxABI", 5);
        cxCab = textEdit(p, "cxCab", 5);
        cxCC = textEdit(p, "cxCC", 12, true);
        formwidgets::checkBankCodes(cxABI, cxCab);
        cxedConcessionario = textEdit(p, "cxedConcessionario", 40);
        for (QLineEdit *e : {cxProv, cxABI, cxCab})
            e->setMaximumWidth(80);
        cxCC->setMaximumWidth(160);
        auto *g = new QGridLayout;
        g->addWidget(captioned(QStringLiteral("Banca (es. Intesa SanPaolo, UNICREDIT, ecc.)"), cxBanca), 0, 0, 1, 2);
        g->addWidget(captioned(QStringLiteral("Agenzia(es. Pietra Ligure, Milano 3, ecc.)"), cxAgenzia), 1, 0);
        g->addWidget(captioned(QStringLiteral("Prov"), cxProv), 1, 1);
        auto *acct = new QHBoxLayout;
        acct->addWidget(captioned(QStringLiteral("ABI"), cxABI));
        acct->addWidget(captioned(QStringLiteral("CAB"), cxCab));
        acct->addWidget(captioned(QStringLiteral("C/C"), cxCC));
        acct->addStretch(1);
        g->addLayout(acct, 2, 0, 1, 2);
        g->addWidget(captioned(QStringLiteral("1. VERSAMENTO DIRETTO AL CONCESSIONARIO DI"), cxedConcessionario), 3, 0,
                     1, 2);
        g->setColumnStretch(0, 1);
        l->addLayout(g);
        l->addStretch(1);
    }
}

QWidget *F23ImmobiliariPage::buildSubjectPage(WizardPage *page, int number)
{
    const bool four = number == 4;
    const QByteArray n = QByteArray::number(number);
    RadioGroup *kind = CreateKindGroup(QStringLiteral("cxTipoSog") + QString::number(number), page, true);
    auto *grid = named(new VerticalGrid(page), four ? "cxVerticalGrid2" : "cxVerticalGrid3");
    grid->setHeaderWidth(160);
    SubjectGrid *s = SubjectGrid::f23(number, kind, grid);
    const auto onLoad = four ? &F23ImmobiliariPage::acLoadSog4Execute : &F23ImmobiliariPage::acLoadSog5Execute;
    const auto onSave = four ? &F23ImmobiliariPage::acSaveSog4Execute : &F23ImmobiliariPage::acSaveSog5Execute;
    const LoadSaveButtons b = CreateLoadSaveButtons(
        this, page,
        {QStringLiteral("acLoadSog") + QString::number(number), QStringLiteral("acSaveSog") + QString::number(number),
         four ? QStringLiteral("cxButton56") : QStringLiteral("cxButton58"),
         four ? QStringLiteral("cxButton57") : QStringLiteral("cxButton59")},
        [this, onLoad] { (this->*onLoad)(); }, [this, onSave] { (this->*onSave)(); });
    (four ? cxTipoSog4 : cxTipoSog5) = kind;
    (four ? cxVerticalGrid2 : cxVerticalGrid3) = grid;
    (four ? subject4 : subject5) = s;
    (four ? acLoadSog4 : acLoadSog5) = b.load;
    (four ? acSaveSog4 : acSaveSog5) = b.save;
    (four ? cxButton56 : cxButton58) = b.loadButton;
    (four ? cxButton57 : cxButton59) = b.saveButton;

    WireF23SubjectRows(s);
    VerticalGridRow *cf = s->row(SubjectRow::Cf);
    // cxVerticalGrid<2|3>KeyDown: Enter on the code row checks the page and goes on.
    grid->setKeyDownHandler([this, cf](VerticalGridRow *row, QKeyEvent *e) {
        if (row != cf || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
            return false;
        JvWizard2->next();
        return true;
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b.loadButton);
    buttons->addWidget(b.saveButton);
    buttons->addStretch(1);
    auto *l = pageLayout(page);
    l->addWidget(kind);
    l->addWidget(grid, 1);
    l->addLayout(buttons);
    return page;
}

// The entry being typed is taken as leaving it would take it, before a check reads it.
void F23ImmobiliariPage::commitTyping()
{
    CommitTypedEntry(JvWizard2);
    JvWizard2->setFocus();
}

bool F23ImmobiliariPage::stopWith(WizardMove &move, const QString &message)
{
    ShowTaskMessage(message, mkErrore);
    move.stop = true;
    return false;
}

F23ImmLayout F23ImmobiliariPage::CurrentLayout() const
{
    F23ImmLayout l;
    l.page14 = JvWizardInteriorPage14->pageEnabled();
    l.page15 = JvWizardInteriorPage15->pageEnabled();
    l.page16 = JvWizardInteriorPage16->pageEnabled();
    l.page20 = JvWizardInteriorPage20->pageEnabled();
    l.page23 = JvWizardInteriorPage23->pageEnabled();
    l.page24 = JvWizardInteriorPage24->pageEnabled();
    l.page50 = JvWizardInteriorPage50->pageEnabled();
    l.title17 = JvWizardInteriorPage17->title();
    l.title18 = JvWizardInteriorPage18->title();
    l.title24 = JvWizardInteriorPage24->title();
    l.label46 = cxLabel46->text();
    l.checkBox3Shown = !cxCheckBox3->isHidden();
    l.row109TShown = !cx109T_F23->isHidden();
    return l;
}

void F23ImmobiliariPage::SetLayout(const F23ImmLayout &l)
{
    JvWizardInteriorPage14->setPageEnabled(l.page14);
    JvWizardInteriorPage15->setPageEnabled(l.page15);
    JvWizardInteriorPage16->setPageEnabled(l.page16);
    JvWizardInteriorPage20->setPageEnabled(l.page20);
    JvWizardInteriorPage23->setPageEnabled(l.page23);
    JvWizardInteriorPage24->setPageEnabled(l.page24);
    JvWizardInteriorPage50->setPageEnabled(l.page50);
    JvWizardInteriorPage17->setTitle(l.title17);
    JvWizardInteriorPage18->setTitle(l.title18);
    JvWizardInteriorPage24->setTitle(l.title24);
    cxLabel46->setText(l.label46);
    cxCheckBox3->setHidden(!l.checkBox3Shown);
    cxl109T->setHidden(!l.row109TShown);
    cx109T_F23->setHidden(!l.row109TShown);
    if (l.code)
        cxf23cod->setText(*l.code);
    if (l.amount)
        cxf23imp->setValue(QVariant::fromValue(*l.amount));
}

void F23ImmobiliariPage::ApplyF23RegistrationType(bool SetDefaults)
{
    F23ImmLayout l = CurrentLayout();
    ::ApplyF23RegistrationType(l, cxRadioGroup9->itemIndex(), SetDefaults);
    SetLayout(l);
}

void F23ImmobiliariPage::ApplyF23TaxType(bool SetDefaults)
{
    F23ImmLayout l = CurrentLayout();
    ::ApplyF23TaxType(l, cxRadioGroup11->itemIndex(), cxRadioGroup10->itemIndex(), SetDefaults);
    SetLayout(l);
}

void ApplyF23SubjectKind(SubjectGrid *s)
{
    const bool person = s->kindGroup()->itemIndex() == 0;
    for (SubjectRow role : {SubjectRow::Natoil, SubjectRow::Nome, SubjectRow::Sesso, SubjectRow::Staton})
        s->row(role)->setHidden(!person);
    s->row(SubjectRow::Cognome)->setCaption(person ? QStringLiteral("Cognome") : QStringLiteral("Denominazione"));
    s->row(SubjectRow::Comunen)
        ->setCaption(person ? QStringLiteral("Comune di nascita") : QStringLiteral("Comune della sede legale"));
    s->row(SubjectRow::Provn)
        ->setCaption(person ? QStringLiteral("Provincia di nascita") : QStringLiteral("Provincia della sede legale"));
    s->row(SubjectRow::Cf)->setButtonVisible(person);
}

void F23ImmobiliariPage::ApplyF23Subject4Kind() { ApplyF23SubjectKind(subject4); }
void F23ImmobiliariPage::ApplyF23Subject5Kind() { ApplyF23SubjectKind(subject5); }

void F23ImmobiliariPage::JvWizard2StartButtonClick(WizardMove &)
{
    // The wizard goes back to its first page whatever the answer.
    if (ShowTaskMessage(QStringLiteral("Volete cancellare tutti i dati inseriti?"), mkAttenzione, mbYes | mbNo) !=
        mrYes)
        return;
    subject4->clear();
    subject5->clear();
    cxTipoSog4->setItemIndex(0);
    cxTipoSog5->setItemIndex(0);
    // Every amount, the code and the variation text go too, so the next F23 starts clean.
    for (CurrencyEdit *e : {cxf23imp, cx109T_F23, cxf23interessi, cxf23sanzione, cxImp964t})
        e->clearValue();
    cxf23cod->clear();
    cxedVar->setText(QString::fromLatin1(kVariationText));
    for (QLineEdit *e : {cxAnno, cxSerie, cxNumero, cxBanca, cxAgenzia, cxProv, cxABI, cxCab, cxCC})
        e->clear();
    cxRadioGroup9->setItemIndex(-1);
    cxRadioGroup10->setItemIndex(-1);
    cxRadioGroup11->setItemIndex(-1);
    cxRadioGroup12->setItemIndex(1);
    rgF23OggettoVendita->setItemIndex(0);
    cxCheckBox3->setChecked(false);
}

void F23ImmobiliariPage::JvWizardInteriorPage13NextButtonClick(WizardMove &move)
{
    commitTyping();
    if (cxRadioGroup9->itemIndex() < 0) {
        stopWith(move, QStringLiteral("Scegliere il tipo di registrazione"));
        return;
    }
    // Private deeds are paid with the F24 since 2020: say so and offer it; the F23 goes on for
    // a payment an office's deed asks on it.
    const QString notice = PrivateDeedF23Notice(Clock::today());
    if (!notice.isEmpty() && ShowTaskMessage(notice, mkAttenzione, mbYes | mbNo) == mrYes) {
        move.stop = true;
        emit f24Requested();
        return;
    }
    ApplyF23RegistrationType(true);
}

void F23ImmobiliariPage::JvWizardInteriorPage14NextButtonClick(WizardMove &move)
{
    commitTyping();
    if (cxRadioGroup10->itemIndex() < 0) {
        stopWith(move, QStringLiteral("Scegliere il tipo di durata"));
        return;
    }
    F23ImmLayout l = CurrentLayout();
    ApplyF23Duration(l, cxRadioGroup10->itemIndex());
    SetLayout(l);
}

void F23ImmobiliariPage::JvWizardInteriorPage15NextButtonClick(WizardMove &move)
{
    commitTyping();
    if (cxRadioGroup11->itemIndex() < 0) {
        stopWith(move, QStringLiteral("Scegliere il tipo di imposta da pagare"));
        return;
    }
    ApplyF23TaxType(true);
}

void F23ImmobiliariPage::checkSubject(WizardMove &move, SubjectGrid *s)
{
    s->grid()->postEditValue();
    const QString message = CheckF23Subject(F23SubjectValuesOf(s));
    if (!message.isEmpty())
        stopWith(move, message);
}

void F23ImmobiliariPage::JvWizardInteriorPage17NextButtonClick(WizardMove &move) { checkSubject(move, subject4); }
void F23ImmobiliariPage::JvWizardInteriorPage18NextButtonClick(WizardMove &move) { checkSubject(move, subject5); }

void F23ImmobiliariPage::JvWizardInteriorPage50EnterPage()
{
    if (registrationObjectOfSale)
        rgF23OggettoVendita->setItemIndex(registrationObjectOfSale());
}

void F23ImmobiliariPage::JvWizardInteriorPage50NextButtonClick(WizardMove &)
{
    // Ticked first: its change handler would hide the "109T" row the layout shows.
    cxCheckBox3->setChecked(true);
    F23ImmLayout l = CurrentLayout();
    ApplyF23ObjectOfSale(l, rgF23OggettoVendita->itemIndex() == 1);
    SetLayout(l);
    cx109T_F23->setValue(registration109TAmount ? registration109TAmount() : QVariant());
}

void F23ImmobiliariPage::JvWizardInteriorPage19EnterPage()
{
    if (!JvWizardInteriorPage50->pageEnabled()) {
        cxCheckBox3->setChecked(false);
        cxCheckBox3PropertiesChange();
    }
}

void F23ImmobiliariPage::cxCheckBox3PropertiesChange()
{
    const bool shown = cxCheckBox3->isChecked() && !cxCheckBox3->isHidden();
    cxl109T->setHidden(!shown);
    cx109T_F23->setHidden(!shown);
}

void F23ImmobiliariPage::JvWizardInteriorPage19NextButtonClick(WizardMove &move)
{
    commitTyping();
    // an amount typed and refused is not a missing one: the message says what is wrong with it
    const QString refused = InputErrorOf(cxf23imp).isEmpty() ? QString() : RefusedEntryMessageOf(cxf23imp);
    const QString message = CheckF23Tax(cxf23cod->text(), cxf23imp->value());
    if (!message.isEmpty())
        stopWith(move, !cxf23cod->text().isEmpty() && !refused.isEmpty() ? refused : message);
}

void F23ImmobiliariPage::JvWizardInteriorPage23NextButtonClick(WizardMove &move)
{
    commitTyping();
    const QString message = CheckF23RegistrationReferences(cxAnno->text(), cxSerie->text(), cxNumero->text());
    if (!message.isEmpty())
        stopWith(move, message);
}

void F23ImmobiliariPage::bindOffices()
{
    if (dma && dma->isOpen())
        cxUff->bind(dma->tblCodeUffici);
}

void F23ImmobiliariPage::JvWizardInteriorPage21EnterPage()
{
    bindOffices();
    if (VarIsNull(cxUff->value()) && cxUff->offices() && cxUff->offices()->currentRow() >= 0)
        cxUff->setValue(cxUff->offices()->value(QStringLiteral("id")));
    TellEmptyOfficeListOnce(m_noOfficesTold);
}

F23ImmAnswers F23ImmobiliariPage::Answers() const
{
    F23ImmAnswers a;
    a.registrationType = cxRadioGroup9->itemIndex();
    a.subject4 = F23SubjectValuesOf(subject4);
    a.subject5 = F23SubjectValuesOf(subject5);
    a.code = cxf23cod->text();
    a.amount = cxf23imp->value();
    a.row109TShown = !cx109T_F23->isHidden();
    a.amount109T = cx109T_F23->value();
    a.feesPageEnabled = JvWizardInteriorPage20->pageEnabled();
    a.fees964T = cxImp964t->value();
    a.penalty = cxf23sanzione->value();
    a.interest = cxf23interessi->value();
    a.referencesPageEnabled = JvWizardInteriorPage23->pageEnabled();
    a.year = cxAnno->text();
    a.series = cxSerie->text();
    a.number = cxNumero->text();
    a.variation = cxedVar->text();
    // The office this page chose, by its key, wherever the shared table stands now.
    SqlTable *offices = cxUff->offices() ? cxUff->offices() : (dma && dma->isOpen() ? dma->tblCodeUffici : nullptr);
    a.officeCode = offices ? OfficeCodeOrBlank(*offices, cxUff->value()) : QString();
    a.concessionario = cxedConcessionario->text();
    a.banca = cxBanca->text();
    a.agenzia = cxAgenzia->text();
    a.agProv = cxProv->text();
    a.abi = cxABI->text();
    a.cab = cxCab->text();
    a.cc = cxCC->text();
    return a;
}

void F23ImmobiliariPage::JvWizard2FinishButtonClick(WizardMove &)
{
    commitTyping();
    subject4->grid()->postEditValue();
    subject5->grid()->postEditValue();
    const F23ImmAnswers answers = Answers();
    if (!MayPrintF23WithoutOffice(answers.officeCode)) {
        // back to the office's page, where it is chosen or added
        JvWizard2->setActivePage(JvWizardInteriorPage21);
        cxUff->setFocus();
        return;
    }
    F23Data = F23DataFromWizard(answers);
    PrintF23AndReport();
}

void F23ImmobiliariPage::acLoadSog4Execute() { subject4->load(cxButton56); }
void F23ImmobiliariPage::acSaveSog4Execute() { subject4->save(); }
void F23ImmobiliariPage::acLoadSog5Execute() { subject5->load(cxButton58); }
void F23ImmobiliariPage::acSaveSog5Execute() { subject5->save(); }
