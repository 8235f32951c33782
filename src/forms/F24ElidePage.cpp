#include "forms/F24ElidePage.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "forms/F24ElideGrid.h"
#include "forms/FormWidgets.h"
#include "forms/SubjectRowFills.h"
#include "forms/TFormEstremi.h"
#include "forms/TaxCodes.h"
#include "forms/Tdm_f24Erario.h"
#include "platform/GridFooter.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/UpperCaseEdit.h"
#include "platform/VerticalGrid.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TableFileDialogs.h"
#include <QAction>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr const char *kRowsExt = ".f24Elide";
constexpr const char *kRowsFilter = "File f24 Elide (*.f24Elide)|*.f24Elide";

using formwidgets::captioned;
using formwidgets::textEdit;

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A button that runs an action (the action is the command, the button shows it).
QPushButton *actionButton(QWidget *parent, const char *name, QAction *action)
{
    auto *b = button(parent, name, action->text());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

QAction *action(QObject *parent, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Slots of the page catch what fails and report it, so no exception reaches the event loop.
template <typename F>
void reported(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
}

} // namespace

F24ElidePage::F24ElidePage(Tdm_f24Erario *module, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F24ElidePage"));
    dxCodici = CreateTaxCodesTable(this);

    cxPageControl7 = new QTabWidget(this);
    cxPageControl7->setObjectName(QStringLiteral("cxPageControl7"));
    cxPageControl7->addTab(buildTaxpayerTab(), QStringLiteral("Dati contribuente"));
    cxPageControl7->addTab(buildPaymentTab(), QStringLiteral("Dati del versamento"));
    cxPageControl7->addTab(buildErarioTab(), QStringLiteral("Sezione Erario"));

    cxButton159 = button(this, "cxButton159", QStringLiteral("Stampa modello F24 Elide"));
    QFont bold = cxButton159->font();
    bold.setBold(true);
    cxButton159->setFont(bold);
    connect(cxButton159, &QPushButton::clicked, this, &F24ElidePage::cxButton159Click);

    auto *main = new QVBoxLayout(this);
    main->addWidget(cxPageControl7, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cxButton159);
    main->addLayout(bottom);

    bindModule(module ? module : dm_f24Erario);
}

F24ElidePage::~F24ElidePage() = default;

QWidget *F24ElidePage::buildTaxpayerTab()
{
    cxTabSheet41 = new QWidget;
    cxTabSheet41->setObjectName(QStringLiteral("cxTabSheet41"));
    f24E_tiposog = CreateKindGroup(QStringLiteral("f24E_tiposog"), cxTabSheet41, true);
    cxVerticalGrid21 = new VerticalGrid(cxTabSheet41);
    cxVerticalGrid21->setObjectName(QStringLiteral("cxVerticalGrid21"));
    cxVerticalGrid21->setHeaderWidth(160);
    // Enter and Tab move to the next row (the grid's own keys); this grid has no other key.
    taxpayer = SubjectGrid::standard(
        f24E_tiposog, cxVerticalGrid21,
        {QStringLiteral("cf24e_nome"), QStringLiteral("cf24e_cognome"), QStringLiteral("cf24e_sesso"),
         QStringLiteral("cf24e_natoil"), QStringLiteral("cf24e_staton"), QStringLiteral("cf24e_comunen"),
         QStringLiteral("cf24e_provn"), QStringLiteral("cf24e_cf"), QStringLiteral("cxEditorRow21"),
         QStringLiteral("cxEditorRow22"), QStringLiteral("cxEditorRow23"), QStringLiteral("cxEditorRow24")});
    VerticalGridRow *cf = taxpayer->row(SubjectRow::Cf);
    connect(cf, &VerticalGridRow::buttonClicked, this, [this] { cxEditorRow20EditPropertiesButtonClick(); });
    // cf24e_cfPropertiesGetEditingProperties: an empty code is computed as the row is entered
    cf->setEditingHook([this](VerticalGridRow *row) {
        if (VarToStrSafe(row->value()).isEmpty())
            reported([this] { ComputeSubjectCodiceFiscale(taxpayer); });
    });
    // cxEditorRow19PropertiesGetEditingProperties
    taxpayer->row(SubjectRow::Provn)->setEditingHook([this](VerticalGridRow *) {
        reported([this] { FillBirthProvince(taxpayer); });
    });
    taxpayer->row(SubjectRow::Prov)->setEditingHook([this](VerticalGridRow *) {
        reported([this] { FillResidenceProvince(taxpayer); });
    });

    acLoadEr = action(this, "acLoadEr", QStringLiteral("Carica"));
    acSalvaEr = action(this, "acSalvaEr", QStringLiteral("Salva"));
    connect(acLoadEr, &QAction::triggered, this, &F24ElidePage::acLoadErExecute);
    connect(acSalvaEr, &QAction::triggered, this, &F24ElidePage::acSalvaErExecute);
    cxButton160 = button(cxTabSheet41, "cxButton160", QStringLiteral("Cancella"));
    connect(cxButton160, &QPushButton::clicked, this, &F24ElidePage::cxButton160Click);
    cxButton161 = actionButton(cxTabSheet41, "cxButton161", acLoadEr);
    cxButton162 = actionButton(cxTabSheet41, "cxButton162", acSalvaEr);

    cxGroupBoxCoobbligato = new QGroupBox(QStringLiteral("Eventuale coobbligato, erede, ecc."), cxTabSheet41);
    cxGroupBoxCoobbligato->setObjectName(QStringLiteral("cxGroupBoxCoobbligato"));
    cxTextEdit15 = textEdit(cxGroupBoxCoobbligato, "cxTextEdit15", 16, true);
    cxTextEdit16 = textEdit(cxGroupBoxCoobbligato, "cxTextEdit16", 2);
    cxTextEdit16->setText(QStringLiteral("63"));
    auto *co = new QFormLayout(cxGroupBoxCoobbligato);
    co->addRow(QStringLiteral("Codice Fiscale"), cxTextEdit15);
    co->addRow(QStringLiteral("Codice identificativo"), cxTextEdit16);
    cxTextEdit16->setMaximumWidth(60);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cxButton160);
    buttons->addWidget(cxButton161);
    buttons->addWidget(cxButton162);
    buttons->addStretch();

    auto *l = new QVBoxLayout(cxTabSheet41);
    l->addWidget(f24E_tiposog);
    l->addWidget(cxVerticalGrid21, 1);
    l->addLayout(buttons);
    l->addWidget(cxGroupBoxCoobbligato);
    return cxTabSheet41;
}

QWidget *F24ElidePage::buildPaymentTab()
{
    cxTabSheet40 = new QWidget;
    cxTabSheet40->setObjectName(QStringLiteral("cxTabSheet40"));
    cxTextEdit7 = textEdit(cxTabSheet40, "cxTextEdit7");
    cxTextEdit8 = textEdit(cxTabSheet40, "cxTextEdit8");
    cxTextEdit9 = textEdit(cxTabSheet40, "cxTextEdit9", 2, true);
    cxTextEdit9->setMaximumWidth(50);
    auto *delega = new QGridLayout;
    delega->addWidget(captioned(QStringLiteral("DELEGA IRREVOCABILE A"), cxTextEdit7), 0, 0);
    delega->addWidget(captioned(QStringLiteral("AGENZIA"), cxTextEdit8), 0, 1);
    delega->addWidget(captioned(QStringLiteral("PROV."), cxTextEdit9), 0, 2);
    delega->setColumnStretch(0, 3);
    delega->setColumnStretch(1, 2);

    auto *estremi = new QGroupBox(QStringLiteral("ESTREMI DEL VERSAMENTO"), cxTabSheet40);
    estremi->setObjectName(QStringLiteral("cxGroupBoxEstremi"));
    cxDateEdit11 = new NullableDateEdit(estremi);
    cxDateEdit11->setObjectName(QStringLiteral("cxDateEdit11"));
    // AZIENDA and CAB/SPORTELLO: five boxes each on the form.
    cxTextEdit10 = textEdit(estremi, "cxTextEdit10", 5);
    cxTextEdit11 = textEdit(estremi, "cxTextEdit11", 5);
    auto *bank = new QGroupBox(QStringLiteral("CODICE BANCA/POSTE/AGENTE DELLA RISCOSSIONE"), estremi);
    auto *bankLayout = new QHBoxLayout(bank);
    bankLayout->addWidget(captioned(QStringLiteral("AZIENDA"), cxTextEdit10));
    bankLayout->addWidget(captioned(QStringLiteral("CAB/SPORTELLO"), cxTextEdit11));
    auto *el = new QHBoxLayout(estremi);
    el->addWidget(captioned(QStringLiteral("DATA"), cxDateEdit11), 0, Qt::AlignTop);
    el->addWidget(bank, 1);

    auto *addebito = new QGroupBox(QStringLiteral("Dati in caso di ADDEBITO SU CONTO CORRENTE"), cxTabSheet40);
    addebito->setObjectName(QStringLiteral("cxGroupBoxAddebito"));
    cxTextAddNum = textEdit(addebito, "cxTextAddNum", 12);
    cxTextAddAbi = textEdit(addebito, "cxTextAddAbi", 5);
    cxTextAddCab = textEdit(addebito, "cxTextAddCab", 5);
    auto *drawn = new QGroupBox(QStringLiteral("tratto / emesso su"), addebito);
    auto *dl = new QHBoxLayout(drawn);
    dl->addWidget(captioned(QStringLiteral("cod. ABI"), cxTextAddAbi));
    dl->addWidget(captioned(QStringLiteral("CAB"), cxTextAddCab));
    auto *al = new QHBoxLayout(addebito);
    al->addWidget(captioned(QStringLiteral("n.ro"), cxTextAddNum), 0, Qt::AlignTop);
    al->addWidget(drawn, 1);

    auto *assegno = new QGroupBox(QStringLiteral("Dati in caso di pagamento fatto con ASSEGNO"), cxTabSheet40);
    assegno->setObjectName(QStringLiteral("cxGroupBoxAssegno"));
    cxRadioButton12 = new QRadioButton(QStringLiteral("Assegno bancario/postale"), assegno);
    cxRadioButton12->setObjectName(QStringLiteral("cxRadioButton12"));
    cxRadioButton13 = new QRadioButton(QStringLiteral("Assegno circolare/vaglia postale"), assegno);
    cxRadioButton13->setObjectName(QStringLiteral("cxRadioButton13"));
    cxTextEdit12 = textEdit(assegno, "cxTextEdit12", 12);
    cxTextEdit13 = textEdit(assegno, "cxTextEdit13", 5);
    cxTextEdit14 = textEdit(assegno, "cxTextEdit14", 5);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(cxRadioButton12);
    kinds->addWidget(cxRadioButton13);
    kinds->addStretch();
    auto *cheque = new QHBoxLayout;
    cheque->addWidget(captioned(QStringLiteral("n.ro"), cxTextEdit12));
    cheque->addWidget(captioned(QStringLiteral("cod. ABI"), cxTextEdit13));
    cheque->addWidget(captioned(QStringLiteral("CAB"), cxTextEdit14));
    auto *ql = new QVBoxLayout(assegno);
    ql->addLayout(kinds);
    ql->addLayout(cheque);

    for (QLineEdit *e : {cxTextEdit10, cxTextEdit11, cxTextAddAbi, cxTextAddCab, cxTextEdit13, cxTextEdit14})
        e->setMaximumWidth(90);
    cxTextAddNum->setMaximumWidth(150);
    cxTextEdit12->setMaximumWidth(150);
    bankLayout->addStretch();
    dl->addStretch();
    cheque->addStretch();

    auto *l = new QVBoxLayout(cxTabSheet40);
    l->addLayout(delega);
    l->addWidget(estremi);
    l->addWidget(addebito);
    l->addWidget(assegno);
    l->addStretch();
    return cxTabSheet40;
}

QWidget *F24ElidePage::buildErarioTab()
{
    cxTabSheet39 = new QWidget;
    cxTabSheet39->setObjectName(QStringLiteral("cxTabSheet39"));
    cxSpinEdit24 = new QSpinBox(cxTabSheet39);
    cxSpinEdit24->setObjectName(QStringLiteral("cxSpinEdit24"));
    cxSpinEdit24->setRange(0, 100);
    // A typed count takes effect once complete (Enter or leaving the editor): typing "10"
    // over 15 would otherwise pass through 1 and drop the rows in between. Arrows count at once.
    cxSpinEdit24->setKeyboardTracking(false);
    connect(cxSpinEdit24, &QSpinBox::valueChanged, this, [this] { reported([this] { SyncF24ElideRows(); }); });
    cxLabelNote =
        new QLabel(QStringLiteral("(possono essere più di 28 - il programma genererà più modelli)"), cxTabSheet39);
    cxLabelNote->setObjectName(QStringLiteral("cxLabelNote"));
    cxLabelNote->setStyleSheet(QStringLiteral("color: grey"));
    cxButton157 = button(cxTabSheet39, "cxButton157", QStringLiteral("Cancella"));
    cxButton158 = button(cxTabSheet39, "cxButton158", QStringLiteral("Arrotonda all'euro"));
    connect(cxButton157, &QPushButton::clicked, this, &F24ElidePage::cxButton157Click);
    connect(cxButton158, &QPushButton::clicked, this, &F24ElidePage::cxButton158Click);
    cxTextEdit5 = textEdit(cxTabSheet39, "cxTextEdit5", 3, true);
    cxTextEdit5->setMaximumWidth(60);
    cxTextEdit6 = textEdit(cxTabSheet39, "cxTextEdit6", 11);
    cxTextEdit6->setMaximumWidth(130);
    acLoadF24Elide = action(this, "acLoadF24Elide", QStringLiteral("Carica"));
    acSavef24Elide = action(this, "acSavef24Elide", QStringLiteral("Salva"));
    connect(acLoadF24Elide, &QAction::triggered, this, &F24ElidePage::acLoadF24ElideExecute);
    connect(acSavef24Elide, &QAction::triggered, this, &F24ElidePage::acSavef24ElideExecute);
    cxButton163 = actionButton(cxTabSheet39, "cxButton163", acLoadF24Elide);
    cxButton164 = actionButton(cxTabSheet39, "cxButton164", acSavef24Elide);

    auto *rowsLine = new QHBoxLayout;
    rowsLine->addWidget(new QLabel(QStringLiteral("Numero di righe"), cxTabSheet39));
    rowsLine->addWidget(cxSpinEdit24);
    rowsLine->addWidget(cxLabelNote);
    rowsLine->addStretch();
    rowsLine->addWidget(cxButton157);
    rowsLine->addWidget(cxButton158);
    auto *codesLine = new QHBoxLayout;
    codesLine->addWidget(new QLabel(QStringLiteral("Codice Ufficio"), cxTabSheet39));
    codesLine->addWidget(cxTextEdit5);
    codesLine->addSpacing(12);
    codesLine->addWidget(new QLabel(QStringLiteral("Codice atto"), cxTabSheet39));
    codesLine->addWidget(cxTextEdit6);
    codesLine->addStretch();
    codesLine->addWidget(cxButton163);
    codesLine->addWidget(cxButton164);

    cxGrid19 = new F24ElideGridView(cxTabSheet39);
    cxGrid19->setObjectName(QStringLiteral("cxGrid19"));
    cxGrid19->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid19->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid19->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    cxGrid19->verticalHeader()->setDefaultSectionSize(cxGrid19->fontMetrics().height() + 10);
    // ';' cannot travel in the ".f24Elide" file
    RefuseSeparatorInEditors(cxGrid19);

    auto *l = new QVBoxLayout(cxTabSheet39);
    l->addLayout(rowsLine);
    l->addLayout(codesLine);
    l->addWidget(cxGrid19, 1);
    m_erarioLayout = l; // the footer goes under the grid once the grid has its rows
    return cxTabSheet39;
}

void F24ElidePage::bindModule(Tdm_f24Erario *module)
{
    if (!module || m_module == module)
        return;
    m_module = module;
    MemTableModel *model = module->dsF24ERARIO;
    QList<MemColumn> cols;
    auto column = [&](const char *field, const QString &caption, int width) {
        MemColumn c;
        c.field = QLatin1String(field);
        c.caption = caption;
        c.width = width;
        cols << c;
    };
    column("tipo", QStringLiteral("Tipo"), 40);
    column("elemento", QStringLiteral("Elemento"), 190);
    column("codice", QStringLiteral("Codice"), 70);
    column("anno", QStringLiteral("Anno"), 70);
    column("importo", QStringLiteral("Importo"), 120);
    cols.last().footer = MemColumn::Summary::Sum;
    cols.last().footerText = [](double v) { return FormatEuro(Currency::fromDouble(v)); };
    column("RecId", QStringLiteral("RecId"), 40); // kept hidden
    cols[1].alignment = Qt::AlignLeft | Qt::AlignVCenter;
    model->setColumns(cols);
    cxGrid19->setModel(model);
    for (int i = 0; i < cols.size(); ++i)
        cxGrid19->setColumnWidth(i, cols[i].width);
    cxGrid19->setColumnHidden(cols.size() - 1, true);
    cxGrid19->horizontalHeader()->setStretchLastSection(false);
    model->followCurrent(cxGrid19);
    delete m_delegate;
    m_delegate = new F24ElideDelegate(model, dxCodici, cxGrid19);
    cxGrid19->setItemDelegate(m_delegate);
    connect(m_delegate, &F24ElideDelegate::elementoButtonClicked, this, [this](int row) {
        reported([this, row] {
            if (m_module && row >= 0 && row < m_module->dxF24ERARIO->recordCount())
                m_module->dxF24ERARIO->moveTo(row);
            cxGridDBTableView1ElementoPropertiesButtonClick();
        });
    });
    if (!cxGrid19Footer) {
        cxGrid19Footer = new GridFooter(cxGrid19, cxTabSheet39);
        cxGrid19Footer->setObjectName(QStringLiteral("cxGrid19Footer"));
        m_erarioLayout->addWidget(cxGrid19Footer);
    }
}

Tdm_f24Erario *F24ElidePage::dataModule()
{
    if (!m_module)
        bindModule(dm_f24Erario);
    return m_module;
}

std::unique_ptr<TSoggetto> &F24ElidePage::F24ElideTaxpayer() { return taxpayer->subject; }

void F24ElidePage::showEvent(QShowEvent *event)
{
    dataModule();
    QWidget::showEvent(event);
}

void F24ElidePage::CollectF24ElideData()
{
    Tdm_f24Erario *dm = dataModule();
    if (!dm)
        return;
    dm->Delega = cxTextEdit7->text();
    dm->Agenzia = cxTextEdit8->text();
    dm->ProvDelega = cxTextEdit9->text();
    dm->DataVersamento = VarToFloatSafe(cxDateEdit11->value());
    dm->Abi = cxTextEdit10->text();
    dm->Cab = cxTextEdit11->text();
    dm->IsAssegnoBancario = cxRadioButton12->isChecked();
    dm->IsAssegnoCircolare = cxRadioButton13->isChecked();
    dm->NumAssegno = cxTextEdit12->text();
    dm->AbiAssegno = cxTextEdit13->text();
    dm->CabAssegno = cxTextEdit14->text();
    dm->ADENUM = cxTextAddNum->text();
    dm->ADECAB = cxTextAddCab->text();
    dm->ADEABI = cxTextAddAbi->text();

    taxpayer->subject.reset();
    taxpayer->toSubject(true);
    // an empty sex row reads as 0 ("female"): the form gets a blank box instead
    dm->SetTaxpayer(*taxpayer->subject, !taxpayer->row(SubjectRow::Sesso)->isNull());

    dm->DelegatoCF = cxTextEdit15->text();
    dm->Codice = cxTextEdit16->text();
    dm->UffErario = cxTextEdit5->text();
    dm->AttoErario = cxTextEdit6->text();
}

void F24ElidePage::cxButton159Click()
{
    reported([this] {
        cxGrid19->postEditValue(); // a cell being typed in counts
        CollectF24ElideData();
        if (Tdm_f24Erario *dm = dataModule())
            dm->PrintF24Elide(QString(), QString());
    });
}

void F24ElidePage::SyncF24ElideRows()
{
    if (Tdm_f24Erario *dm = dataModule())
        dm->SyncRows(cxSpinEdit24->value(), Clock::today().year());
}

void F24ElidePage::cxEditorRow20EditPropertiesButtonClick()
{
    reported([this] { ComputeSubjectCodiceFiscale(taxpayer, true); });
}

void F24ElidePage::cxButton160Click()
{
    taxpayer->clear();
    f24E_tiposog->setItemIndex(0);
}

void F24ElidePage::acLoadErExecute()
{
    reported([this] { taxpayer->load(cxButton161); });
}

void F24ElidePage::acSalvaErExecute()
{
    reported([this] { taxpayer->save(); });
}

void F24ElidePage::cxButton157Click()
{
    Tdm_f24Erario *dm = dataModule();
    if (!dm)
        return;
    if (ShowTaskMessage(QStringLiteral("Siete sicuri di voler cancellare l'elenco?"), mkAttenzione, mbYes | mbNo) !=
        mrYes)
        return;
    dm->dxF24ERARIO->close();
    dm->dxF24ERARIO->open();
    SyncF24ElideRows();
}

void F24ElidePage::cxButton158Click()
{
    cxGrid19->postEditValue();
    if (Tdm_f24Erario *dm = dataModule())
        dm->RoundAmountsToEuro();
}

void F24ElidePage::cxGridDBTableView1ElementoPropertiesButtonClick()
{
    Tdm_f24Erario *dm = dataModule();
    if (!dm)
        return;
    // A dialog of its own for each use; the one made at start-up is never shown.
    QWidget *owner = messageOwnerWindow() ? messageOwnerWindow() : window();
    auto form = std::make_unique<TFormEstremi>(owner);
    FormEstremi = form.get();
    struct Clear {
        ~Clear() { FormEstremi = nullptr; }
    } clear;
    if (form->exec() != QDialog::Accepted)
        return;
    MemTable &t = *dm->dxF24ERARIO;
    if (t.currentRow() < 0 || !t.edit())
        return;
    t.setValue(QStringLiteral("elemento"), form->Elemento());
    t.post();
}

void F24ElidePage::acLoadF24ElideExecute()
{
    if (Tdm_f24Erario *dm = dataModule())
        reported([dm] {
            LoadTableFromFile(*dm->dxF24ERARIO, QString::fromLatin1(kRowsExt), QString::fromLatin1(kRowsFilter));
        });
}

void F24ElidePage::acSavef24ElideExecute()
{
    cxGrid19->postEditValue();
    if (Tdm_f24Erario *dm = dataModule())
        reported([dm] {
            SaveTableToFile(*dm->dxF24ERARIO, QString::fromLatin1(kRowsExt), QString::fromLatin1(kRowsFilter));
        });
}
