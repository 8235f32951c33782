#include "forms/mod69/Modello69Page.h"
#include "calculators/imu/ComuniLookup.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "core/Reported.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "core/WaitPopup.h"
#include "data/IdentifierChecks.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/mod69/Modello69Wizard.h"
#include "forms/rli/RLIWidgets.h"
#include "platform/ColumnFit.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/VerticalGrid.h"
#include "platform/Wizard.h"
#include "subjects/SubjectGrids.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using formwidgets::named;
using formwidgets::pageLayout;

using formwidgets::textEdit;

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: grey"));
    return l;
}

// A caption beside its editor in a form layout; the caption's mnemonic focuses the editor.
QLabel *formRow(QFormLayout *form, const QString &caption, QWidget *editor)
{
    auto *label = new QLabel(caption);
    label->setBuddy(editor);
    form->addRow(label, editor);
    return label;
}

MemColumn column(const QString &field, const QString &caption)
{
    MemColumn c;
    c.field = field;
    c.caption = caption;
    return c;
}

bool shownAndChecked(const QCheckBox *box) { return box->isChecked() && !box->isHidden(); }

const QStringList &cadastralCategories()
{
    static const QStringList list = [] {
        QStringList l;
        const std::pair<const char *, int> groups[] = {{"A", 11}, {"B", 8}, {"C", 7}, {"D", 10}, {"E", 9}};
        for (const auto &[letter, count] : groups)
            for (int i = 1; i <= count; ++i)
                l << QStringLiteral("%1/%2").arg(QLatin1String(letter)).arg(i);
        return l;
    }();
    return list;
}

} // namespace

Modello69Page::Modello69Page(TdmRep_Mod69 *module, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Modello69Page"));
    m_comuni = new ComuniLookup(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    JvWizard4 = named(new Wizard(this), "JvWizard4");
    JvWizard4->setButtonCaption(WizardButton::Start, QStringLiteral("&Inizio"));
    JvWizard4->setButtonCaption(WizardButton::Back, QStringLiteral("< &Indietro"));
    JvWizard4->setButtonCaption(WizardButton::Next, QStringLiteral("&Avanti >"));
    JvWizard4->setButtonCaption(WizardButton::Finish, QStringLiteral("&Stampa Modello 69"));
    l->addWidget(JvWizard4);

    buildActPages();
    addSubjectPages(4, 5);
    JvWizardInteriorPage34 = addPage("JvWizardInteriorPage34", QStringLiteral("Altre soggetti"));
    {
        auto *pl = pageLayout(JvWizardInteriorPage34);
        cxComboBox4 = named(new QComboBox(JvWizardInteriorPage34), "cxComboBox4");
        cxComboBox4->addItems({QStringLiteral("nessun altro soggetto oltre ai due già caricati"),
                               QStringLiteral("un ulteriore soggetto"), QStringLiteral("due ulteriori soggetti"),
                               QStringLiteral("tre ulteriori soggetti "), QStringLiteral("quattro ulteriori soggetti "),
                               QStringLiteral("cinque ulteriori soggetti "), QStringLiteral("sei ulteriori soggetti "),
                               QStringLiteral("sette ulteriori soggetti "), QStringLiteral("otto ulteriori soggetti "),
                               QStringLiteral("nove ulteriori soggetti "),
                               QStringLiteral("dieci ulteriori soggetti ")});
        cxComboBox4->setCurrentIndex(0);
        // the roles of the chosen act (ApplyMod69Adempimento)
        laAltriSoggetti = named(new QLabel(JvWizardInteriorPage34), "laAltriSoggetti");
        laAltriSoggetti->setBuddy(cxComboBox4);
        laAltriSoggetti->setWordWrap(true);
        pl->addWidget(laAltriSoggetti);
        pl->addWidget(cxComboBox4, 0, Qt::AlignLeft);
        pl->addStretch(1);
    }
    addSubjectPages(6, 15);
    buildDataPages();
    buildUnitPages();
    buildDelegatePage();

    // pages the choices enable: none of them before the first choice is made
    JvWizardInteriorPage43->setPageEnabled(false);
    JvWizardInteriorPage44->setPageEnabled(false);
    JvWizardInteriorPage47->setPageEnabled(false);
    for (int n = 6; n <= 15; ++n)
        subjectSlot(n).page->setPageEnabled(false);
    JvWizardInteriorPage41->setButtons(WizardButton::Back | WizardButton::Next);
    JvWizardInteriorPage38->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Finish);
    JvWizardInteriorPage48->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Finish);

    bindHandlers();
    ApplyMod69Adempimento();
    if (module)
        bindModule(module);
}

Modello69Page::~Modello69Page() = default;

WizardPage *Modello69Page::addPage(const char *name, const QString &title)
{
    return JvWizard4->addPage(named(new WizardPage(title), name));
}

void Modello69Page::buildActPages()
{
    JvWizardInteriorPage41 =
        addPage("JvWizardInteriorPage41", QStringLiteral("Scelta di adempimento e quadri da compilare"));
    {
        QWidget *p = JvWizardInteriorPage41;
        auto *pl = pageLayout(p);
        cxAdempimento =
            named(new RadioGroup(QStringLiteral("Adempimento"),
                                 {QStringLiteral("Registrazione proposta d'acquisto"),
                                  QStringLiteral("Registrazione preliminare di vendita (compromesso)"),
                                  QStringLiteral("Riduzione del canone"), QStringLiteral("Comodato gratuito")},
                                 p),
                  "cxAdempimento");
        cxAdempimento->setItemIndex(0);
        pl->addWidget(cxAdempimento);
        auto *form = new QFormLayout;
        cxStipula = named(new NullableDateEdit(p), "cxStipula");
        cxStipula->setMaximumWidth(160);
        laStipula = named(formRow(form, QString(), cxStipula), "laStipula");
        cxFineProroga = named(new NullableDateEdit(p), "cxFineProroga");
        cxFineProroga->setMaximumWidth(160);
        laFinePro = named(formRow(form, QStringLiteral("Data di fine proroga"), cxFineProroga), "laFinePro");
        laFinePro->hide();
        cxFineProroga->hide();
        pl->addLayout(form);
        pl->addStretch(1);
    }

    JvWizardInteriorPage42 =
        addPage("JvWizardInteriorPage42", QStringLiteral("Estremi della registrazione del contratto"));
    {
        QWidget *p = JvWizardInteriorPage42;
        auto *pl = pageLayout(p);
        auto *form = new QFormLayout;
        cxCodUff = textEdit(p, "cxCodUff", 3, true);
        cxCodUff->setToolTip(QStringLiteral("Il codice di tre lettere dell'ufficio, per esempio TNL"));
        cxCodUff->setMaximumWidth(80);
        formRow(form, QStringLiteral("Codice dell'ufficio del registro"), cxCodUff);
        cxAnnoReg = named(new SpinEdit(p), "cxAnnoReg");
        cxAnnoReg->setRange(1900, 2100);
        cxAnnoReg->setValue(2010);
        cxAnnoReg->setMaximumWidth(100);
        formRow(form, QStringLiteral("Anno della registrazione"), cxAnnoReg);
        cxSerieReg = textEdit(p, "cxSerieReg", 0, true);
        cxSerieReg->setMaximumWidth(120);
        formRow(form, QStringLiteral("Serie di registrazione"), cxSerieReg);
        cxNumreg = textEdit(p, "cxNumreg", 0, true);
        cxNumreg->setMaximumWidth(200);
        formRow(form, QStringLiteral("Numero di registrazione"), cxNumreg);
        cxSottoNumreg = textEdit(p, "cxSottoNumreg", 0, true);
        cxSottoNumreg->setMaximumWidth(120);
        formRow(form, QStringLiteral("Sottonumero di registrazione"), cxSottoNumreg);
        form->addRow(QString(), note(QStringLiteral("Il sottonumero potrebbe non esserci"), p));
        pl->addLayout(form);
        pl->addStretch(1);
    }
}

void Modello69Page::buildDataPages()
{
    JvWizardInteriorPage33 = addPage("JvWizardInteriorPage33", QStringLiteral("Altri dati"));
    {
        QWidget *p = JvWizardInteriorPage33;
        auto *pl = pageLayout(p);
        auto *form = new QFormLayout;
        cxM69uff = textEdit(p, "cxM69uff", 0, true);
        cxM69uff->setToolTip(QStringLiteral("Il nome dell'ufficio, per esempio MILANO 2"));
        formRow(form, QStringLiteral("Ufficio dell'Agenzia delle Entrate"), cxM69uff);
        cxRichiedente = textEdit(p, "cxRichiedente", 16, true);
        cxRichiedente->setMaximumWidth(220);
        formRow(form, QStringLiteral("Codice Fiscale del richiedente"), cxRichiedente);
        // refused as typed, with its reason, as every codice fiscale of the program
        DeclareInput(cxRichiedente, QStringLiteral("Codice Fiscale del richiedente"), CodiceFiscaleEntryError);
        cxTipologiaAtto = textEdit(p, "cxTipologiaAtto", 0, true);
        formRow(form, QStringLiteral("Tipologia dell'atto"), cxTipologiaAtto);
        pl->addLayout(form);
        cxQuadroC = named(new QCheckBox(QStringLiteral("Compilare il Quadro C - Dati descrittivi dell'atto (Codice "
                                                       "Negozio-Valore-Aventi e Danti causa)"),
                                        p),
                          "cxQuadroC");
        cxUsoAbitativo = named(new QCheckBox(QStringLiteral("Locazione ad uso abitativo"), p), "cxUsoAbitativo");
        cxCanConc =
            named(new QCheckBox(QStringLiteral("Contratto a canone concordato (contratti 3+2)"), p), "cxCanConc");
        pl->addWidget(cxQuadroC);
        pl->addWidget(cxUsoAbitativo);
        pl->addWidget(cxCanConc);
        cxLabel129 = named(new QLabel(QStringLiteral("Compilazione della 3° pagina"), p), "cxLabel129");
        cxImageComboBox1 = named(new QComboBox(p), "cxImageComboBox1");
        cxImageComboBox1->addItems({QStringLiteral("Non compilare la Delega e i Quadri E e F della Cedolare Secca"),
                                    QStringLiteral("Compilare soltanto la Delega - non i Quadri E e F"),
                                    QStringLiteral("Compilare tutto - Delega e i Quadri E e F della Cedolare Secca")});
        cxImageComboBox1->setCurrentIndex(0);
        cxLabel129->setBuddy(cxImageComboBox1);
        pl->addSpacing(8);
        pl->addWidget(cxLabel129);
        pl->addWidget(cxImageComboBox1, 0, Qt::AlignLeft);
        pl->addStretch(1);
    }

    JvWizardInteriorPage43 = addPage("JvWizardInteriorPage43", QStringLiteral("Ulteriori dati Quadro C"));
    {
        QWidget *p = JvWizardInteriorPage43;
        auto *pl = pageLayout(p);
        auto *form = new QFormLayout;
        cxCodiceNegozio = textEdit(p, "cxCodiceNegozio", 4, true);
        cxCodiceNegozio->setText(QStringLiteral("7202"));
        cxCodiceNegozio->setMaximumWidth(80);
        formRow(form, QStringLiteral("Codice Negozio"), cxCodiceNegozio);
        form->addRow(QString(), note(QStringLiteral("Per i contratti di locazione si utilizza il codice 7202"), p));
        cxValore = named(new CurrencyEdit(p), "cxValore");
        cxValore->setRange(0, kMaxPrintableAmount);
        cxValore->setMaximumWidth(180);
        formRow(form, QStringLiteral("Valore"), cxValore);
        form->addRow(QString(), note(QStringLiteral("Per i contratti di locazione specificare il canone annuo"), p));
        pl->addLayout(form);
        cxConIva = named(new QCheckBox(QStringLiteral("Contratto soggetto ad IVA"), p), "cxConIva");
        pl->addWidget(cxConIva);
        pl->addStretch(1);
    }
}

void Modello69Page::buildUnitPages()
{
    JvWizardInteriorPage38 =
        addPage("JvWizardInteriorPage38", QStringLiteral("Dati catastali delle unità immobiliari locate"));
    {
        QWidget *p = JvWizardInteriorPage38;
        auto *pl = pageLayout(p);
        auto *line = new QHBoxLayout;
        cxSpinEdit8 = named(new SpinEdit(p), "cxSpinEdit8");
        cxSpinEdit8->setRange(1, 12);
        cxSpinEdit8->setValue(1);
        // a typed count counts once complete: "12" would otherwise drop rows on its way through 1
        cxSpinEdit8->setKeyboardTracking(false);
        auto *caption = new QLabel(QStringLiteral("&Numero di unità immobiliari locate:"), p);
        caption->setBuddy(cxSpinEdit8);
        line->addWidget(caption);
        line->addWidget(cxSpinEdit8);
        line->addStretch(1);
        pl->addLayout(line);
        auto *band = new QLabel(QStringLiteral("Dati catastali"), p);
        band->setAlignment(Qt::AlignCenter);
        band->setFrameShape(QFrame::StyledPanel);
        pl->addWidget(band);
        cxGrid3 = named(new RLIGridView(p), "cxGrid3");
        pl->addWidget(cxGrid3, 1);
    }

    JvWizardInteriorPage44 =
        addPage("JvWizardInteriorPage44", QStringLiteral("Relazioni immobile principale - pertinenze"));
    {
        QWidget *p = JvWizardInteriorPage44;
        auto *pl = pageLayout(p);
        pl->addWidget(note(QStringLiteral("Per ciascuna pertinenza (cantina, box, tettoia...) scegliere nella colonna "
                                          "\"Principale\" il numero identificativo dell'unità immobiliare principale "
                                          "a cui appartiene; per le unità principali la colonna resta vuota."),
                           p));
        dxPert = CreateMod69PertTable(this);
        DataSource2 = named(new MemTableModel(dxPert, this), "DataSource2");
        MemColumn id = column(QStringLiteral("id"), QStringLiteral("Numero Identificativo"));
        id.readOnly = true;
        id.width = 150;
        MemColumn descr = column(QStringLiteral("descr"), QStringLiteral("Descrizione"));
        descr.readOnly = true;
        MemColumn principal = column(QStringLiteral("idprinc"), QStringLiteral("Principale"));
        principal.width = 150;
        DataSource2->setColumns({id, descr, principal});
        cxGrid5 = named(new RLIGridView(p), "cxGrid5");
        cxGrid5->setModel(DataSource2);
        DataSource2->followCurrent(cxGrid5);
        m_pertDelegate = new RLIGridDelegate(DataSource2, cxGrid5);
        m_pertDelegate->setEditor(QStringLiteral("idprinc"), RLIEditor::Choice);
        cxGrid5->setItemDelegate(m_pertDelegate);
        pl->addWidget(cxGrid5, 1);
    }

    JvWizardInteriorPage47 =
        addPage("JvWizardInteriorPage47", QStringLiteral("Quote di proprietà e scelta della cedolare secca"));
    {
        QWidget *p = JvWizardInteriorPage47;
        auto *pl = pageLayout(p);
        pl->addWidget(note(QStringLiteral("È stata generata una riga per ogni locatore e per ogni unità immobiliare. "
                                          "Indicare 0 come percentuale di possesso dove il locatore non possiede "
                                          "l'unità, e spuntare la casella per scegliere l'opzione della cedolare "
                                          "secca."),
                           p));
        cxGrid6 = named(new RLIGridView(p), "cxGrid6");
        pl->addWidget(cxGrid6, 1);
    }
}

void Modello69Page::buildDelegatePage()
{
    JvWizardInteriorPage48 = addPage("JvWizardInteriorPage48", QStringLiteral("Delegato alla registrazione"));
    QWidget *p = JvWizardInteriorPage48;
    auto *pl = pageLayout(p);
    auto *form = new QFormLayout;
    cxDelNome = textEdit(p, "cxDelNome", kMod69DelegateNomeSize, true);
    formRow(form, QStringLiteral("Nome"), cxDelNome);
    cxDelCognome = textEdit(p, "cxDelCognome", kMod69DelegateCognomeSize, true);
    formRow(form, QStringLiteral("Cognome"), cxDelCognome);
    cxDelCf = textEdit(p, "cxDelCf", 16, true);
    cxDelCf->setMaximumWidth(220);
    formRow(form, QStringLiteral("Codice Fiscale"), cxDelCf);
    DeclareInput(cxDelCf, QStringLiteral("Codice Fiscale"), CodiceFiscaleEntryError);
    pl->addLayout(form);
    pl->addStretch(1);
}

void Modello69Page::bindHandlers()
{
    auto bind = [this](WizardHandler &slot, void (Modello69Page::*handler)(WizardMove &)) {
        slot = [this, handler](WizardMove &m) { Reported([&] { (this->*handler)(m); }); };
    };
    bind(JvWizard4->onStart, &Modello69Page::JvWizard4StartButtonClick);
    bind(JvWizard4->onFinish, &Modello69Page::JvWizard4FinishButtonClick);
    bind(JvWizardInteriorPage41->onNext, &Modello69Page::JvWizardInteriorPage41NextButtonClick);
    bind(JvWizardInteriorPage42->onBack, &Modello69Page::JvWizardInteriorPage42BackButtonClick);
    bind(JvWizardInteriorPage42->onNext, &Modello69Page::JvWizardInteriorPage42NextButtonClick);
    bind(JvWizardInteriorPage34->onNext, &Modello69Page::JvWizardInteriorPage34NextButtonClick);
    bind(JvWizardInteriorPage33->onNext, &Modello69Page::JvWizardInteriorPage33NextButtonClick);
    bind(JvWizardInteriorPage38->onNext, &Modello69Page::JvWizardInteriorPage38NextButtonClick);
    bind(JvWizardInteriorPage44->onNext, &Modello69Page::JvWizardInteriorPage44NextButtonClick);
    bind(JvWizardInteriorPage47->onNext, &Modello69Page::JvWizardInteriorPage47NextButtonClick);
    bind(JvWizardInteriorPage48->onFinish, &Modello69Page::JvWizardInteriorPage48FinishButtonClick);
    bind(JvWizardInteriorPage48->onNext, &Modello69Page::JvWizardInteriorPage48FinishButtonClick);
    for (int n = 4; n <= 15; ++n)
        subjectSlot(n).page->onNext = [this, n](WizardMove &m) {
            Reported([&] { CheckMod69Subject(subjectPage(n), m.stop); });
        };

    connect(JvWizardInteriorPage41, &WizardPage::entered, this,
            [this] { Reported([this] { ApplyMod69Adempimento(); }); });
    connect(cxAdempimento, &RadioGroup::itemIndexChanged, this, [this] {
        Reported([this] {
            ApplyMod69Adempimento();
            if (cxAdempimento->itemIndex() == m69RiduzioneCanone)
                offerRli();
        });
    });
    connect(JvWizardInteriorPage33, &WizardPage::entered, this,
            [this] { Reported([this] { JvWizardInteriorPage33EnterPage(); }); });
    connect(cxCanConc, &QCheckBox::toggled, this, [this] { cxCanConcPropertiesChange(); });
    connect(cxImageComboBox1, &QComboBox::currentIndexChanged, this, [this] { cxImageComboBox1PropertiesChange(); });
    connect(JvWizardInteriorPage38, &WizardPage::entered, this,
            [this] { Reported([this] { SyncMod69PropertyRows(); }); });
    connect(cxSpinEdit8, &QSpinBox::valueChanged, this, [this] { Reported([this] { SyncMod69PropertyRows(); }); });
    connect(JvWizardInteriorPage44, &WizardPage::entered, this,
            [this] { Reported([this] { JvWizardInteriorPage44EnterPage(); }); });
}

void Modello69Page::showEvent(QShowEvent *event)
{
    dataModule();
    QWidget::showEvent(event);
}

TdmRep_Mod69 *Modello69Page::dataModule()
{
    if (!m_module)
        bindModule(dmRep_Mod69);
    return m_module;
}

void Modello69Page::bindModule(TdmRep_Mod69 *module)
{
    if (!module || module == m_module)
        return;
    m_module = module;

    MemTableModel *units = module->dsImmobili;
    auto choiceText = [](const KeyCombo::Items &items) {
        return [items](const MemRecord &, const QVariant &v) {
            for (const auto &[key, text] : items)
                if (key == v)
                    return text;
            return VarToStrSafe(v);
        };
    };
    const KeyCombo::Items tu = {{QStringLiteral("U"), QStringLiteral("Urbano")},
                                {QStringLiteral("T"), QStringLiteral("Terreno")}};
    const KeyCombo::Items ip = {{QStringLiteral("I"), QStringLiteral("Intero")},
                                {QStringLiteral("P"), QStringLiteral("Porzione d'immobile")}};
    KeyCombo::Items categories;
    for (const QString &c : cadastralCategories())
        categories.append({c, c});
    QList<MemColumn> cols;
    auto col = [&cols](const char *field, const QString &caption) -> MemColumn & {
        cols.append(column(QLatin1String(field), caption));
        return cols.last();
    };
    col("Categoria", QStringLiteral("Categoria"));
    col("Rendita", QStringLiteral("Rendita catastale"));
    col("CodComune", QStringLiteral("Comune catastale")).text = [this](const MemRecord &, const QVariant &v) {
        const QString code = VarToStrSafe(v);
        const QString name = m_comuni->name(code);
        return name.isEmpty() ? code : name + QStringLiteral(" (") + code + QStringLiteral(")");
    };
    col("TU", QStringLiteral("Tipologia")).text = choiceText(tu);
    col("IP", QStringLiteral("Porzione")).text = choiceText(ip);
    col("SezUrbana", QStringLiteral("Sezione urbana"));
    col("Foglio", QStringLiteral("Foglio"));
    col("Particella1", QStringLiteral("Particella"));
    col("Particella2", QStringLiteral("Particella denominatore"));
    col("Subalterno", QStringLiteral("Subalterno"));
    units->setColumns(cols);
    cxGrid3->setModel(units);
    units->followCurrent(cxGrid3);
    m_unitDelegate = new RLIGridDelegate(units, cxGrid3);
    m_unitDelegate->setEditor(QStringLiteral("Categoria"), RLIEditor::Choice, categories);
    m_unitDelegate->setEditor(QStringLiteral("Rendita"), RLIEditor::Money);
    m_unitDelegate->setEditor(QStringLiteral("TU"), RLIEditor::Choice, tu);
    m_unitDelegate->setEditor(QStringLiteral("IP"), RLIEditor::Choice, ip);
    for (const char *f : {"SezUrbana", "Foglio", "Particella1", "Particella2", "Subalterno"})
        m_unitDelegate->setEditor(QLatin1String(f), RLIEditor::Upper);
    cxGrid3->setItemDelegate(m_unitDelegate);
    cxGrid3->setItemDelegateForColumn(units->columnOf(QStringLiteral("CodComune")),
                                      new ComuniDelegate(m_comuni, cxGrid3));
    // a municipality's name and code show whole, also in the list being chosen from
    SetColumnWantedText(cxGrid3, units->columnOf(QStringLiteral("CodComune")),
                        QStringLiteral("REGGIO NELL'EMILIA (H223)"));

    DataSource3 = named(new MemTableModel(module->dxCedolare, this), "DataSource3");
    MemColumn landlord = column(QStringLiteral("idlocatore"), QStringLiteral("Locatore"));
    landlord.readOnly = true;
    landlord.text = [module](const MemRecord &, const QVariant &v) {
        const int row = module->Soggetti->find(QStringLiteral("IdSoggetto"), v);
        return row < 0 ? QString() : VarToStrSafe(module->Soggetti->value(row, QStringLiteral("ragsoc")));
    };
    MemColumn unit = column(QStringLiteral("idimmo"), QStringLiteral("Unità immobiliare"));
    unit.readOnly = true;
    unit.text = [this](const MemRecord &, const QVariant &v) {
        const int row = dxPert->find(QStringLiteral("id"), v);
        return row < 0 ? QString() : VarToStrSafe(dxPert->value(row, QStringLiteral("descr")));
    };
    MemColumn share = column(QStringLiteral("perc"), QStringLiteral("% Possesso"));
    share.text = [](const MemRecord &, const QVariant &v) {
        return VarIsNull(v) ? QString()
                            : FormatFloatIt(QStringLiteral("0.00"), VarToFloatSafe(v)) + QStringLiteral(" %");
    };
    MemColumn option = column(QStringLiteral("opzione"), QStringLiteral("Opzione Cedolare Secca"));
    option.checkBox = true;
    DataSource3->setColumns({landlord, unit, share, option});
    cxGrid6->setModel(DataSource3);
    DataSource3->followCurrent(cxGrid6);
    m_cedolareDelegate = new RLIGridDelegate(DataSource3, cxGrid6);
    m_cedolareDelegate->setEditor(QStringLiteral("perc"), RLIEditor::Share);
    cxGrid6->setItemDelegate(m_cedolareDelegate);
}

std::unique_ptr<TSoggetto> &Modello69Page::Mod69Subject(int n) { return subjectPage(n).subject->subject; }

// The entry being typed is taken as leaving it would take it, before a check reads it.
void Modello69Page::commitTyping()
{
    CommitTypedEntry(JvWizard4);
    JvWizard4->setFocus();
}

// --- handlers ---

void Modello69Page::JvWizard4StartButtonClick(WizardMove &move)
{
    if (ShowTaskMessage(QStringLiteral("Volete cancellare tutti i dati inseriti?"), mkAttenzione, mbYes | mbNo) !=
        mrYes) {
        move.stop = true; // "No" keeps the data and the page
        return;
    }
    cxStipula->clear();
    cxFineProroga->clear();
    cxValore->clearValue();
    for (QLineEdit *e : {cxCodUff, cxSerieReg, cxNumreg, cxSottoNumreg, cxRichiedente, cxM69uff, cxTipologiaAtto,
                         cxCodiceNegozio, cxDelNome, cxDelCognome, cxDelCf})
        e->clear();
    cxComboBox4->setCurrentIndex(0);
    cxConIva->setChecked(false);
    cxSpinEdit8->setValue(1);
    for (SubjectPage &p : m_subjects) {
        if (!p.grid)
            continue; // never shown: nothing to clear
        p.subject->clear();
        p.kindGroup->setItemIndex(0);
        if (p.roleGroup)
            p.roleGroup->setItemIndex(-1);
    }
    if (TdmRep_Mod69 *dm = dataModule())
        for (MemTable *t : {dm->Immobili, dm->dxCedolare}) {
            t->close();
            t->open();
        }
    dxPert->close();
    dxPert->open();
}

void Modello69Page::ApplyMod69Adempimento()
{
    const Mod69ActView v = Mod69ActViewOf(cxAdempimento->itemIndex());
    laStipula->setText(v.stipulaCaption);
    laFinePro->hide();
    cxFineProroga->hide();
    JvWizardInteriorPage42->setPageEnabled(v.registrationPage);
    subjectSlot(4).page->setTitle(v.giverTitle);
    subjectSlot(5).page->setTitle(v.takerTitle);
    laAltriSoggetti->setText(v.othersQuestion);
    m_giverRole = v.giverRole;
    m_takerRole = v.takerRole;
    for (const SubjectPage &p : m_subjects)
        applyRoleCaptions(p);
    if (v.clearCanConc)
        cxCanConc->setChecked(false);
    cxCanConc->setHidden(!v.canConcShown);
    cxUsoAbitativo->setHidden(!v.usoAbitativoShown);
    cxConIva->setHidden(!v.conIvaShown);
    cxLabel129->show();
    cxImageComboBox1->show();
    if (v.resetPage3)
        cxImageComboBox1->setCurrentIndex(0);
}

void Modello69Page::JvWizardInteriorPage41NextButtonClick(WizardMove &move)
{
    commitTyping();
    if (cxStipula->isNull()) {
        // a date typed but refused is not missing: the message says what is wrong with it
        ShowTaskMessage(cxStipula->inputError().isEmpty() ? Mod69StipulaMissingMessage(laStipula->text())
                                                          : RefusedEntryMessageOf(cxStipula->lineEdit()),
                        mkErrore);
        move.stop = true; // the page's other settings are made all the same
    }
    const int act = cxAdempimento->itemIndex();
    JvWizardInteriorPage42->setPageEnabled(act == m69RiduzioneCanone);
    const Mod69ActDefaults d = Mod69ActDefaultsOf(act);
    if (d.setTipologia)
        cxTipologiaAtto->setText(d.tipologiaAtto);
    cxCodiceNegozio->setText(d.codiceNegozio);
}

void Modello69Page::JvWizardInteriorPage42BackButtonClick(WizardMove &) { cxTipologiaAtto->clear(); }

void Modello69Page::JvWizardInteriorPage42NextButtonClick(WizardMove &)
{
    commitTyping();
    cxTipologiaAtto->setText(Mod69RegistrationActType(cxAdempimento->itemIndex(), cxCodUff->text(), cxAnnoReg->value(),
                                                      cxSerieReg->text(), cxNumreg->text(), cxSottoNumreg->text()));
}

void Modello69Page::JvWizardInteriorPage34NextButtonClick(WizardMove &)
{
    const auto on = Mod69ExtraSubjectPages(cxComboBox4->currentIndex());
    for (int n = 6; n <= 15; ++n)
        subjectSlot(n).page->setPageEnabled(on[size_t(n - 6)]);
}

void Modello69Page::JvWizardInteriorPage33EnterPage()
{
    if (cxRichiedente->text().isEmpty())
        if (VerticalGridRow *cf = subjectPage(4).subject->row(SubjectRow::Cf))
            cxRichiedente->setText(VarToStrSafe(cf->value()));
}

void Modello69Page::JvWizardInteriorPage33NextButtonClick(WizardMove &)
{
    commitTyping(); // a refused codice fiscale has stopped the move before (its declared check)
    JvWizardInteriorPage43->setPageEnabled(cxQuadroC->isChecked());
    const int page3 = cxImageComboBox1->currentIndex();
    const Mod69Page3Plan plan = Mod69Page3PlanOf(page3);
    TdmRep_Mod69 *dm = dataModule();
    JvWizardInteriorPage38->setButtons(plan.finishOnUnits
                                           ? WizardButton::Start | WizardButton::Back | WizardButton::Finish
                                           : WizardButton::Start | WizardButton::Back | WizardButton::Next);
    if (!plan.finishOnUnits) {
        if (dm) {
            dm->Deleganti->close();
            dm->Deleganti->open();
        }
        JvWizardInteriorPage44->setPageEnabled(plan.appurtenancePages);
        JvWizardInteriorPage47->setPageEnabled(plan.appurtenancePages);
    }

    subjectPage(4).subject->toSubject(true);
    subjectPage(5).subject->toSubject(false);
    std::vector<const TSoggetto *> subjects{Mod69Subject(4).get(), Mod69Subject(5).get()};
    for (int n = 6; n <= 15; ++n) {
        if (subjectSlot(n).page->pageEnabled()) {
            SubjectPage &p = subjectPage(n);
            p.subject->toSubject(p.roleGroup->itemIndex() == 0);
            subjects.push_back(p.subject->subject.get());
        } else if (SubjectGrid *s = subjectSlot(n).subject) {
            s->subject.reset(); // a subject no longer taking part is released
        }
    }
    if (dm)
        FillMod69Subjects(*dm, subjects, page3, cxAdempimento->itemIndex());
}

void Modello69Page::cxCanConcPropertiesChange()
{
    if (cxCanConc->isChecked()) {
        cxUsoAbitativo->setChecked(true);
        cxUsoAbitativo->setEnabled(false);
    } else {
        cxUsoAbitativo->setEnabled(true);
    }
}

void Modello69Page::cxImageComboBox1PropertiesChange()
{
    if (cxImageComboBox1->currentIndex() == m69DelegaEQuadriEF) {
        cxUsoAbitativo->setChecked(true);
        offerRli();
    }
}

// Leases and the flat-rate tax went to the RLI in 2014: say so and offer its page; the user
// may go on here all the same.
void Modello69Page::offerRli()
{
    const QString notice = Mod69LeaseRliNotice(Clock::today());
    if (!notice.isEmpty() && ShowTaskMessage(notice, mkAttenzione, mbYes | mbNo) == mrYes)
        emit rliRequested();
}

void Modello69Page::SyncMod69PropertyRows()
{
    if (TdmRep_Mod69 *dm = dataModule()) {
        cxGrid3->postEditValue();
        ::SyncMod69PropertyRows(*dm->Immobili, cxSpinEdit8->value());
    }
}

void Modello69Page::JvWizardInteriorPage38NextButtonClick(WizardMove &)
{
    commitTyping();
    TdmRep_Mod69 *dm = dataModule();
    if (!dm)
        return;
    PrepareMod69Units(*dm->Immobili, *dxPert, shownAndChecked(cxCanConc), shownAndChecked(cxUsoAbitativo),
                      cxImageComboBox1->currentIndex() == m69DelegaEQuadriEF,
                      [this](const QString &code) { return m_comuni->name(code); });
}

void Modello69Page::JvWizardInteriorPage44EnterPage()
{
    // the principal can be any unit of the list, or none
    KeyCombo::Items ids{{QVariant(), QString()}};
    for (int row = 0; row < dxPert->recordCount(); ++row) {
        const QVariant id = dxPert->value(row, QStringLiteral("id"));
        ids.append({id, VarToStrSafe(id)});
    }
    m_pertDelegate->setEditor(QStringLiteral("idprinc"), RLIEditor::Choice, ids);
}

void Modello69Page::JvWizardInteriorPage44NextButtonClick(WizardMove &move)
{
    commitTyping();
    if (dxPert->isEditing())
        dxPert->post();
    const QString error = CheckMod69Appurtenances(*dxPert);
    if (!error.isEmpty()) {
        ShowTaskMessage(error, mkErrore);
        move.stop = true;
        return;
    }
    if (TdmRep_Mod69 *dm = dataModule())
        ApplyMod69Appurtenances(*dm, *dxPert);
}

void Modello69Page::JvWizardInteriorPage47NextButtonClick(WizardMove &)
{
    commitTyping();
    if (TdmRep_Mod69 *dm = dataModule())
        PruneMod69Cedolare(*dm->dxCedolare);
}

void Modello69Page::JvWizardInteriorPage48FinishButtonClick(WizardMove &move)
{
    commitTyping();
    const QString missing = Mod69DelegateMissing(cxImageComboBox1->currentIndex(), cxDelNome->text(),
                                                 cxDelCognome->text(), cxDelCf->text());
    if (!missing.isEmpty()) {
        ShowTaskMessage(missing, mkErrore);
        move.stop = true;
    }
}

Modello69Request Modello69Page::FinishRequest() const
{
    Modello69Request r;
    r.Adempimento = cxAdempimento->itemIndex();
    // a box the act hides counts as unticked, whatever it held under another act
    r.CanoneConcordato = shownAndChecked(cxCanConc);
    r.DataStipula = cxStipula->isNull() ? 0 : DateToSerial(cxStipula->value().toDate());
    r.UsoAbitativo = shownAndChecked(cxUsoAbitativo);
    r.CompilaQuadroC = cxQuadroC->isChecked();
    const int page3 = cxImageComboBox1->currentIndex();
    r.DatiPagina3 = page3 == m69SoloDelega || page3 == m69DelegaEQuadriEF;
    r.SoloDelega = page3 == m69SoloDelega;
    r.ConIva = shownAndChecked(cxConIva);
    r.TipoAtto = cxTipologiaAtto->text();
    r.UfficioAgenzia = cxM69uff->text();
    r.Richiedente = cxRichiedente->text();
    r.CodiceNegozio = cxCodiceNegozio->text();
    r.DelegatoNome = cxDelNome->text();
    r.DelegatoCognome = cxDelCognome->text();
    r.DelegatoCF = cxDelCf->text();
    r.Valore = VarToCurrSafe(cxValore->value());
    return r;
}

void Modello69Page::JvWizard4FinishButtonClick(WizardMove &)
{
    commitTyping();
    TdmRep_Mod69 *dm = dataModule();
    if (!dm)
        return;
    if (!dm->MakeModello69Hook) {
        ShowTaskMessage(QStringLiteral("La stampa del Modello 69 non è disponibile"), mkErrore);
        return;
    }
    const Modello69Request request = FinishRequest();
    ShowWait(QStringLiteral("Stampa"));
    try {
        dm->PrintModello69(request);
    } catch (...) {
        HideWait();
        throw;
    }
    HideWait(); // the preview hid it when it came up; a print that failed did not
}
