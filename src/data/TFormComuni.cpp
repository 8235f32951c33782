#include "data/TFormComuni.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/Variants.h"
#include "core/WaitPopup.h"
#include "core/WindowGeometry.h"
#include "data/DatabaseError.h"
#include "data/GridColumn.h"
#include "data/ListWindowParts.h"
#include "data/ReferenceGridModel.h"
#include "data/ReferenceGridNavigator.h"
#include "data/ReferenceGridView.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFormComuni *FormComuni = nullptr;

namespace {
QList<ReferenceColumn> ComuniColumns()
{
    return {
        // Names are kept in upper case, as the codice fiscale computation searches them.
        {QStringLiteral("cxGrid1DBBandedTableView1comune"),
         QStringLiteral("comune"),
         QStringLiteral("Comune"),
         true,
         {},
         280},
        {QStringLiteral("cxGrid1DBBandedTableView1prov"), QStringLiteral("prov"), QStringLiteral("Prov"), true, {}, 50},
        {QStringLiteral("cxGrid1DBBandedTableView1cap"), QStringLiteral("cap"), QStringLiteral("CAP"), false,
         QStringLiteral("99999"), 70},
        {QStringLiteral("cxGrid1DBBandedTableView1cf"),
         QStringLiteral("cf"),
         QStringLiteral("Codice comune catastale"),
         true,
         {},
         170},
    };
}
} // namespace

TFormComuni::TFormComuni(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormComuni"));
    setWindowTitle(QStringLiteral("Comuni"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(720, 560);

    QBoxLayout *groups = nullptr;
    dxRibbon1 = NewRibbon(this, QStringLiteral("Operazioni"), &groups);
    QGroupBox *cerca = NewRibbonGroup(groups, QStringLiteral("Cerca"));
    cxBarEditItem1 = NewSearchBox(cerca, "cxBarEditItem1", QString());
    QGroupBox *altro = NewRibbonGroup(groups, QStringLiteral("Altro"));
    dxBarLargeButton2 =
        NewLargeButton(altro, "dxBarLargeButton2", QStringLiteral("Stampa l'elenco"), QStringLiteral("print"));

    m_model = new ReferenceGridModel(dma->tblcomuni, ComuniColumns(), true, this);
    m_model->setRecordFilter([this](int row) { return cxGrid1DBBandedTableView1DataControllerFilterRecord(row); });
    m_model->sort(0, Qt::AscendingOrder);

    cxGrid1 = new QWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *g = new QVBoxLayout(cxGrid1);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    cxGrid1DBBandedTableView1Band1 = new QLabel(QStringLiteral("Anagrafica"), cxGrid1);
    cxGrid1DBBandedTableView1Band1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1Band1"));
    cxGrid1DBBandedTableView1Band1->setAlignment(Qt::AlignCenter);
    cxGrid1DBBandedTableView1Band1->setStyleSheet(
        QStringLiteral("QLabel { background: #e4eaf2; border: 1px solid #b8c4d4; padding: 3px; font-weight: bold; }"));
    cxGrid1DBBandedTableView1 = new ReferenceGridView(m_model, cxGrid1);
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1DBBandedTableView1->setBandHeader(cxGrid1DBBandedTableView1Band1);
    cxGrid1DBBandedTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1DBBandedTableView1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    cxGrid1DBBandedTableView1->setAlwaysShowEditor(true);
    cxGrid1DBBandedTableView1->setNewItemHint(
        QStringLiteral("Fare doppio click qui per aggiungere un comune. Spostarsi trai campi con l'INVIO."));
    cxGrid1DBBandedTableView1->setEmptyText(QStringLiteral("<nessun comune trovato>"));
    cxGrid1DBBandedTableView1comune =
        cxGrid1DBBandedTableView1->gridColumn(QStringLiteral("cxGrid1DBBandedTableView1comune"));
    cxGrid1DBBandedTableView1prov =
        cxGrid1DBBandedTableView1->gridColumn(QStringLiteral("cxGrid1DBBandedTableView1prov"));
    cxGrid1DBBandedTableView1cap =
        cxGrid1DBBandedTableView1->gridColumn(QStringLiteral("cxGrid1DBBandedTableView1cap"));
    cxGrid1DBBandedTableView1cf = cxGrid1DBBandedTableView1->gridColumn(QStringLiteral("cxGrid1DBBandedTableView1cf"));
    cxGrid1DBBandedTableView1Navigator = new ReferenceGridNavigator(
        cxGrid1DBBandedTableView1, ReferenceGridNavigator::Delete | ReferenceGridNavigator::Post, cxGrid1);
    g->addWidget(cxGrid1DBBandedTableView1Band1);
    g->addWidget(cxGrid1DBBandedTableView1, 1);
    g->addWidget(cxGrid1DBBandedTableView1Navigator);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(750);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFormComuni::Timer1Timer);
    connect(cxBarEditItem1, &QLineEdit::textChanged, this, &TFormComuni::cxBarEditItem1PropertiesChange);
    connect(cxBarEditItem1, &QLineEdit::returnPressed, this, &TFormComuni::Timer1Timer);
    connect(dxBarLargeButton2, &QToolButton::clicked, this, &TFormComuni::dxBarLargeButton2Click);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(dxRibbon1);
    v->addWidget(cxGrid1, 1);

    FormCreate();
}

TFormComuni::~TFormComuni()
{
    if (FormComuni == this)
        FormComuni = nullptr;
}

PropertyStore TFormComuni::cxPropertiesStore1()
{
    QList<PropertyStore::Entry> entries = {{QStringLiteral("FormComuni"), QStringLiteral("Height")},
                                           {QStringLiteral("FormComuni"), QStringLiteral("Width")},
                                           {QStringLiteral("FormComuni"), QStringLiteral("WindowState")},
                                           {QStringLiteral("cxGrid1DBBandedTableView1"), QStringLiteral("Bands")}};
    for (const ReferenceColumn &c : ComuniColumns()) {
        entries.append({c.name, QStringLiteral("Visible")});
        entries.append({c.name, QStringLiteral("Width")});
    }
    return PropertyStore(QStringLiteral("\\ORVEL\\PLUVEX\\Comuni"), entries);
}

int TFormComuni::storedHeight() const { return StoredWindowHeight(this); }
int TFormComuni::storedWidth() const { return StoredWindowWidth(this); }
int TFormComuni::storedWindowState() const { return StoredWindowState(this); }
void TFormComuni::setStoredHeight(int h) { RestoreWindowHeight(this, h); }
void TFormComuni::setStoredWidth(int w) { RestoreWindowWidth(this, w); }
void TFormComuni::setStoredWindowState(int s) { RestoreWindowState(this, s); }

void TFormComuni::FormCreate() { cxPropertiesStore1().restore(this); }

void TFormComuni::FormShow()
{
    // Loading the municipalities is the slow part of opening the list.
    ShowWait(QStringLiteral("Caricamento"));
    try {
        if (!dma->tblcomuni->isActive())
            dma->tblcomuni->open();
    } catch (const DatabaseError &e) {
        HideWait();
        ShowErrorMessage(e.message());
        // Nothing to list: the window goes away again.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    HideWait();
    cxGrid1DBBandedTableView1->setFocus();
}

void TFormComuni::FormActivate() { HideWait(); }

bool TFormComuni::FormClose()
{
    Timer1->stop();
    cxPropertiesStore1().store(this);
    cxGrid1DBBandedTableView1->commitOpenEditor(); // what is being typed is part of the change
    return m_model->submitPending();
}

void TFormComuni::done(int result)
{
    if (!m_closed) {
        // A change the database refused keeps the window open on it.
        if (!FormClose())
            return;
        m_closed = true;
    }
    QDialog::done(result);
}

void TFormComuni::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormComuni::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormComuni::cxBarEditItem1PropertiesChange()
{
    // The filter runs once typing pauses.
    Timer1->stop();
    Timer1->start();
}

void TFormComuni::Timer1Timer()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_search = ListSearch(cxBarEditItem1->text());
    m_model->refilter();
    QApplication::restoreOverrideCursor();
}

bool TFormComuni::cxGrid1DBBandedTableView1DataControllerFilterRecord(int tableRow) const
{
    return m_search.isEmpty() ||
           m_search.matches(VarToStrSafe(dma->tblcomuni->value(tableRow, QStringLiteral("comune"))));
}

void TFormComuni::dxBarLargeButton2Click()
{
    PreviewReferenceList(cxGrid1DBBandedTableView1, windowTitle(), QPageSize::A4, this);
}

void ShowFormComuni(QWidget *owner)
{
    FormComuni = new TFormComuni(owner);
    FormComuni->setAttribute(Qt::WA_DeleteOnClose);
    FormComuni->exec();
}
