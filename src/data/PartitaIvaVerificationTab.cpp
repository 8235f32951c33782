#include "data/PartitaIvaVerificationTab.h"
#include "core/Messages.h"
#include "data/Tdma.h"
#include "data/Verification.h"
#include "platform/LinkLabel.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
QPixmap SearchIcon()
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x9f), 2.2));
    p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x9f), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
    return pm;
}
} // namespace

PartitaIvaVerificationTab::PartitaIvaVerificationTab(QWidget *parent)
    : VerificationTab({"edPIVA", "imgPIVA", "laPIVA", "cxButton50", "acVerPIVA", "gbPIVA", "mePIVA"},
                      QStringLiteral("Partita IVA o Codice fiscale da verificare"), false, parent)
{
    setObjectName(QStringLiteral("PartitaIvaVerificationTab"));
    edPIVA = input();
    imgPIVA = image();
    laPIVA = status();
    cxButton50 = button();
    acVerPIVA = action();
    gbPIVA = results();
    mePIVA = memo();

    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Image10 = LinkLabel::icon(SearchIcon(), Panel8);
    Image10->setObjectName(QStringLiteral("Image10"));
    Label7 = new LinkLabel(QStringLiteral("Cerca la Partita IVA in internet con Google"), Panel8);
    Label7->setObjectName(QStringLiteral("Label7"));
    auto *h = new QHBoxLayout(Panel8);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Image10);
    h->addWidget(Label7);
    h->addStretch(1);
    Panel8->hide();
    mainLayout()->insertWidget(mainLayout()->indexOf(gbPIVA) + 1, Panel8);

    connect(acVerPIVA, &QAction::triggered, this, &PartitaIvaVerificationTab::acVerPIVAExecute);
    connect(Label7, &LinkLabel::clicked, this, &PartitaIvaVerificationTab::Label7Click);
    connect(Image10, &LinkLabel::clicked, this, &PartitaIvaVerificationTab::Label7Click);
    // The search is for the number that was checked: an edit hides it until the next check.
    connect(edPIVA, &QLineEdit::textChanged, this, [this] {
        m_checked.clear();
        Panel8->hide();
    });
}

void PartitaIvaVerificationTab::acVerPIVAExecute()
{
    runCheck([this] {
        QString number;
        const VerificationResult r = VerifyPartitaIVA(*dma, edPIVA->text(), &number);
        showResult(r);
        m_checked = number;
        Panel8->setHidden(!r.passed);
    });
}

void PartitaIvaVerificationTab::Label7Click()
{
    if (m_checked.isEmpty())
        return;
    const QString host = WebSearchHost();
    const QUrl url = PartitaIvaSearchUrl(host, m_checked);
    if (!url.isValid()) {
        ShowErrorMessage(QStringLiteral("L'indirizzo del motore di ricerca non è valido: ") + host);
        return;
    }
    emit webSearchRequested(url);
}
