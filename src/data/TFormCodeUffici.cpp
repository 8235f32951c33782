#include "data/TFormCodeUffici.h"
#include "core/Messages.h"
#include "core/Variants.h"
#include "data/DatabaseError.h"
#include "data/ListWindowParts.h"
#include "data/ReferenceGridModel.h"
#include "data/ReferenceGridNavigator.h"
#include "data/ReferenceGridView.h"
#include "data/SqlTable.h"
#include "data/TFormNuovoUfficio.h"
#include "data/Tdma.h"
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFormCodeUffici *FormCodeUffici = nullptr;

namespace {
QList<ReferenceColumn> UfficiColumns()
{
    return {
        {QStringLiteral("cxGrid1DBTableView1code"), QStringLiteral("code"), QStringLiteral("Codice"), true, {}, 70},
        {QStringLiteral("cxGrid1DBTableView1descrizione"),
         QStringLiteral("descrizione"),
         QStringLiteral("Nome"),
         false,
         {},
         230},
        {QStringLiteral("cxGrid1DBTableView1indirizzo"),
         QStringLiteral("indirizzo"),
         QStringLiteral("Indirizzo"),
         false,
         {},
         200},
        {QStringLiteral("cxGrid1DBTableView1cap"), QStringLiteral("cap"), QStringLiteral("CAP"), false, {}, 60},
        {QStringLiteral("cxGrid1DBTableView1citta"), QStringLiteral("citta"), QStringLiteral("Comune"), false, {}, 150},
        {QStringLiteral("cxGrid1DBTableView1prov"), QStringLiteral("prov"), QStringLiteral("Prov"), false, {}, 45},
    };
}
} // namespace

TFormCodeUffici::TFormCodeUffici(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormCodeUffici"));
    setWindowTitle(QStringLiteral("Uffici dell'Agenzia delle Entrate"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(860, 520);
    execNuovoUfficio = [](TFormNuovoUfficio &d) { return d.exec(); };

    QBoxLayout *groups = nullptr;
    dxRibbon1 = NewRibbon(this, QStringLiteral("Operazioni"), &groups);
    QGroupBox *cerca = NewRibbonGroup(groups, QStringLiteral("Cerca"));
    cxBarEditItem1 =
        NewSearchBox(cerca, "cxBarEditItem1", QStringLiteral("Digitare il testo da cercare e premere INVIO"));
    dxBarLargeButton2 =
        NewLargeButton(cerca, "dxBarLargeButton2", QStringLiteral("Aggiungi ufficio"), QStringLiteral("add"));
    QGroupBox *stampa = NewRibbonGroup(groups, QStringLiteral("Stampa"));
    dxBarLargeButton1 =
        NewLargeButton(stampa, "dxBarLargeButton1", QStringLiteral("Stampa elenco"), QStringLiteral("print"));

    // The application menu beside the ribbon tab.
    dxRibbon1ApplicationMenu = new QToolButton(dxRibbon1);
    dxRibbon1ApplicationMenu->setObjectName(QStringLiteral("dxRibbon1ApplicationMenu"));
    dxRibbon1ApplicationMenu->setText(QStringLiteral("Menu"));
    dxRibbon1ApplicationMenu->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(dxRibbon1ApplicationMenu);
    dxBarLargeButton1Menu = menu->addAction(QStringLiteral("Stampa elenco"));
    dxBarLargeButton1Menu->setObjectName(QStringLiteral("dxBarLargeButton1Menu"));
    dxRibbon1ApplicationMenu->setMenu(menu);
    dxRibbon1->setCornerWidget(dxRibbon1ApplicationMenu, Qt::TopLeftCorner);

    m_model = new ReferenceGridModel(dma->tblCodeUffici, UfficiColumns(), false, this);
    m_model->setRecordFilter([this](int row) { return cxGrid1DBTableView1DataControllerFilterRecord(row); });
    m_model->sort(1, Qt::AscendingOrder);

    cxGrid1DBTableView1 = new ReferenceGridView(m_model, this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1Navigator = new ReferenceGridNavigator(
        cxGrid1DBTableView1,
        ReferenceGridNavigator::First | ReferenceGridNavigator::Prior | ReferenceGridNavigator::Next |
            ReferenceGridNavigator::Last | ReferenceGridNavigator::Delete | ReferenceGridNavigator::Post |
            ReferenceGridNavigator::Cancel,
        this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(750);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFormCodeUffici::Timer1Timer);
    connect(cxBarEditItem1, &QLineEdit::textChanged, this, &TFormCodeUffici::cxBarEditItem1PropertiesChange);
    connect(cxBarEditItem1, &QLineEdit::returnPressed, this, &TFormCodeUffici::Timer1Timer);
    connect(dxBarLargeButton1, &QToolButton::clicked, this, &TFormCodeUffici::dxBarLargeButton1Click);
    connect(dxBarLargeButton1Menu, &QAction::triggered, this, &TFormCodeUffici::dxBarLargeButton1Click);
    connect(dxBarLargeButton2, &QToolButton::clicked, this, &TFormCodeUffici::dxBarLargeButton2Click);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(dxRibbon1);
    v->addWidget(cxGrid1DBTableView1, 1);
    v->addWidget(cxGrid1DBTableView1Navigator);
}

TFormCodeUffici::~TFormCodeUffici()
{
    if (FormCodeUffici == this)
        FormCodeUffici = nullptr;
}

bool TFormCodeUffici::FormClose()
{
    Timer1->stop();
    // The shared table is never left in the middle of an edit.
    cxGrid1DBTableView1->commitOpenEditor(); // what is being typed is part of the change
    return m_model->submitPending();
}

void TFormCodeUffici::done(int result)
{
    if (!m_closed) {
        if (!FormClose())
            return;
        m_closed = true;
    }
    QDialog::done(result);
}

void TFormCodeUffici::cxBarEditItem1PropertiesChange()
{
    Timer1->stop();
    Timer1->start();
}

void TFormCodeUffici::Timer1Timer()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_search = ListSearch(cxBarEditItem1->text());
    m_model->refilter();
    QApplication::restoreOverrideCursor();
}

bool TFormCodeUffici::cxGrid1DBTableView1DataControllerFilterRecord(int tableRow) const
{
    if (m_search.isEmpty())
        return true;
    const SqlTable *t = dma->tblCodeUffici;
    return m_search.matches(VarToStrSafe(t->value(tableRow, QStringLiteral("descrizione")))) ||
           m_search.matches(VarToStrSafe(t->value(tableRow, QStringLiteral("code"))));
}

void TFormCodeUffici::dxBarLargeButton1Click()
{
    PreviewReferenceList(cxGrid1DBTableView1, windowTitle(), QPageSize::Letter, this);
}

void TFormCodeUffici::dxBarLargeButton2Click()
{
    SqlTable *t = dma->tblCodeUffici;
    // A cell being typed in belongs to its own row, never to the office about to be added.
    cxGrid1DBTableView1->commitOpenEditor();
    try {
        if (!t->isActive())
            t->open();
        t->append(); // writes a change pending on another row first
    } catch (const DatabaseError &e) {
        ShowErrorMessage(e.message());
        return;
    }
    cxGrid1DBTableView1->goToRow(m_model->gridRow(t->currentRow()));
    delete FormNuovoUfficio; // the one of an earlier addition
    FormNuovoUfficio = new TFormNuovoUfficio(this);
    for (;;) {
        const int result = execNuovoUfficio(*FormNuovoUfficio);
        if (t->state() != SqlTable::Insert)
            break;
        if (result != QDialog::Accepted) {
            t->cancel();
            break;
        }
        try {
            t->post();
            break;
        } catch (const DatabaseError &e) {
            // Refused (e.g. a code already there): the dialog comes back with what was typed.
            ShowErrorMessage(e.message());
        }
    }
    if (t->currentRow() >= 0)
        cxGrid1DBTableView1->goToRow(m_model->gridRow(t->currentRow()));
}

void ShowFormCodeUffici(QWidget *owner)
{
    FormCodeUffici = new TFormCodeUffici(owner);
    FormCodeUffici->setAttribute(Qt::WA_DeleteOnClose);
    FormCodeUffici->exec();
}
