#include "forms/istatletter/IstatLetterPage.h"
#include "calculators/istat/IstatPage.h"
#include "core/AppPaths.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "core/Opening.h"
#include "core/StandardIcons.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/Tdma.h"
#include "data/Tdmi.h"
#include "docs/DocumentEngineDialog.h"
#include "docs/TBaseDocManager.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/SubjectRowFills.h"
#include "platform/LinkLabel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/SpinEdit.h"
#include "platform/VerticalGrid.h"
#include "platform/Wizard.h"
#include "subjects/SubjectGrids.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using formwidgets::named;
using formwidgets::pageLayout;

WizardPage *addPage(Wizard *wizard, const char *name, const QString &title)
{
    return wizard->addPage(named(new WizardPage(title), name));
}

// A whole percentage from 0 to 100.
QSpinBox *percentSpin(QWidget *parent, const char *name, int value)
{
    auto *s = named(new SpinEdit(parent), name);
    s->setRange(0, 100);
    s->setSuffix(QStringLiteral(" %"));
    s->setValue(value);
    s->setMaximumWidth(100);
    return s;
}

CurrencyEdit *amountEditor(const char *name, QWidget *parent)
{
    auto *e = named(new CurrencyEdit(parent), name);
    e->setRange(0, kMaxPrintableAmount); // no amount of the letter is negative
    e->setMinimumWidth(140);
    e->setMaximumWidth(180);
    return e;
}

// cxmBase and cxMCadenzaRate: the six periods, each with its months; no choice at first.
QComboBox *periodCombo(const char *name, QWidget *parent)
{
    auto *c = named(new QComboBox(parent), name);
    for (const auto &[caption, months] : IstatLetterPeriods())
        c->addItem(caption, months);
    c->setCurrentIndex(-1);
    c->setMinimumWidth(160);
    c->setMaximumWidth(220);
    return c;
}

int monthsOf(const QComboBox *c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

QString rowText(const VerticalGridRow *r) { return VarToStrSafe(r->value()); }

class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

PercentSpinEdit::PercentSpinEdit(QWidget *parent) : DoubleSpinEdit(parent)
{
    setDecimals(2);
    setRange(0, 100);
    setSuffix(QStringLiteral(" %"));
}

QString PercentSpinEdit::textFromValue(double value) const { return FloatToStrIt(value); }

double PercentSpinEdit::valueFromText(const QString &text) const
{
    QString t = text;
    if (t.endsWith(suffix()))
        t.chop(suffix().size());
    return double(StrToFloatIt(t.trimmed()));
}

QValidator::State PercentSpinEdit::validate(QString &input, int &) const
{
    QString t = input;
    if (t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    if (t.isEmpty())
        return QValidator::Intermediate;
    for (const QChar c : std::as_const(t))
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return QValidator::Invalid;
    bool ok = false;
    const long double v = StrToFloatIt(t, &ok);
    if (!ok)
        return QValidator::Intermediate;
    // beyond the limits: kept as typed, to be refused with a sentence
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

IstatLetterPage::IstatLetterPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IstatLetterPage"));
    JvWizard3 = named(new Wizard(this), "JvWizard3");
    JvWizard3->setButtonCaption(WizardButton::Start, QStringLiteral("Ini&zio"));
    JvWizard3->setButtonCaption(WizardButton::Back, QStringLiteral("< &Indietro"));
    JvWizard3->setButtonCaption(WizardButton::Next, QStringLiteral("&Avanti >"));
    JvWizard3->setButtonCaption(WizardButton::Finish, QStringLiteral("&Stampa"));
    buildTenantPage();
    buildUpdatePage();
    buildInstalmentPage();
    buildTaxPage();
    buildInterestPage();

    auto bind = [this](WizardHandler &slot, void (IstatLetterPage::*handler)(WizardMove &)) {
        slot = [this, handler](WizardMove &m) { (this->*handler)(m); };
    };
    bind(JvWizardInteriorPage25->onNext, &IstatLetterPage::JvWizardInteriorPage25NextButtonClick);
    bind(JvWizardInteriorPage26->onNext, &IstatLetterPage::JvWizardInteriorPage26NextButtonClick);
    bind(JvWizardInteriorPage29->onFinish, &IstatLetterPage::JvWizardInteriorPage29FinishButtonClick);
    bind(JvWizard3->onFinish, &IstatLetterPage::JvWizard3FinishButtonClick);
    connect(JvWizardInteriorPage25, &WizardPage::entered, this, &IstatLetterPage::JvWizardInteriorPage25EnterPage);
    JvWizardInteriorPage29->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Finish);

    // The template itself, for the user's own wording.
    Image21 =
        named(LinkLabel::icon(CachedStandardIcon(style(), QStyle::SP_FileDialogDetailedView).pixmap(16, 16), this),
              "Image21");
    Label13 =
        named(new LinkLabel(QStringLiteral("Modifica il modello di lettera di notifica dell'adeguamento ISTAT"), this),
              "Label13");
    Label13->setFocusPolicy(Qt::StrongFocus); // Enter or Space opens it, as a click does
    Label13->installEventFilter(this);
    connect(Label13, &LinkLabel::clicked, this, &IstatLetterPage::Label13Click);
    connect(Image21, &LinkLabel::clicked, this, &IstatLetterPage::Label13Click);

    auto *links = new QHBoxLayout;
    links->setContentsMargins(8, 4, 8, 4);
    links->addWidget(Image21);
    links->addWidget(Label13);
    links->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(JvWizard3, 1);
    l->addLayout(links);
}

IstatLetterPage::~IstatLetterPage() = default;

void IstatLetterPage::buildTenantPage()
{
    QWidget *p = JvWizardInteriorPage27 =
        addPage(JvWizard3, "JvWizardInteriorPage27", QStringLiteral("Dati del CONDUTTORE"));
    cxTipoSogNot = CreateKindGroup(QStringLiteral("cxTipoSogNot"), p, true);
    cxVerticalGrid6 = named(new VerticalGrid(p), "cxVerticalGrid6");
    cxVerticalGrid6->setHeaderWidth(180);
    cxmNome = cxVerticalGrid6->addTextRow(QStringLiteral("cxmNome"), QStringLiteral("Nome"));
    cxmcognome = cxVerticalGrid6->addTextRow(QStringLiteral("cxmcognome"), QStringLiteral("Cognome"));
    cxmindirizzo =
        cxVerticalGrid6->addTextRow(QStringLiteral("cxmindirizzo"), QStringLiteral("Indirizzo di residenza"));
    cxmcivico = cxVerticalGrid6->addTextRow(QStringLiteral("cxmcivico"), QStringLiteral("Civico"));
    cxmInterno = cxVerticalGrid6->addTextRow(QStringLiteral("cxmInterno"), QStringLiteral("Interno"));
    cxmcap = cxVerticalGrid6->addTextRow(QStringLiteral("cxmcap"), QStringLiteral("CAP"));
    SetEntryCheck(cxmcap->lineEdit(), &CapEntryError);
    cxmcomune =
        cxVerticalGrid6->addLookupRow(QStringLiteral("cxmcomune"), QStringLiteral("Comune"), &MunicipalitiesLookup);
    cxmprov = cxVerticalGrid6->addTextRow(QStringLiteral("cxmprov"), QStringLiteral("Provincia"), true);
    SetEntryCheck(cxmprov->lineEdit(),
                  [](const QString &text) { return ProvinceEntryError(text, ProvinceField::Italian); });
    cxmprov->setEditingHook([this](VerticalGridRow *) { cxmprovPropertiesGetEditingProperties(); });
    connect(cxTipoSogNot, &RadioGroup::itemIndexChanged, this, &IstatLetterPage::cxRadioGroup13PropertiesChange);

    const LoadSaveButtons b = CreateLoadSaveButtons(
        this, p,
        {QStringLiteral("acLoadSogNot"), QStringLiteral("acSaveSogNot"), QStringLiteral("cxButton64"),
         QStringLiteral("cxButton65")},
        [this] { acLoadSogNotExecute(); }, [this] { acSaveSogNotExecute(); });
    acLoadSogNot = b.load;
    acSaveSogNot = b.save;
    cxButton64 = b.loadButton;
    cxButton65 = b.saveButton;
    cxButton120 = named(new QPushButton(QStringLiteral("Cancella"), p), "cxButton120");
    connect(cxButton120, &QPushButton::clicked, this, &IstatLetterPage::cxButton120Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cxButton120);
    buttons->addWidget(cxButton64);
    buttons->addWidget(cxButton65);
    buttons->addStretch(1);
    auto *l = pageLayout(p);
    l->addWidget(cxTipoSogNot);
    l->addWidget(cxVerticalGrid6, 1);
    l->addLayout(buttons);
}

void IstatLetterPage::buildUpdatePage()
{
    QWidget *p = JvWizardInteriorPage25 =
        addPage(JvWizard3, "JvWizardInteriorPage25", QStringLiteral("Dati dell'aggiornamento"));
    cxMIndiceIstat = named(new IstatMonthCombo(p), "cxMIndiceIstat");
    cxMIstatPerc = percentSpin(p, "cxMIstatPerc", 75);
    cxMIndiceIstat->setMaximumWidth(320);
    cxMIstatCanone = amountEditor("cxMIstatCanone", p);
    cxMIstatAggiornato = amountEditor("cxMIstatAggiornato", p);
    cxSpese = amountEditor("cxSpese", p);
    cxSpese->setToolTip(QStringLiteral("Inserire un valore se l'affitto prevede il pagamento di un acconto spese "
                                       "condominiali insieme al canone"));
    cxmBase = periodCombo("cxmBase", p);

    auto *index = new QFormLayout;
    index->addRow(QStringLiteral("Variazione dell'indice FOI dell'ISTAT utilizzato"), cxMIndiceIstat);
    index->addRow(QStringLiteral("Percentuale applicata sulla variazione"), cxMIstatPerc);
    auto *amounts = new QGroupBox(QStringLiteral("Importi"), p);
    auto *a = new QFormLayout(amounts);
    a->addRow(QStringLiteral("Canone precedente"), cxMIstatCanone);
    a->addRow(QStringLiteral("Canone aggiornato "), cxMIstatAggiornato);
    a->addRow(QStringLiteral("Spese condominiali forfettarie"), cxSpese);
    a->addRow(QStringLiteral("Base del canone specificato"), cxmBase);
    auto *l = pageLayout(p);
    l->addLayout(index);
    l->addWidget(amounts);
    l->addStretch(1);
}

void IstatLetterPage::buildInstalmentPage()
{
    QWidget *p = JvWizardInteriorPage26 =
        addPage(JvWizard3, "JvWizardInteriorPage26", QStringLiteral("Cadenza delle rate di pagamento canone"));
    cxMCadenzaRate = periodCombo("cxMCadenzaRate", p);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Cadenza delle rate"), cxMCadenzaRate);
    auto *l = pageLayout(p);
    l->addLayout(f);
    l->addStretch(1);
}

void IstatLetterPage::buildTaxPage()
{
    QWidget *p = JvWizardInteriorPage28 =
        addPage(JvWizard3, "JvWizardInteriorPage28", QStringLiteral("Imposta di registro annuale"));
    cxMImposta = amountEditor("cxMImposta", p);
    cxSpinEdit3 = percentSpin(p, "cxSpinEdit3", 50);
    cxSpinEdit2 = named(new PercentSpinEdit(p), "cxSpinEdit2");
    cxSpinEdit2->setValue(2);
    cxSpinEdit2->setMaximumWidth(100);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Imposta di registro annuale"), cxMImposta);
    f->addRow(QStringLiteral("Percentuale di competenza del conduttore"), cxSpinEdit3);
    f->addRow(QStringLiteral("Percentuale sul canone annuo per l'imposta di registro"), cxSpinEdit2);
    auto *l = pageLayout(p);
    l->addLayout(f);
    l->addStretch(1);
}

void IstatLetterPage::buildInterestPage()
{
    QWidget *p = JvWizardInteriorPage29 =
        addPage(JvWizard3, "JvWizardInteriorPage29", QStringLiteral("Interessi legali sulla cauzione"));
    cxCheckBox1 = named(new QCheckBox(QStringLiteral("Accreditare gli interessi sulla cauzione"), p), "cxCheckBox1");
    connect(cxCheckBox1, &QCheckBox::toggled, this, &IstatLetterPage::cxCheckBox1Click);
    Panel12 = named(new QWidget(p), "Panel12");
    cxMCauzione = amountEditor("cxMCauzione", Panel12);
    cxCadenza = named(new NullableDateEdit(Panel12), "cxCadenza");
    cxCadenza->setMaximumWidth(180);
    cxLabel50 =
        named(new QLabel(QStringLiteral("Specificare in questo campo la data della cadenza annuale per cui si sta "
                                        "notificando l'aggiornamento ISTAT.\n\n"
                                        "Per esempio se una locazione è iniziata il 1/2/2007 e si sta notificando "
                                        "l'adeguamento ISTAT per la prima annualità successiva allora la data della "
                                        "cadenza è il 1/2/2008."),
                         Panel12),
              "cxLabel50");
    cxLabel50->setTextFormat(Qt::PlainText);
    cxLabel50->setWordWrap(true);
    auto *f = new QFormLayout;
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(QStringLiteral("Importo della cauzione"), cxMCauzione);
    f->addRow(QStringLiteral("Data della cadenza annuale del contratto"), cxCadenza);
    auto *pl = new QVBoxLayout(Panel12);
    pl->setContentsMargins(0, 8, 0, 0);
    pl->addLayout(f);
    pl->addWidget(cxLabel50);
    Panel12->hide();
    auto *l = pageLayout(p);
    l->addWidget(cxCheckBox1);
    l->addWidget(Panel12);
    l->addStretch(1);
}

void IstatLetterPage::showEvent(QShowEvent *e)
{
    reloadMonths();
    QWidget::showEvent(e);
}

bool IstatLetterPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label13 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Label13Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IstatLetterPage::reloadMonths()
{
    if (dmi && !dmi->isOpen())
        dmi->OpenDatabaseOrReport();
    cxMIndiceIstat->reload(dmi);
}

// The entry being typed is taken as leaving it would take it, before a check reads it.
void IstatLetterPage::commitTyping()
{
    CommitTypedEntry(JvWizard3);
    JvWizard3->setFocus();
}

void IstatLetterPage::cxRadioGroup13PropertiesChange() { ApplyIstatLetterSubjectKind(); }

void IstatLetterPage::ApplyIstatLetterSubjectKind()
{
    const bool company = cxTipoSogNot->itemIndex() != 0;
    cxmcognome->setCaption(company ? QStringLiteral("Denominazione") : QStringLiteral("Cognome"));
    cxmindirizzo->setCaption(company ? QStringLiteral("Indirizzo sede legale")
                                     : QStringLiteral("Indirizzo di residenza"));
    cxmNome->setHidden(company);
}

void IstatLetterPage::cxButton120Click()
{
    ClearSubjectGrid(cxVerticalGrid6);
    cxTipoSogNot->setItemIndex(0);
}

void IstatLetterPage::cxmprovPropertiesGetEditingProperties()
{
    if (!rowText(cxmprov).isEmpty())
        return;
    const QString comune = rowText(cxmcomune).trimmed().toUpper();
    Hourglass wait;
    QString prov;
    if (FindProvinceOfMunicipality(comune, prov))
        cxmprov->setValue(prov);
}

void IstatLetterPage::acLoadSogNotExecute()
{
    if (OpenSubjectFile(window(), IstatLetterSoggetto).isEmpty() || !IstatLetterSoggetto)
        return; // a vCard that could not be read at all: the grid stays as it was
    const TSoggetto &s = *IstatLetterSoggetto;
    cxTipoSogNot->setItemIndex(s.tipo);
    cxmNome->setValue(s.nome);
    cxmcognome->setValue(s.cognome);
    cxmprov->setValue(s.prov);
    cxmcomune->setValue(s.comune);
    cxmcap->setValue(s.cap);
    cxmindirizzo->setValue(s.indirizzo);
    cxmcivico->setValue(s.civico);
    cxmInterno->setValue(s.interno);
    cxButton64->setFocus();
}

void IstatLetterPage::acSaveSogNotExecute()
{
    const QString file = AskSubjectSaveFile(window());
    if (file.isEmpty())
        return;
    cxVerticalGrid6->postEditValue();
    if (!IstatLetterSoggetto)
        IstatLetterSoggetto = std::make_unique<TSoggetto>();
    TSoggetto &s = *IstatLetterSoggetto;
    s.tipo = cxTipoSogNot->itemIndex();
    if (s.tipo == 0)
        s.nome = rowText(cxmNome);
    s.cognome = rowText(cxmcognome);
    s.comune = rowText(cxmcomune);
    s.cap = rowText(cxmcap);
    s.prov = rowText(cxmprov);
    s.indirizzo = rowText(cxmindirizzo);
    s.civico = rowText(cxmcivico);
    s.interno = rowText(cxmInterno);
    WriteSubjectFile(s, file);
}

void IstatLetterPage::JvWizardInteriorPage25EnterPage()
{
    reloadMonths();
    // A fresh installation has no indices: the letter would print the month and the variation blank.
    if (!m_noIndicesTold && dmi && dmi->isOpen() && cxMIndiceIstat->count() == 0) {
        m_noIndicesTold = true;
        ShowTaskMessage(QStringLiteral("L'elenco degli indici ISTAT è vuoto: la lettera viene stampata senza il mese e "
                                       "la variazione dell'indice.\r\nGli indici si aggiungono nella scheda "
                                       "\"Aggiornamento ISTAT\" della pagina \"Calcoli immobiliari\", con "
                                       "\"Aggiungi indice\" o \"Aggiorna da Internet\"."),
                        mkAttenzione);
    }
    if (!cxMIstatCanone->value().value<Currency>().isZero() || !revaluationSource)
        return;
    if (const std::optional<Revaluation> r = revaluationSource())
        presetRevaluation(r->month, r->percent, r->rent, r->updated);
}

void IstatLetterPage::JvWizardInteriorPage25NextButtonClick(WizardMove &move)
{
    commitTyping();
    const QString error = CheckIstatLetterRentBase(monthsOf(cxmBase));
    if (!error.isEmpty()) {
        move.stop = true;
        ShowTaskMessage(error, mkErrore);
    }
}

void IstatLetterPage::JvWizardInteriorPage26NextButtonClick(WizardMove &move)
{
    commitTyping();
    const QString error = CheckIstatLetterInstalments(monthsOf(cxMCadenzaRate));
    if (!error.isEmpty()) {
        move.stop = true;
        ShowTaskMessage(error, mkErrore);
    }
}

void IstatLetterPage::cxCheckBox1Click() { Panel12->setVisible(cxCheckBox1->isChecked()); }

void IstatLetterPage::JvWizardInteriorPage29FinishButtonClick(WizardMove &move)
{
    commitTyping();
    const QString error = CheckIstatLetterDeposit(letterData());
    if (!error.isEmpty()) {
        move.stop = true;
        ShowTaskMessage(error, mkErrore);
    }
}

void IstatLetterPage::JvWizard3FinishButtonClick(WizardMove &) { ShowDocumentMessages(PrintIstatLetter(letterData())); }

void IstatLetterPage::Label13Click()
{
    const int engine = GetDocumentEngine();
    if (engine < 0)
        return; // the office question was closed: no document is opened
    const QString path = DocsDir() + QStringLiteral("aggiornamento-istat") + TBaseDocManager::TemplateExtension(engine);
    OpenFileOrReport(path, QStringLiteral("il modello"));
}

void IstatLetterPage::presetRevaluation(const QDate &month, int percent, Currency rent, Currency updated)
{
    cxMIndiceIstat->setValue(month);
    cxMIstatPerc->setValue(percent);
    cxMIstatCanone->setValue(QVariant::fromValue(rent));
    cxMIstatAggiornato->setValue(QVariant::fromValue(updated));
}

void IstatLetterPage::presetRentBase(int itemIndex)
{
    cxmBase->setCurrentIndex(itemIndex >= 0 && itemIndex < cxmBase->count() ? itemIndex : -1);
}

void IstatLetterPage::presetRegistrationRate(double rate) { cxSpinEdit2->setValue(rate); }

void IstatLetterPage::presetAnnualTax(Currency tax) { cxMImposta->setValue(QVariant::fromValue(tax)); }

void IstatLetterPage::ShowFirstPage() { JvWizard3->setActivePage(JvWizardInteriorPage27); }

IstatLetterData IstatLetterPage::letterData() const
{
    IstatLetterData d;
    d.tipo = cxTipoSogNot->itemIndex();
    d.nome = rowText(cxmNome);
    d.cognome = rowText(cxmcognome);
    d.indirizzo = rowText(cxmindirizzo);
    d.civico = rowText(cxmcivico);
    d.interno = rowText(cxmInterno);
    d.cap = rowText(cxmcap);
    d.comune = rowText(cxmcomune);
    d.prov = rowText(cxmprov);
    auto money = [](const CurrencyEdit *e) { return e->value().value<Currency>(); };
    d.canonePrecedente = money(cxMIstatCanone);
    d.canoneAggiornato = money(cxMIstatAggiornato);
    d.percentualeIstat = cxMIstatPerc->value();
    d.mese = cxMIndiceIstat->month();
    if (d.mese.isValid() && dmi && dmi->isOpen())
        d.variazione = dmi->variationOf(d.mese);
    d.spese = money(cxSpese);
    d.baseMesi = monthsOf(cxmBase);
    d.rataMesi = monthsOf(cxMCadenzaRate);
    d.imposta = money(cxMImposta);
    d.percentualeConduttore = cxSpinEdit3->value();
    d.tassaRegistro = cxSpinEdit2->value();
    d.interessi = cxCheckBox1->isChecked();
    if (!cxMCauzione->isNull())
        d.cauzione = QVariant::fromValue(money(cxMCauzione));
    d.cadenza = cxCadenza->date();
    return d;
}
