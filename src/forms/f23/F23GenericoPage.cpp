/*
 * Builds the page on which a generic F23 is filled in and ties its sections to part files and to
 * printing. The constructor creates the tables, then the sections, whose builders set the widget
 * members that the later methods read. Saving asks for a path and passes the editors' contents to
 * the file functions; loading goes the other way and fills the editors only when the file was
 * accepted. Printing first commits what is still being typed, stops at a refused entry, gathers
 * the editors into one answers structure and turns that into F23Data before the print starts.
 */
#include "forms/f23/F23GenericoPage.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/FileFilter.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "core/Reported.h"
#include "core/Services.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/OfficeLookup.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "forms/common/F24PageParts.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/OfficeLookupCombo.h"
#include "forms/f23/F23.h"
#include "forms/f23/F23Fill.h"
#include "forms/f23/F23GenericoFiles.h"
#include "forms/f23/F23ImmobiliariPage.h"
#include "forms/f23/F23PrintAction.h"
#include "forms/rli/RLIWidgets.h"
#include "platform/ColumnFit.h"
#include "platform/GridFooter.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/UpperCaseEdit.h"
#include "platform/VerticalGrid.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TableFileDialogs.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using formwidgets::captioned;
using formwidgets::textEdit;

namespace {

// The boxes of "14. Codice Destinatario" on the printed F23.
constexpr int kF23DestinationCells = 5;

using formwidgets::actionButton;
using formwidgets::column;
using formwidgets::named;

// Each filter is a run of caption and pattern pairs split by bars, which QtFileFilter converts for
// the dialog. The default extension is given to askSave separately.
const char *const kImpsFilter = "File Importi (*.f23imp)|*.f23imp|Tutti i file (*.*)|*.*";
const char *const kContoFilter = "File di Conto (*.conto)|*.conto|Tutti i file (*.*)|*.*";
const char *const kDvFilter = "File di Conto (*.f23dv)|*.f23dv|Tutti i file (*.*)|*.*";

// A section's editors stand on a panel that fills its group box.
QWidget *innerPanel(QGroupBox *g)
{
    auto *inner = new QWidget(g);
    (new QVBoxLayout(g))->addWidget(inner);
    return inner;
}

// The margins are zero because the layout made by innerPanel already puts its own around the
// panel.
QVBoxLayout *flushColumn(QWidget *panel)
{
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// Shows the error of a file read or written; true when there was one.
bool failed(const QString &error)
{
    // An empty text is the file functions' sign of success, so callers can show their notice when
    // this returns false.
    if (error.isEmpty())
        return false;
    ShowTaskMessage(error, mkErrore);
    return true;
}

// The payment data as the editors hold them.
F23PaymentData paymentData(const F23GenericoPage &p)
{
    // Serves saving, and also loading, where it is the starting point that keeps values the file
    // does not hold. A combo without a value can give an empty key here; the save action replaces
    // it with the blank id.
    F23PaymentData d;
    d.office = p.cxF23g6->value();
    d.contenzioso = VarToStrSafe(p.cxF23g8->value());
    d.causale = VarToStrSafe(p.cxF23g9->value());
    d.year = p.cxF23gAnno->text();
    d.number = p.cxF23gNumero->text();
    return d;
}

KeyCombo::Items itemsOf(const MemTable &t)
{
    // The list keeps the table's order, with the id as key and the description as the text shown.
    // It is a copy, so rows added to the table later do not reach a combo already built.
    KeyCombo::Items items;
    for (int i = 0; i < t.recordCount(); ++i)
        items.append({t.value(i, QStringLiteral("id")), VarToStrSafe(t.value(i, QStringLiteral("desc")))});
    return items;
}

// Qt reports the main Enter key and the one on the keypad as different keys, so both are tested.
bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// ---------------------------------------------------------------------------------------

void F23RowsView::postEditValue()
{
    // Without an open editor there is nothing to commit, so callers need not check first.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // The commit has to come before closing, because closing with NoHint does not save the
        // text by itself.
        commitData(editor);
        // a refused entry stays open in its cell, where the action that reads the rows stops
        if (!GridDelegate::RefusesEntry(editor))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Handles Enter while no editor is open: it only moves the current cell, in reading order. Enter
// inside an editor goes through the delegate's eventFilter instead.
void F23RowsView::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event) && model() && currentIndex().isValid()) {
        const QModelIndex cur = currentIndex();
        int row = cur.row(), col = cur.column() + 1;
        // Past the last column the move wraps to the next row: with four columns, leaving row 0,
        // column 3 gives column 4, which becomes row 1, column 0. After the last cell the new row
        // is out of range, so the current cell stays, yet the key still counts as handled.
        if (col >= model()->columnCount()) {
            col = 0;
            ++row;
        }
        if (row < model()->rowCount())
            setCurrentIndex(model()->index(row, col));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

F23RowsDelegate::F23RowsDelegate(MemTableModel *model, QObject *parent) : GridDelegate(parent), m_model(model) {}

QWidget *F23RowsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const int f = m_model->fieldOf(index.column());
    // A column that stands for no field gets the standard Qt editor, since there is no field type
    // or size to go by.
    if (f < 0)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const MemField &field = m_model->table()->field(f);
    if (field.type == FieldType::Currency) {
        auto *e = new CurrencyEdit(parent);
        // The editor is named after its field, for example "importoEditor".
        e->setObjectName(field.name + QStringLiteral("Editor"));
        // The lower bound of 0 keeps negative amounts out.
        e->setRange(0, kMaxPrintableAmount); // the total is printed in words too
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    }
    auto *e = new QLineEdit(parent);
    e->setObjectName(field.name + QStringLiteral("Editor"));
    e->setFrame(false);
    // The limit comes from the table definition: 5 characters for codice, 50 for desc, 20 for
    // dest.
    LimitTextLength(e, field.size);
    if (field.name == QLatin1String("codice"))
        MakeUpperCase(e);
    // The field itself is 20 characters wide, so the length limit alone would let through a code
    // too long for the print. The check is therefore given the number of boxes instead of the
    // field size.
    if (field.name == QLatin1String("dest")) // the form has five boxes for it
        SetEntryCheck(e, [](const QString &text) {
            return CodeEntryError(text, kF23DestinationCells, false, QStringLiteral("Il codice destinatario"));
        });
    return e;
}

QSize F23RowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = GridDelegate::sizeHint(option, index);
    // A column without a stored minimum yields 0 here and so keeps the width the base class worked
    // out.
    size.setWidth(std::max(size.width(), m_minimumWidths.value(index.column())));
    return size;
}

// Only records the width; it takes effect the next time the view asks for a size hint.
void F23RowsDelegate::setMinimumColumnWidth(int column, int width) { m_minimumWidths.insert(column, width); }

bool F23RowsDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Enter commits and goes on to the next cell, as in the other grids of the forms.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        if (auto *editor = qobject_cast<QWidget *>(object)) {
            if (RefusesEntry(editor))
                return true; // the editor stays, with the text and what is wrong with it
            // Commit comes first so that the text is in the model before the editor goes.
            // EditNextItem makes the view open an editor in the next cell, so a row can be typed
            // without the mouse. Returning true keeps the base class from handling the same Enter
            // again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return GridDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------------------

F23GenericoPage::F23GenericoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F23GenericoPage"));
    // The tables must exist before the sections are built: buildBoxes copies the rows of taba and
    // tabB into its combos, and buildRows sets columns on dsf23 and hangs the grid on it. The
    // amount table is still closed at this point and gets its rows when the page is first shown.
    taba = CreateF23TabA(this);
    tabB = CreateF23TabB(this);
    dxf23 = CreateF23Rows(this);
    dsf23 = new MemTableModel(dxf23, this);
    dsf23->setObjectName(QStringLiteral("dsf23"));

    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->addWidget(buildPayment());
    bl->addWidget(buildSubject(4));
    bl->addWidget(buildSubject(5));
    bl->addWidget(buildBoxes());
    bl->addWidget(buildRows());
    bl->addStretch(1);
    dxNavBar2 = named(new QScrollArea(this), "dxNavBar2");
    // Lets the body grow with the window instead of staying at its own size hint.
    dxNavBar2->setWidgetResizable(true);
    dxNavBar2->setFrameShape(QFrame::NoFrame);
    // sideways too on a window narrower than the sections: their right-hand fields stay in reach
    dxNavBar2->setWidget(body);

    acF23Gen = named(new QAction(QStringLiteral("Stampa F23"), this), "acF23Gen");
    connect(acF23Gen, &QAction::triggered, this, [this] { Reported([this] { acF23GenExecute(); }); });
    cxButton71 = actionButton(this, "cxButton71", acF23Gen);
    QFont bold = cxButton71->font();
    bold.setBold(true);
    cxButton71->setFont(bold);

    auto *l = new QVBoxLayout(this);
    l->addWidget(dxNavBar2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cxButton71);
    l->addLayout(bottom);

    // No kind is chosen at the start: the sections show the company rows.
    cxf23gtiposog4->setItemIndex(-1);
    cxF23gTipoSog5->setItemIndex(-1);
    // Called outright, so the rows shown fit the kind whether or not setting the index signalled a
    // change. Both need subject4 and subject5, which buildSubject has set by now.
    ApplyF23GenSubject4Kind();
    ApplyF23GenSubject5Kind();
}

F23GenericoPage::~F23GenericoPage() = default;

// The box has no parent yet; it gets one when the constructor adds it to the body's layout.
QGroupBox *F23GenericoPage::group(const char *name, const QString &caption)
{
    return named(new QGroupBox(caption), name);
}

QWidget *F23GenericoPage::buildPayment()
{
    dxNavBar2Group4 = group("dxNavBar2Group4", QStringLiteral("Dati del pagamento (concessionario o banca)"));
    QGroupBox *g = dxNavBar2Group4;
    QWidget *inner = innerPanel(g);
    cxf23gconcessionario = textEdit(inner, "cxf23gconcessionario", 40);
    // a bank and a branch that fit the F24 fit here too: the document's cells wrap them
    cxf23gdelega = textEdit(inner, "cxf23gdelega", kF24DelegaSize);
    cxf23riferimento = textEdit(inner, "cxf23riferimento", 20);
    cxf23gAgenzia = textEdit(inner, "cxf23gAgenzia", kF24AgenziaSize);
    cxf23gprov = textEdit(inner, "cxf23gprov", 2, true);
    cxf23gprov->setMaximumWidth(60);
    SetEntryCheck(cxf23gprov, [](const QString &text) { return ProvinceEntryError(text, ProvinceField::Italian); });
    auto *account = named(new QGroupBox(QStringLiteral("Autorizzo addebito sul conto corrente bancario"), inner),
                          "cxGroupBoxConto");
    cxf23gcc = textEdit(account, "cxf23gcc", 12, true);
    cxf23gabi = textEdit(account, "cxf23gabi", 5);
    cxf23gcab = textEdit(account, "cxf23gcab", 5);
    cxf23gabi->setMaximumWidth(80);
    cxf23gcab->setMaximumWidth(80);
    formwidgets::checkBankCodes(cxf23gabi, cxf23gcab);
    cxf23gcc->setMaximumWidth(160);
    // The names go in the order load action, save action, load button, save button, as the
    // assignments below take them up. The same pattern returns in the subject sections and in
    // boxes 6 to 10.
    const LoadSaveButtons conto = CreateLoadSaveButtons(
        this, account,
        {QStringLiteral("acF23gLoadConto"), QStringLiteral("acF23gSaveConto"), QStringLiteral("cxButton76"),
         QStringLiteral("cxButton77")},
        [this] { acF23gLoadContoExecute(); }, [this] { acF23gSaveContoExecute(); });
    acF23gLoadConto = conto.load;
    acF23gSaveConto = conto.save;
    cxButton76 = conto.loadButton;
    cxButton77 = conto.saveButton;
    auto *al = new QHBoxLayout(account);
    al->addWidget(captioned(QStringLiteral("n."), cxf23gcc));
    al->addWidget(captioned(QStringLiteral("cod. ABI"), cxf23gabi));
    al->addWidget(captioned(QStringLiteral("CAB"), cxf23gcab));
    al->addStretch(1);
    al->addWidget(cxButton76, 0, Qt::AlignBottom);
    al->addWidget(cxButton77, 0, Qt::AlignBottom);

    auto *grid = new QGridLayout(inner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(captioned(QStringLiteral("1. VERSAMENTO DIRETTO AL CONCESSIONARIO DI"), cxf23gconcessionario), 0,
                    0);
    grid->addWidget(captioned(QStringLiteral("2. DELEGA IRREVOCABILE A"), cxf23gdelega), 0, 1);
    grid->addWidget(captioned(QStringLiteral("3. NUMERO DI RIFERIMENTO"), cxf23riferimento), 0, 2);
    grid->addWidget(captioned(QStringLiteral("AGENZIA / UFFICIO"), cxf23gAgenzia), 1, 0);
    grid->addWidget(captioned(QStringLiteral("PROV"), cxf23gprov), 1, 1, Qt::AlignLeft);
    // The account box takes the whole third row, across all three columns.
    grid->addWidget(account, 2, 0, 1, 3);
    return g;
}

// Builds section 4 or section 5 from one body, so a change here affects both. Any number other
// than 4 would fill the members of section 5, while the object names would carry the number
// passed.
QWidget *F23GenericoPage::buildSubject(int number)
{
    const bool four = number == 4;
    QGroupBox *g =
        group(four ? "dxNavBar2Group1" : "dxNavBar2Group2",
              four ? QStringLiteral("Dati Anagrafici - Sezione 4") : QStringLiteral("Dati Anagrafici - Sezione 5"));
    QWidget *inner = innerPanel(g);
    RadioGroup *kind =
        CreateKindGroup(four ? QStringLiteral("cxf23gtiposog4") : QStringLiteral("cxF23gTipoSog5"), inner, true);
    auto *grid = named(new VerticalGrid(inner), four ? "cxVerticalGrid4" : "cxVerticalGrid5");
    grid->setHeaderWidth(180);
    // Leaves room for eight rows, one for each field named below, with 12 pixels added to the text
    // height: a font 16 pixels high gives 8 * 28 = 224.
    grid->setMinimumHeight(8 * (grid->fontMetrics().height() + 12));
    const QString n = QString::number(number);
    // The section number ends each row's name, so the first one is "cxf23gnome4" or "cxf23gnome5".
    // The grid object ties the kind choice and the rows together, and the page's load, save and
    // print code works through it.
    SubjectGrid *s = SubjectGrid::f23(number, kind, grid,
                                      {QStringLiteral("cxf23gnome") + n, QStringLiteral("cxf23gcognome") + n,
                                       QStringLiteral("cxf23gsesso") + n, QStringLiteral("cxf23gnatoil") + n,
                                       QStringLiteral("cxf23gstaton") + n, QStringLiteral("cxf23gcomunen") + n,
                                       QStringLiteral("cxf23gprovn") + n, QStringLiteral("cxf23gcf") + n});
    // Enter only moves to the next row here (the grid's own keys).
    WireF23SubjectRows(s);
    // The handlers are picked once as member pointers and copied into the lambdas, which call them
    // on this page later. Capturing them by value matters because these locals are gone by then.
    const auto onLoad = four ? &F23GenericoPage::acF23gLoadSog4Execute : &F23GenericoPage::acF23gLoadSog5Execute;
    const auto onSave = four ? &F23GenericoPage::acF23gSaveSog4Execute : &F23GenericoPage::acF23gSaveSog5Execute;
    const LoadSaveButtons b = CreateLoadSaveButtons(
        this, inner,
        {QStringLiteral("acF23gLoadSog") + n, QStringLiteral("acF23gSaveSog") + n,
         four ? QStringLiteral("cxButton67") : QStringLiteral("cxButton69"),
         four ? QStringLiteral("cxButton68") : QStringLiteral("cxButton70")},
        [this, onLoad] { (this->*onLoad)(); }, [this, onSave] { (this->*onSave)(); });
    (four ? cxf23gtiposog4 : cxF23gTipoSog5) = kind;
    (four ? cxVerticalGrid4 : cxVerticalGrid5) = grid;
    (four ? subject4 : subject5) = s;
    (four ? acF23gLoadSog4 : acF23gLoadSog5) = b.load;
    (four ? acF23gSaveSog4 : acF23gSaveSog5) = b.save;
    (four ? cxButton67 : cxButton69) = b.loadButton;
    (four ? cxButton68 : cxButton70) = b.saveButton;
    // Connected only after the members above are set, since the slots reach the section through
    // subject4 or subject5.
    connect(kind, &RadioGroup::itemIndexChanged, this,
            four ? &F23GenericoPage::ApplyF23GenSubject4Kind : &F23GenericoPage::ApplyF23GenSubject5Kind);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b.loadButton);
    buttons->addWidget(b.saveButton);
    buttons->addStretch(1);
    QVBoxLayout *il = flushColumn(inner);
    il->addWidget(kind);
    il->addWidget(grid);
    il->addLayout(buttons);
    return g;
}

QWidget *F23GenericoPage::buildBoxes()
{
    dxNavBar2Group3 = group("dxNavBar2Group3", QStringLiteral("Dati del versamento (campi dal 8 al 10)"));
    QGroupBox *g = dxNavBar2Group3;
    QWidget *inner = innerPanel(g);
    cxF23g6 = named(new OfficeLookupCombo(inner), "cxF23g6");
    // The combo's width follows the 30 characters set below and not its longest entry, so a long
    // office name cannot widen the whole page.
    cxF23g6->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cxF23g6->setMinimumContentsLength(30);
    // The combo gets a function instead of a table, so the page can be built before the data is
    // open. The answer is null while dma is missing or closed, and is worked out anew at each
    // call.
    cxF23g6->setSource([]() -> SqlTable * { return dma && dma->isOpen() ? dma->tblCodeUffici : nullptr; });
    Button2 = named(new QPushButton(QStringLiteral("Modifica codice dell'ufficio"), inner), "Button2");
    // The page does not open the office list itself: the combo runs the callback, which emits
    // officeListRequested for whoever is connected to it.
    connect(Button2, &QPushButton::clicked, this,
            [this] { cxF23g6->editListAndChooseAdded([this] { emit officeListRequested(); }); });
    cxF23g8 = named(new KeyCombo(itemsOf(*taba), inner), "cxF23g8");
    cxF23g9 = named(new KeyCombo(itemsOf(*tabB), inner), "cxF23g9");
    // Both start on the blank id, the last row of each table, which is also the default in
    // F23PaymentData. The loader's key check accepts it too.
    cxF23g8->setValue(QStringLiteral(" "));
    cxF23g9->setValue(QStringLiteral(" "));
    cxF23gAnno = textEdit(inner, "cxF23gAnno", 4, true);
    SetEntryCheck(cxF23gAnno, [](const QString &text) { return YearEntryError(text); });
    cxF23gNumero = textEdit(inner, "cxF23gNumero", 20, true);
    cxF23gAnno->setMaximumWidth(80);
    const LoadSaveButtons dv = CreateLoadSaveButtons(
        this, inner,
        {QStringLiteral("acF23gLoadDv"), QStringLiteral("acF23gSaveDv"), QStringLiteral("cxButton74"),
         QStringLiteral("cxButton75")},
        [this] { acF23gLoadDvExecute(); }, [this] { acF23gSaveDvExecute(); });
    acF23gLoadDv = dv.load;
    acF23gSaveDv = dv.save;
    cxButton74 = dv.loadButton;
    cxButton75 = dv.saveButton;

    auto *office = new QHBoxLayout;
    office->addWidget(captioned(QStringLiteral("6. UFFICIO O ENTE"), cxF23g6), 1);
    office->addWidget(Button2, 0, Qt::AlignBottom);
    auto *estremi =
        named(new QGroupBox(QStringLiteral("10. ESTREMI DELL'ATTO O DEL DOCUMENTO"), inner), "cxGroupBoxEstremiAtto");
    auto *el = new QHBoxLayout(estremi);
    el->addWidget(captioned(QStringLiteral("Anno"), cxF23gAnno));
    el->addWidget(captioned(QStringLiteral("Numero"), cxF23gNumero), 1);
    auto *boxes = new QHBoxLayout;
    // Box 9 gets twice the spare width of box 8, as its descriptions are longer.
    boxes->addWidget(captioned(QStringLiteral("8. CONTENZIOSO"), cxF23g8), 1);
    boxes->addWidget(captioned(QStringLiteral("9. CAUSALE"), cxF23g9), 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxButton74);
    buttons->addWidget(cxButton75);
    QVBoxLayout *il = flushColumn(inner);
    il->addLayout(office);
    il->addLayout(boxes);
    il->addWidget(estremi);
    il->addLayout(buttons);
    return g;
}

QWidget *F23GenericoPage::buildRows()
{
    dxNavBar2Group5 = group("dxNavBar2Group5", QStringLiteral("Dati del versamento (importi - campi dal 11 al 14)"));
    QGroupBox *g = dxNavBar2Group5;
    QWidget *inner = innerPanel(g);
    QList<MemColumn> cols{column("codice", QStringLiteral("11. Codice Tributo"), 140),
                          column("desc", QStringLiteral("12. Descrizione"), 360),
                          column("importo", QStringLiteral("13. Importo"), 140),
                          column("dest", QStringLiteral("14. Codice Destinatario"), 170)};
    // Index 2 is the importo column, so this must follow if the columns above are reordered. It
    // changes the local list and therefore has to come before setColumns.
    formwidgets::sumInEuro(cols[2]);
    dsf23->setColumns(cols);
    cxGrid2 = named(new F23RowsView(inner), "cxGrid2");
    cxGrid2->setModel(dsf23);
    FitColumnsToContents(cxGrid2); // every column in view: the grid never scrolls sideways to an editor
    // Typing, the edit key, a double click or a click on a selected cell opens an editor. Moving
    // to a cell does not, so Enter and the arrow keys can pass through the grid without starting
    // an edit.
    cxGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto *delegate = new F23RowsDelegate(dsf23, cxGrid2);
    cxGrid2->setItemDelegate(delegate);
    cxGrid2->verticalHeader()->setDefaultSectionSize(cxGrid2->fontMetrics().height() + 10);
    // The header, seven rows and 4 spare pixels: with rows 26 pixels high that is the header plus
    // 186. All the rows of the form then show without scrolling.
    cxGrid2->setMinimumHeight(cxGrid2->horizontalHeader()->sizeHint().height() +
                              kF23RowCount * cxGrid2->verticalHeader()->defaultSectionSize() + 4);
    RefuseSeparatorInEditors(cxGrid2); // ';' cannot travel in the "*.f23imp" file
    dsf23->followCurrent(cxGrid2);
    cxGrid2Footer = named(new GridFooter(cxGrid2, inner), "cxGrid2Footer");
    // The amounts' column keeps room for the largest total of seven rows, with the footer's
    // margins: the total reads whole however the columns are fitted again.
    const QString widestTotal = FormatEuro(Currency::fromDouble(kF23RowCount * kMaxPrintableAmount));
    // The width is measured in the footer's font, because the footer is where the total is drawn.
    // The delegate applies it through sizeHint, so it also holds when the column's own amounts are
    // short.
    delegate->setMinimumColumnWidth(dsf23->columnOf(QStringLiteral("importo")),
                                    cxGrid2Footer->fontMetrics().horizontalAdvance(widestTotal) + 10);

    acF23gSaveImps = named(new QAction(QStringLiteral("Salva"), this), "acF23gSaveImps");
    acF23gLoadImps = named(new QAction(QStringLiteral("Carica"), this), "acF23gLoadImps");
    connect(acF23gSaveImps, &QAction::triggered, this, [this] { Reported([this] { acF23gSaveImpsExecute(); }); });
    connect(acF23gLoadImps, &QAction::triggered, this, [this] { Reported([this] { acF23gLoadImpsExecute(); }); });
    cxButton72 = actionButton(inner, "cxButton72", acF23gSaveImps);
    cxButton73 = actionButton(inner, "cxButton73", acF23gLoadImps);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxButton73);
    buttons->addWidget(cxButton72);
    QVBoxLayout *il = flushColumn(inner);
    // No spacing, so the footer joins the grid as if it were its last line; the gap before the
    // buttons is added by hand below.
    il->setSpacing(0);
    il->addWidget(cxGrid2);
    il->addWidget(cxGrid2Footer);
    il->addSpacing(6);
    il->addLayout(buttons);
    return g;
}

// Returns a reference to the pointer itself, so a caller can replace the subject as well as read
// it. Ownership stays with the section's grid object.
std::unique_ptr<TSoggetto> &F23GenericoPage::F23GenSoggetto4() { return subject4->subject; }
std::unique_ptr<TSoggetto> &F23GenericoPage::F23GenSoggetto5() { return subject5->subject; }

// The leading :: picks the function of the files unit; without it the name would find this member,
// which takes no argument.
void F23GenericoPage::SeedF23Rows() { ::SeedF23Rows(*dxf23); }

void F23GenericoPage::showEvent(QShowEvent *event)
{
    // Runs at every show and does nothing once there are rows, so entered amounts survive hiding
    // the page.
    SeedF23Rows();
    // Repeated at each show because the data may have been opened after the page was built.
    bindOffices();
    QWidget::showEvent(event);
}

void F23GenericoPage::bindOffices()
{
    // With the data closed the combo is left as it is, and a later show or load of payment data
    // tries again.
    if (dma && dma->isOpen())
        cxF23g6->bind(dma->tblCodeUffici);
}

void F23GenericoPage::ApplyF23GenSubject4Kind() { ApplyF23SubjectKind(subject4); }
void F23GenericoPage::ApplyF23GenSubject5Kind() { ApplyF23SubjectKind(subject5); }

// Brings everything still being typed into the tables and subject grids. Code that reads them,
// such as printing or saving the amounts, has to call this first, or the last entry would be
// missing.
void F23GenericoPage::postEdits()
{
    // A number editor that has the focus may hold text it has not yet turned into its value, so it
    // is committed before the grids.
    if (QWidget *f = focusWidget())
        if (auto *n = qobject_cast<NumberEdit *>(f))
            n->commit();
    cxGrid2->postEditValue();
    // Comes after the grid's editor has been committed, since that commit may be what put the
    // record into editing.
    if (dxf23->isEditing())
        dxf23->post();
    cxVerticalGrid4->postEditValue();
    cxVerticalGrid5->postEditValue();
}

// Only reads the editors and commits nothing, so the caller runs postEdits beforehand. The amount
// rows are not part of the answers; printing passes dxf23 alongside them.
F23GenericoAnswers F23GenericoPage::Answers() const
{
    F23GenericoAnswers a;
    a.concessionario = cxf23gconcessionario->text();
    a.delega = cxf23gdelega->text();
    a.riferimento = cxf23riferimento->text();
    a.agenzia = cxf23gAgenzia->text();
    a.agProv = cxf23gprov->text();
    a.abi = cxf23gabi->text();
    a.cab = cxf23gcab->text();
    a.cc = cxf23gcc->text();
    // The office this page chose, by its key, wherever the shared table stands now.
    SqlTable *offices = cxF23g6->offices() ? cxF23g6->offices() : (dma && dma->isOpen() ? dma->tblCodeUffici : nullptr);
    // The table bound to the combo comes first and the shared one stands in for it. With neither
    // there is no code to look up, and the empty code goes on to the question asked before
    // printing.
    a.officeCode = offices ? OfficeCodeOrBlank(*offices, cxF23g6->value()) : QString();
    a.contenzioso = cxF23g8->value();
    a.causale = cxF23g9->value();
    a.year = cxF23gAnno->text();
    a.number = cxF23gNumero->text();
    a.subject4 = F23SubjectValuesOf(subject4);
    a.subject5 = F23SubjectValuesOf(subject5);
    return a;
}

void F23GenericoPage::acF23GenExecute()
{
    // The order matters: postEdits leaves a refused entry open in its editor, and the next test
    // then finds it and stops the print.
    postEdits();
    if (StopAtRefusedEntry(this))
        return;
    // The table is still closed if the page was never shown, as only showEvent seeds it; it is
    // then opened without rows.
    if (!dxf23->isActive())
        dxf23->open();
    const F23GenericoAnswers answers = Answers();
    // When printing without an office is declined, the focus goes to the office combo and F23Data
    // keeps its earlier contents.
    if (!MayPrintF23WithoutOffice(answers.officeCode)) {
        cxF23g6->setFocus();
        return;
    }
    // F23Data is filled before the call because PrintF23AndReport takes no arguments.
    F23Data = F23DataFromGenerico(answers, *dxf23);
    PrintF23AndReport();
}

void F23GenericoPage::acF23gLoadSog4Execute() { subject4->load(cxButton67); }
void F23GenericoPage::acF23gLoadSog5Execute() { subject5->load(cxButton69); }
void F23GenericoPage::acF23gSaveSog4Execute() { subject4->save(); }
void F23GenericoPage::acF23gSaveSog5Execute() { subject5->save(); }

// The callers take an empty result as a cancelled dialog and end without a message. The extension
// is given without its dot.
QString F23GenericoPage::askSave(const QString &ext, const QString &filter)
{
    return dialogService().getSaveFileName(window(), QString(), F23Dir(), QtFileFilter(filter), ext);
}

QString F23GenericoPage::askOpen(const QString &filter)
{
    return dialogService().getOpenFileName(window(), QString(), F23Dir(), QtFileFilter(filter));
}

void F23GenericoPage::acF23gSaveImpsExecute()
{
    // Done before the dialog opens, so the file gets the amounts as they stand on the screen,
    // including the cell being typed in.
    postEdits();
    const QString file = askSave(QStringLiteral("f23imp"), QString::fromLatin1(kImpsFilter));
    if (file.isEmpty())
        return;
    if (!failed(SaveF23RowsFile(*dxf23, file)))
        ShowNotice(QStringLiteral("Gli importi sono stati salvati"));
}

void F23GenericoPage::acF23gLoadImpsExecute()
{
    const QString file = askOpen(QString::fromLatin1(kImpsFilter));
    if (file.isEmpty())
        return;
    // Comes after the dialog, so cancelling leaves an open cell editor alone. Before the rows are
    // replaced the editor has to be committed, or its text could end up in a row from the file.
    cxGrid2->postEditValue();
    // The result is not needed: an error has been shown already, and after a good load there is
    // nothing further to set.
    failed(LoadF23RowsFile(*dxf23, file));
}

void F23GenericoPage::acF23gSaveContoExecute()
{
    // Asked before the file dialog, so that someone who declines is not made to choose a name
    // first.
    if (!ConfirmSavingRefusedEntry({cxf23gcc, cxf23gabi, cxf23gcab}, QStringLiteral("i dati di conto")))
        return;
    const QString file = askSave(QStringLiteral("conto"), QString::fromLatin1(kContoFilter));
    if (file.isEmpty())
        return;
    // The braces fill F23Account by position, so the order must be that of its fields: abi, cab,
    // cc. It differs from the order in the check above.
    if (!failed(SaveF23Account(file, {cxf23gabi->text(), cxf23gcab->text(), cxf23gcc->text()})))
        ShowNotice(QStringLiteral("I dati di conto sono stati salvati"));
}

void F23GenericoPage::acF23gLoadContoExecute()
{
    const QString file = askOpen(QString::fromLatin1(kContoFilter));
    if (file.isEmpty())
        return;
    // Starts from the present texts, so a value the file lacks is written back unchanged: a file
    // with only the section cxf23gabi replaces the ABI code and leaves the CAB and the account
    // number.
    F23Account a{cxf23gabi->text(), cxf23gcab->text(), cxf23gcc->text()};
    if (failed(LoadF23Account(file, a)))
        return;
    // The editors take no more than their cells.
    cxf23gabi->setText(a.abi);
    cxf23gcab->setText(a.cab);
    cxf23gcc->setText(a.cc);
}

void F23GenericoPage::acF23gSaveDvExecute()
{
    if (!ConfirmSavingRefusedEntry({cxF23gAnno, cxF23gNumero}, QStringLiteral("i dati di versamento")))
        return;
    const QString file = askSave(QStringLiteral("f23dv"), QString::fromLatin1(kDvFilter));
    if (file.isEmpty())
        return;
    F23PaymentData d = paymentData(*this);
    // An empty key is stored as the blank row's id, so the file names a real entry of each list.
    if (d.contenzioso.isEmpty())
        d.contenzioso = QStringLiteral(" ");
    if (d.causale.isEmpty())
        d.causale = QStringLiteral(" ");
    if (!failed(SaveF23PaymentData(file, d)))
        ShowNotice(QStringLiteral("I dati di versamento sono stati salvati"));
}

void F23GenericoPage::acF23gLoadDvExecute()
{
    const QString file = askOpen(QString::fromLatin1(kDvFilter));
    if (file.isEmpty())
        return;
    // Starts from what the page shows, so boxes the file does not mention keep their contents.
    F23PaymentData d = paymentData(*this);
    // The same two tables filled the combos of boxes 8 and 9, so a key that passes the check is
    // also one their lists offer.
    if (failed(LoadF23PaymentData(file, d, *taba, *tabB)))
        return;
    // Binds the list first, so that the combo has offices to match the key against when the value
    // is set. A null office means that none is chosen.
    bindOffices();
    cxF23g6->setValue(d.office);
    cxF23g8->setValue(d.contenzioso);
    cxF23g9->setValue(d.causale);
    cxF23gAnno->setText(d.year);
    cxF23gNumero->setText(d.number);
}
