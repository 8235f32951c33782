// The quadri B-D tabs of the RLI page: row counts, grids and their buttons.
#include "core/FileFilter.h"
#include "core/Messages.h"
#include "core/Reported.h"
#include "core/Services.h"
#include "forms/rli/RLIPage.h"
#include "forms/rli/RLIWidgets.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/ColumnFit.h"
#include "platform/GridFooter.h"
#include "platform/GridNavigator.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/RefusedEntries.h"
#include "platform/RowCount.h"
#include "platform/SpinEdit.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TSoggetto.h"
#include "subjects/TableFileDialogs.h"
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct ListUi {
    const char *sheet, *count, *clear, *load, *save, *extra, *loadAction, *saveAction, *grid, *view;
    const char *extraCaption, *extraHint;
};

const ListUi &ui(RLIList list)
{
    static const ListUi lists[] = {
        {"cxTabSheet33", "cxSpinEdit19", "cxButton136", "cxButton146", "cxButton147", "cxButton165",
         "acLoadRLIlocatore", "acSaveRLIlocatore", "cxGrid14", "cxGrid14DBTableView1", "Numera",
         "Numera in sequenza le righe"},
        {"cxTabSheet35", "cxSpinEdit20", "cxButton139", "cxButton148", "cxButton150", "cxButton166",
         "acLoadRLIconduttore", "acSaveRLIconduttore", "cxGrid15", "cxGridDBTableView7", "Numera",
         "Numera in sequenza le righe"},
        {"cxTabSheet36", "cxSpinEdit21", "cxButton141", "cxButton151", "cxButton152", "cxButton167",
         "acLoadRLIimmobili", "acSaveRLIimmobili", "cxGrid16", "cxGridDBTableView8", "Numera",
         "Numera in sequenza le righe"},
        {"cxTabSheet37", "cxSpinEdit22", "cxButton143", "cxButton153", "cxButton154", "cxButton168",
         "acLoadRLIlocazione", "acSaveRLIlocazione", "cxGrid17", "cxGridDBTableView9", "Riempi",
         "Riempi l'elenco con tutte le combinazioni Immobile-Locatore"},
        {"cxTabSheet38", "cxSpinEdit23", "cxButton145", "cxButton155", "cxButton156", "cxButton169",
         "acLoadRLIdichiarazione", "acSaveRLIdichiarazione", "cxGrid18", "cxGridDBTableView10", "Riempi",
         "Riempi con l'elenco di tutti i locatori"},
    };
    return lists[int(list)];
}

// A list operation of the page on one list; a failure is reported.
void runFor(RLIPage *page, void (RLIPage::*operation)(RLIList), RLIList list)
{
    Reported([=] { (page->*operation)(list); });
}

// The page's members and handlers of each list, in RLIList order.
struct Members {
    QSpinBox *RLIPage::*count;
    QPushButton *RLIPage::*clear, *RLIPage::*load, *RLIPage::*save, *RLIPage::*extra;
    QAction *RLIPage::*loadAction, *RLIPage::*saveAction;
    QWidget *RLIPage::*grid;
    RLIGridView *RLIPage::*view;
    void (RLIPage::*clearClick)(), (RLIPage::*extraClick)(), (RLIPage::*loadExecute)(), (RLIPage::*saveExecute)();
};
const Members &members(RLIList list)
{
    static const Members lists[] = {
        {&RLIPage::cxSpinEdit19, &RLIPage::cxButton136, &RLIPage::cxButton146, &RLIPage::cxButton147,
         &RLIPage::cxButton165, &RLIPage::acLoadRLIlocatore, &RLIPage::acSaveRLIlocatore, &RLIPage::cxGrid14,
         &RLIPage::cxGrid14DBTableView1, &RLIPage::cxButton136Click, &RLIPage::cxButton165Click,
         &RLIPage::acLoadRLIlocatoreExecute, &RLIPage::acSaveRLIlocatoreExecute},
        {&RLIPage::cxSpinEdit20, &RLIPage::cxButton139, &RLIPage::cxButton148, &RLIPage::cxButton150,
         &RLIPage::cxButton166, &RLIPage::acLoadRLIconduttore, &RLIPage::acSaveRLIconduttore, &RLIPage::cxGrid15,
         &RLIPage::cxGridDBTableView7, &RLIPage::cxButton139Click, &RLIPage::cxButton166Click,
         &RLIPage::acLoadRLIconduttoreExecute, &RLIPage::acSaveRLIconduttoreExecute},
        {&RLIPage::cxSpinEdit21, &RLIPage::cxButton141, &RLIPage::cxButton151, &RLIPage::cxButton152,
         &RLIPage::cxButton167, &RLIPage::acLoadRLIimmobili, &RLIPage::acSaveRLIimmobili, &RLIPage::cxGrid16,
         &RLIPage::cxGridDBTableView8, &RLIPage::cxButton141Click, &RLIPage::cxButton167Click,
         &RLIPage::acLoadRLIimmobiliExecute, &RLIPage::acSaveRLIimmobiliExecute},
        {&RLIPage::cxSpinEdit22, &RLIPage::cxButton143, &RLIPage::cxButton153, &RLIPage::cxButton154,
         &RLIPage::cxButton168, &RLIPage::acLoadRLIlocazione, &RLIPage::acSaveRLIlocazione, &RLIPage::cxGrid17,
         &RLIPage::cxGridDBTableView9, &RLIPage::cxButton143Click, &RLIPage::cxButton168Click,
         &RLIPage::acLoadRLIlocazioneExecute, &RLIPage::acSaveRLIlocazioneExecute},
        {&RLIPage::cxSpinEdit23, &RLIPage::cxButton145, &RLIPage::cxButton155, &RLIPage::cxButton156,
         &RLIPage::cxButton169, &RLIPage::acLoadRLIdichiarazione, &RLIPage::acSaveRLIdichiarazione, &RLIPage::cxGrid18,
         &RLIPage::cxGridDBTableView10, &RLIPage::cxButton145Click, &RLIPage::cxButton169Click,
         &RLIPage::acLoadRLIdichiarazioneExecute, &RLIPage::acSaveRLIdichiarazioneExecute},
    };
    return lists[int(list)];
}

// Extension and dialog filter of the three lists kept as table files.
std::pair<QString, QString> fileKind(RLIList list)
{
    switch (list) {
    case RLIList::Immobili:
        return {QStringLiteral(".immobiliRLI"), QStringLiteral("File Immobili RLI (*.immobiliRLI)|*.immobiliRLI")};
    case RLIList::Locazioni:
        return {QStringLiteral(".locazioneRLI"), QStringLiteral("File Locazione RLI (*.locazioneRLI)|*.locazioneRLI")};
    default:
        return {QStringLiteral(".dichiarazioneRLI"),
                QStringLiteral("File Dichiarazione RLI (*.dichiarazioneRLI)|*.dichiarazioneRLI")};
    }
}

struct Col {
    const char *field;
    const char *caption; // null: the field name
    RLIEditor editor;
    bool check = false;
    bool hidden = false;
};

KeyCombo::Items tenantKinds()
{
    return {{1, QStringLiteral("Cooperativa o ente senza scopo di lucro")},
            {2, QStringLiteral("Ente senza scopo di lucro o persona fisica identificata mediante un codice fiscale "
                               "provvisorio")},
            {3, QStringLiteral("Altri")}};
}

KeyCombo::Items propertyKinds()
{
    return {{1, QStringLiteral("1 - Immobile principale")},
            {2, QStringLiteral("2 - Pertinenza locata insieme all’immobile principale")},
            {3, QStringLiteral("3 - Pertinenza locata separatamente dall’immobile principale")},
            {4, QStringLiteral("4 - Pertinenza locata separatamente dall’immobile principale per il quale si è già "
                               "optato per la cedolare secca")}};
}

// The landlords' and the tenants' columns: number and code, a column of the list's own, then
// the same subject columns.
QList<Col> subjectColumns(const char *numberCaption, const Col &own, const char *vatCaption)
{
    using E = RLIEditor;
    return {{"NID", numberCaption, E::Integer},
            {"CF", "Codice Fiscale", E::Upper},
            own,
            {"Soggetivita", vatCaption, E::Text, true},
            {"Cedente", nullptr, E::Text, true},
            {"Cessionario", nullptr, E::Text, true},
            {"Cognome", nullptr, E::Text},
            {"Nome", nullptr, E::Text},
            {"DataNascita", "Data di nascita", E::Date},
            {"Sesso", nullptr, E::Upper},
            {"Comune", nullptr, E::Text},
            {"Provincia", nullptr, E::Upper},
            {"id", nullptr, E::Integer, false, true}};
}

QList<Col> columns(RLIList list)
{
    using E = RLIEditor;
    switch (list) {
    case RLIList::Locatori:
        return subjectColumns("Numero Locatore", {"nonpresenteinatto", "Non presente in atto", E::Text, true},
                              "Soggetività IVA");
    case RLIList::Conduttori:
        return subjectColumns("Numero Conduttore", {"tipologia", "Tipologia", E::Choice}, nullptr);
    case RLIList::Immobili:
        return {{"NImmobile", "Numero Immobile", E::Integer},
                {"ImmobilePertinenza", "Immobile/Pertinenza", E::Choice},
                {"CodiceComune", "Codice Comune", E::Upper},
                {"TU", "T/U", E::Upper},
                {"IP", "I/P", E::Upper},
                {"ComuneCatastale", "Comune Catastale (Sezione urbana)", E::Upper},
                {"Foglio", nullptr, E::Text},
                {"Particela", "Particela 1", E::Text},
                {"Particela2", "Particela 2", E::Text},
                {"Subalterno", nullptr, E::Text},
                {"Accatastamento", nullptr, E::Text, true},
                {"Comune", nullptr, E::Text},
                {"Provincia", nullptr, E::Upper},
                {"CategoriaCatastale", "Categoria Catastale", E::Upper},
                {"RenditaCatastale", "Rendita Catastale", E::Money},
                {"Tipologia", "Tipologia (Via, Corso, Piazza, ecc.)", E::Text},
                {"Indirizzo", nullptr, E::Text},
                {"Civico", nullptr, E::Text},
                {"id", nullptr, E::Integer, false, true}};
    case RLIList::Locazioni:
        return {{"Immobile", "N. Immobile", E::Integer},      {"Locatore", "N. Locatore", E::Integer},
                {"Possesso", "% Possesso", E::Share},         {"Cedolare", nullptr, E::Text, true},
                {"idimmo", nullptr, E::Integer, false, true}, {"idloca", nullptr, E::Integer, false, true}};
    case RLIList::Dichiarazioni:
        return {{"CF", "Codice Fiscale", E::Upper},
                {"Firma", nullptr, E::Text},
                {"id", nullptr, E::Integer, false, true},
                {"mark", nullptr, E::Text, true, true}};
    }
    return {};
}

} // namespace

QWidget *RLIPage::buildListTab(RLIList list)
{
    const ListUi &u = ui(list);
    auto *sheet = new QWidget;
    sheet->setObjectName(QLatin1String(u.sheet));

    auto *count = new SpinEdit(sheet);
    count->setObjectName(QLatin1String(u.count));
    count->setRange(0, RLIListMaximum(list));
    // A typed count takes effect once complete (Enter or leaving the editor): typing "12"
    // would otherwise pass through 1 and drop the rows in between. Arrows count at once.
    count->setKeyboardTracking(false);
    connect(count, &QSpinBox::valueChanged, this, [this] { Reported([this] { SyncRLITables(); }); });
    auto *note = new QLabel(list == RLIList::Locazioni
                                ? QStringLiteral("(possono essere più di 10 - il programma genererà più modelli)")
                                : QStringLiteral("(possono essere più di 4 - il programma genererà più modelli)"),
                            sheet);
    note->setStyleSheet(QStringLiteral("color: grey"));
    note->setWordWrap(true); // on a narrow window it takes a second line
    auto *countLabel = new QLabel(QStringLiteral("Numero di righe"), sheet);
    countLabel->setBuddy(count);

    auto *clear = new QPushButton(QStringLiteral("Cancella"), sheet);
    clear->setObjectName(QLatin1String(u.clear));
    auto *loadAction = new QAction(QStringLiteral("Carica"), this);
    loadAction->setObjectName(QLatin1String(u.loadAction));
    auto *saveAction = new QAction(QStringLiteral("Salva"), this);
    saveAction->setObjectName(QLatin1String(u.saveAction));
    auto *load = new QPushButton(loadAction->text(), sheet);
    load->setObjectName(QLatin1String(u.load));
    connect(load, &QPushButton::clicked, loadAction, &QAction::trigger);
    auto *save = new QPushButton(saveAction->text(), sheet);
    save->setObjectName(QLatin1String(u.save));
    connect(save, &QPushButton::clicked, saveAction, &QAction::trigger);
    auto *extra = new QPushButton(QLatin1String(u.extraCaption), sheet);
    extra->setObjectName(QLatin1String(u.extra));
    extra->setToolTip(QString::fromUtf8(u.extraHint));

    auto *container = new QWidget(sheet);
    container->setObjectName(QLatin1String(u.grid));
    auto *view = new RLIGridView(container);
    view->setObjectName(QLatin1String(u.view));

    auto *line = new QHBoxLayout;
    line->addWidget(countLabel);
    line->addWidget(count);
    line->addWidget(note);
    line->addStretch();
    // the buttons on a line of their own, so the note is read whole
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addWidget(extra);
    auto *cl = new QVBoxLayout(container);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(view, 1);
    auto *l = new QVBoxLayout(sheet);
    l->addLayout(line);
    l->addLayout(buttons);
    l->addWidget(container, 1);

    const Members &m = members(list);
    this->*m.count = count;
    this->*m.clear = clear;
    this->*m.load = load;
    this->*m.save = save;
    this->*m.extra = extra;
    this->*m.loadAction = loadAction;
    this->*m.saveAction = saveAction;
    this->*m.grid = container;
    this->*m.view = view;
    connect(clear, &QPushButton::clicked, this, m.clearClick);
    connect(extra, &QPushButton::clicked, this, m.extraClick);
    connect(loadAction, &QAction::triggered, this, m.loadExecute);
    connect(saveAction, &QAction::triggered, this, m.saveExecute);
    return sheet;
}

QSpinBox *RLIPage::countEdit(RLIList list) const { return this->*members(list).count; }

RLIGridView *RLIPage::gridView(RLIList list) const { return this->*members(list).view; }

void RLIPage::bindModule(Tdm_RLI *module)
{
    if (!module || m_module == module)
        return;
    m_module = module;
    for (RLIList list : kRLILists) {
        MemTable *table = RLIListTable(*module, list);
        static MemTableModel *Tdm_RLI::*const models[] = {&Tdm_RLI::dsDatiLocatore, &Tdm_RLI::dsDatiConduttore,
                                                          &Tdm_RLI::dsDatiImmobili, &Tdm_RLI::dsLocazioni,
                                                          &Tdm_RLI::dsDichiarazioneLocatori};
        MemTableModel *model = module->*models[int(list)];
        const QList<Col> cols = columns(list);
        QList<MemColumn> mc;
        for (const Col &c : cols) {
            MemColumn m;
            m.field = QLatin1String(c.field);
            m.caption = c.caption ? QString::fromUtf8(c.caption) : QLatin1String(c.field);
            m.checkBox = c.check;
            mc << m;
        }
        mc.first().footer = MemColumn::Summary::Count;
        model->setColumns(mc);
        RLIGridView *view = gridView(list);
        view->setModel(model);
        model->followCurrent(view);
        auto *delegate = new RLIGridDelegate(model, view);
        for (const Col &c : cols)
            delegate->setEditor(QLatin1String(c.field), c.editor,
                                QLatin1String(c.field) == QLatin1String("tipologia")            ? tenantKinds()
                                : QLatin1String(c.field) == QLatin1String("ImmobilePertinenza") ? propertyKinds()
                                                                                                : KeyCombo::Items{});
        view->setItemDelegate(delegate);
        for (int i = 0; i < cols.size(); ++i) {
            view->setColumnHidden(i, cols[i].hidden);
            // a codice fiscale shows whole as it is typed, out of the room the other columns leave
            if (QLatin1String(cols[i].field) == QLatin1String("CF"))
                SetColumnWantedText(view, i, QStringLiteral("RSSMRA85T10H501W"));
        }
        QWidget *container = view->parentWidget();
        // the count is the rows after every load, fill, reset or row added in the grid
        FollowRowCount(countEdit(list), table);
        auto *nav = new GridNavigator(table, view, container);
        nav->setObjectName(container->objectName() + QStringLiteral("Navigator"));
        auto *footer = new GridFooter(view, container);
        footer->setObjectName(container->objectName() + QStringLiteral("Footer"));
        container->layout()->addWidget(footer);
        container->layout()->addWidget(nav);
    }
}

Tdm_RLI *RLIPage::dataModule()
{
    if (!m_module)
        bindModule(dm_RLI);
    return m_module;
}

void RLIPage::PostEdits()
{
    for (RLIList list : kRLILists)
        if (RLIGridView *v = gridView(list)) {
            v->postEditValue();
            if (m_module)
                EndGridEdit(v, RLIListTable(*m_module, list));
        }
    for (VerticalGrid *g : {Richiedente, Rappresentante, Delega, Impegno})
        g->postEditValue();
}

void RLIPage::SyncRLITables()
{
    Tdm_RLI *m = dataModule();
    if (!m)
        return;
    std::array<int, kRLIListCount> counts{};
    for (RLIList list : kRLILists)
        counts[size_t(list)] = countEdit(list)->value();
    ::SyncRLITables(*m, counts);
}

void RLIPage::setCount(RLIList list, int rows)
{
    QSpinBox *count = countEdit(list);
    if (count->value() == rows)
        SyncRLITables();
    else
        count->setValue(rows); // its change runs the synchroniser
}

bool RLIPage::tooManyRows(RLIList list, int rows)
{
    const int max = RLIListMaximum(list);
    if (rows <= max)
        return false;
    ShowTaskMessage(
        QStringLiteral("L'elenco può contenere al massimo %1 righe: l'operazione non è stata eseguita.").arg(max),
        mkErrore);
    return true;
}

void RLIPage::clearList(RLIList list)
{
    Tdm_RLI *m = dataModule();
    if (!m)
        return;
    if (ShowTaskMessage(QStringLiteral("Siete sicuri di voler cancellare l'elenco?"), mkAttenzione, mbYes | mbNo) !=
        mrYes)
        return;
    gridView(list)->postEditValue();
    // the list starts again with as many empty rows as it had
    QSpinBox *count = countEdit(list);
    const int rows = count->value();
    ClearRLIList(*RLIListTable(*m, list));
    if (count->value() == rows)
        SyncRLITables();
    else
        count->setValue(rows); // the count followed the emptied list: setting it back refills it
}

void RLIPage::cxButton136Click() { runFor(this, &RLIPage::clearList, RLIList::Locatori); }
void RLIPage::cxButton139Click() { runFor(this, &RLIPage::clearList, RLIList::Conduttori); }
void RLIPage::cxButton141Click() { runFor(this, &RLIPage::clearList, RLIList::Immobili); }
void RLIPage::cxButton143Click() { runFor(this, &RLIPage::clearList, RLIList::Locazioni); }
void RLIPage::cxButton145Click() { runFor(this, &RLIPage::clearList, RLIList::Dichiarazioni); }

void RLIPage::numberList(RLIList list)
{
    if (Tdm_RLI *m = dataModule()) {
        gridView(list)->postEditValue();
        NumberRLIRows(*RLIListTable(*m, list), RLINumberField(list));
    }
}

void RLIPage::cxButton165Click() { runFor(this, &RLIPage::numberList, RLIList::Locatori); }
void RLIPage::cxButton166Click() { runFor(this, &RLIPage::numberList, RLIList::Conduttori); }
void RLIPage::cxButton167Click() { runFor(this, &RLIPage::numberList, RLIList::Immobili); }

void RLIPage::cxButton168Click()
{
    Reported([this] {
        Tdm_RLI *m = dataModule();
        if (!m)
            return;
        PostEdits();
        const int before = m->dxLocazioni->recordCount();
        if (!FillRLILeases(*m, RLIListMaximum(RLIList::Locazioni))) {
            const int landlords = m->dxDatiLocatore->recordCount(), properties = m->dxDatiImmobili->recordCount();
            tooManyRows(RLIList::Locazioni, before + (properties == 0 ? landlords : properties * landlords));
            return;
        }
        // the count follows the filled list, so the next synchroniser run keeps the rows
        setCount(RLIList::Locazioni, m->dxLocazioni->recordCount());
    });
}

void RLIPage::cxButton169Click()
{
    Reported([this] {
        Tdm_RLI *m = dataModule();
        if (!m || stopAtRefusedCell({RLIList::Locatori, RLIList::Dichiarazioni}))
            return;
        PostEdits();
        if (!FillRLIDeclarations(*m, RLIListMaximum(RLIList::Dichiarazioni))) {
            tooManyRows(RLIList::Dichiarazioni,
                        m->dxDichiarazioneLocatori->recordCount() + m->dxDatiLocatore->recordCount());
            return;
        }
        setCount(RLIList::Dichiarazioni, m->dxDichiarazioneLocatori->recordCount());
    });
}

bool RLIPage::stopAtRefusedCell(const QList<RLIList> &lists)
{
    // a refused cell keeps its text on screen only: nothing is filled or saved from the rows
    // until it is corrected, as the print does
    for (RLIList list : lists)
        if (StopAtRefusedEntry(this->*members(list).grid))
            return true;
    return false;
}

void RLIPage::cxButton94Click()
{
    if (stopAtRefusedCell(QList<RLIList>(kRLILists.begin(), kRLILists.end())))
        return;
    cxButton165Click();
    cxButton166Click();
    cxButton167Click();
    cxButton168Click();
    cxButton169Click();
}

void RLIPage::loadSubject(RLIList list)
{
    Tdm_RLI *m = dataModule();
    if (!m)
        return;
    const QString file = AskSubjectOpenFile(window());
    if (file.isEmpty())
        return;
    MemTable &t = *RLIListTable(*m, list);
    gridView(list)->postEditValue();
    if (tooManyRows(list, t.recordCount() + 1))
        return;
    std::unique_ptr<TSoggetto> s = TSoggetto::CreateFromFile(file);
    if (!s)
        return; // a vCard that could not be read at all (the reader has said why)
    if (const QString refused = AppendRLISubject(t, *s, list == RLIList::Conduttori); !refused.isEmpty()) {
        ShowTaskMessage(refused, mkErrore);
        return;
    }
    // the count is the number of rows now, so the row just loaded stays whatever the count was
    setCount(list, t.recordCount());
}

void RLIPage::saveSubject(RLIList list)
{
    Tdm_RLI *m = dataModule();
    if (!m)
        return;
    RLIGridView *view = gridView(list);
    if (stopAtRefusedCell({list}))
        return;
    view->postEditValue();
    const QList<int> rows = view->selectedRowNumbers();
    if (rows.size() != 1) {
        ShowTaskMessage(list == RLIList::Locatori ? QStringLiteral("Per salvare dovete selezionare un locatore.")
                                                  : QStringLiteral("Per salvare dovete selezionare un conduttore."),
                        mkErrore);
        return;
    }
    const QString file = AskSubjectSaveFile(window());
    if (file.isEmpty())
        return;
    if (RLIRowToSubject(*RLIListTable(*m, list), rows.first())->SaveToFile(file))
        ShowNotice(QStringLiteral("Il soggetto è stato salvato"));
}

void RLIPage::acLoadRLIlocatoreExecute() { runFor(this, &RLIPage::loadSubject, RLIList::Locatori); }
void RLIPage::acLoadRLIconduttoreExecute() { runFor(this, &RLIPage::loadSubject, RLIList::Conduttori); }
void RLIPage::acSaveRLIlocatoreExecute() { runFor(this, &RLIPage::saveSubject, RLIList::Locatori); }
void RLIPage::acSaveRLIconduttoreExecute() { runFor(this, &RLIPage::saveSubject, RLIList::Conduttori); }

void RLIPage::loadTableFile(RLIList list)
{
    Tdm_RLI *m = dataModule();
    if (!m)
        return;
    const QString file =
        dialogService().getOpenFileName(window(), QString(), QString(), QtFileFilter(fileKind(list).second));
    if (file.isEmpty())
        return;
    gridView(list)->postEditValue();
    MemTable &t = *RLIListTable(*m, list);
    const RLIFileLoad outcome = LoadRLITableFile(t, file, RLIListMaximum(list));
    switch (outcome) {
    case RLIFileLoad::Loaded:
        setCount(list, t.recordCount());
        return;
    case RLIFileLoad::TooManyRows:
        ShowTaskMessage(QStringLiteral("Il file %1 contiene più di %2 righe, più di quante l'elenco ne possa "
                                       "contenere: l'elenco non è stato cambiato.")
                            .arg(file)
                            .arg(RLIListMaximum(list)),
                        mkErrore);
        return;
    case RLIFileLoad::Unreadable:
    case RLIFileLoad::TooLarge:
    case RLIFileLoad::BadContent:
        ShowTaskMessage(TableLoadErrorText(outcome, file), mkErrore);
        return;
    }
}

void RLIPage::saveTableFile(RLIList list)
{
    if (Tdm_RLI *m = dataModule()) {
        gridView(list)->postEditValue();
        SaveTableToFile(*RLIListTable(*m, list), fileKind(list).first, fileKind(list).second);
    }
}

void RLIPage::acLoadRLIimmobiliExecute() { runFor(this, &RLIPage::loadTableFile, RLIList::Immobili); }
void RLIPage::acSaveRLIimmobiliExecute() { runFor(this, &RLIPage::saveTableFile, RLIList::Immobili); }
void RLIPage::acLoadRLIlocazioneExecute() { runFor(this, &RLIPage::loadTableFile, RLIList::Locazioni); }
void RLIPage::acSaveRLIlocazioneExecute() { runFor(this, &RLIPage::saveTableFile, RLIList::Locazioni); }
void RLIPage::acLoadRLIdichiarazioneExecute() { runFor(this, &RLIPage::loadTableFile, RLIList::Dichiarazioni); }
void RLIPage::acSaveRLIdichiarazioneExecute() { runFor(this, &RLIPage::saveTableFile, RLIList::Dichiarazioni); }
