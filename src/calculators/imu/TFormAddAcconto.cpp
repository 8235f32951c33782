#include "calculators/imu/TFormAddAcconto.h"
#include "calculators/ResultsGuard.h"
#include "calculators/imu/ComuniLookup.h"
#include "calculators/imu/ImuAdvance.h"
#include "core/Messages.h"
#include "core/NumberEdit.h"
#include "data/TFormComuni.h"
#include "platform/LinkLabel.h"
#include "platform/NamedWidget.h"
#include "platform/NullableDateEdit.h"
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

TFormAddAcconto *FormAddAcconto = nullptr;

TFormAddAcconto::TFormAddAcconto(const ComuniLookup *comuni, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_comuni(comuni)
{
    setObjectName(QStringLiteral("FormAddAcconto"));
    setWindowTitle(QStringLiteral("Aggiungi acconto IMU ad elenco"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);

    cxTextEdit1 = NewNamed<QComboBox>("cxTextEdit1", this);
    cxTextEdit1->setEditable(true);
    cxTextEdit1->setInsertPolicy(QComboBox::NoInsert);
    cxTextEdit1->addItems({QStringLiteral("Prima casa"), QStringLiteral("Seconda casa"), QStringLiteral("Box"),
                           QStringLiteral("Garage"), QStringLiteral("Posto auto"), QStringLiteral("Cantina"),
                           QStringLiteral("Villa"), QStringLiteral("Casa al mare"), QStringLiteral("Casa al lago"),
                           QStringLiteral("Casa in montagna"), QStringLiteral("Negozio"), QStringLiteral("Ufficio"),
                           QStringLiteral("Magazzino"), QStringLiteral("Terreno"), QStringLiteral("Appartamento"),
                           QStringLiteral("Monolocale"), QStringLiteral("Bilocale"), QStringLiteral("Trilocale")});
    // the names are suggestions in a list under the field: "Casa" typed then Tab stays "Casa",
    // never completed in place to "Casa al mare"
    cxTextEdit1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cxTextEdit1->setCurrentIndex(-1);
    cxTextEdit1->lineEdit()->clear();
    cxTextEdit1->setMinimumWidth(300);

    cxLookupComboBox1 = NewNamed<QComboBox>("cxLookupComboBox1", this);
    cxLabel1 = NewNamed<LinkLabel>("cxLabel1", QStringLiteral("Modifica o aggiungi comune catastale"), this);
    edScadenza = NewNamed<NullableDateEdit>("edScadenza", this);
    edPagamento = NewNamed<NullableDateEdit>("edPagamento", this);
    cxButton3 = NewNamed<QPushButton>("cxButton3", QStringLiteral("Calcola sanzioni e interessi"), this);
    cxButton3->setAutoDefault(false);
    edSanzioni = NewNamed<CurrencyEdit>("edSanzioni", this);
    edInteressi = NewNamed<CurrencyEdit>("edInteressi", this);
    // a penalty and an interest are never negative
    edSanzioni->setRange(0, kMaxPrintableAmount);
    edInteressi->setRange(0, kMaxPrintableAmount);

    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("Nome per identificare l'unità immobiliare nell'elenco"), this), row++, 0, 1,
                 2);
    g->addWidget(cxTextEdit1, row++, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Comune catastale"), this), row, 0);
    g->addWidget(cxLookupComboBox1, row++, 1);
    g->addWidget(cxLabel1, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Scadenza pagamento"), this), row, 0);
    g->addWidget(edScadenza, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Data pagamento"), this), row, 0);
    g->addWidget(edPagamento, row++, 1);
    g->addWidget(cxButton3, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Sanzioni"), this), row, 0);
    g->addWidget(edSanzioni, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Interessi"), this), row, 0);
    g->addWidget(edInteressi, row++, 1);
    lbRegime = NewNamed<QLabel>("lbRegime", this);
    lbRegime->setWordWrap(true);
    g->addWidget(lbRegime, row++, 0, 1, 2);
    guard = new ResultsGuard(this);
    guard->watch({edScadenza, edPagamento});
    guard->addResult(edSanzioni);
    guard->addResult(edInteressi);
    guard->onClear([this] { lbRegime->clear(); });

    auto *buttons = new QHBoxLayout;
    cxButton2 = NewNamed<QPushButton>("cxButton2", QStringLiteral("Ok"), this);
    cxButton2->setDefault(true);
    cxButton1 = NewNamed<QPushButton>("cxButton1", QStringLiteral("Annulla"), this);
    cxButton1->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cxButton2);
    buttons->addWidget(cxButton1);
    v->addLayout(buttons);

    connect(cxButton2, &QPushButton::clicked, this, &TFormAddAcconto::cxButton2Click);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxButton3, &QPushButton::clicked, this, &TFormAddAcconto::cxButton3Click);
    connect(cxLabel1, &LinkLabel::clicked, this, &TFormAddAcconto::cxLabel1Click);

    FormCreate();
}

TFormAddAcconto::~TFormAddAcconto()
{
    if (FormAddAcconto == this)
        FormAddAcconto = nullptr;
}

void TFormAddAcconto::FormCreate()
{
    // A database that cannot be opened has been reported; the unit can still be added.
    ComuniLookup::open();
    m_comuni->setupCombo(cxLookupComboBox1);
}

QString TFormAddAcconto::nome() const { return cxTextEdit1->currentText(); }

QString TFormAddAcconto::comune() const
{
    if (cxLookupComboBox1->currentText().isEmpty())
        return {};
    return m_comuni->codeOf(cxLookupComboBox1);
}

void TFormAddAcconto::setComune(const QString &code)
{
    cxLookupComboBox1->setCurrentIndex(m_comuni->comboRowOf(cxLookupComboBox1, code));
}

void TFormAddAcconto::cxButton2Click()
{
    if (comune().isEmpty()) {
        const int answer = ShowTaskMessage(
            QStringLiteral(
                "Non avete specificato un comune catastale. Senza questo dato il programma non riuscirà a fare "
                "un raggruppamento giusto per il modello F24.\r\n\r\n"
                "Siete sicuri di voler aggiungere questo acconto senza il comune catastale?"),
            mkAttenzione, mbYes | mbNo);
        if (answer != mrYes)
            return;
    }
    accept();
}

void TFormAddAcconto::cxButton3Click()
{
    try {
        // A date being typed counts as entered.
        if (edScadenza->lineEdit()->hasFocus())
            edScadenza->commit();
        if (edPagamento->lineEdit()->hasFocus())
            edPagamento->commit();
        if (guard->refuseTyping())
            return;
        const ImuLatePaymentResult r = CalculateImuLatePayment(Amount, edScadenza->date(), edPagamento->date());
        if (!r.error.isEmpty()) {
            guard->clear();
            ShowErrorMessage(r.error);
            return;
        }
        // On time: nothing is owed, and no earlier figure may stay behind.
        edInteressi->setValue(QVariant::fromValue(r.interest));
        edSanzioni->setValue(QVariant::fromValue(r.penalty));
        lbRegime->setText(r.days < 1 ? QString() : QStringLiteral("Sanzione: %1.\n%2.").arg(r.penaltyText, r.rule));
        guard->shown();
        // the explanation takes the lines it needs: the dialog grows to show it whole
        fitToContents();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TFormAddAcconto::fitToContents()
{
    // A wrapped label asks for its lines only at the width it gets: grow by what it lacks.
    layout()->activate();
    const int missing = lbRegime->heightForWidth(lbRegime->width()) - lbRegime->height();
    if (missing > 0)
        resize(width(), height() + missing);
    layout()->activate();
}

void TFormAddAcconto::cxLabel1Click()
{
    // The list edits the same table the lookup shows; the choice stays on its code.
    const QString code = comune();
    ShowFormComuni(this);
    setComune(code);
}
