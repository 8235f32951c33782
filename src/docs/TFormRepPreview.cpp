#include "docs/TFormRepPreview.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/StandardIcons.h"
#include "core/WaitPopup.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "platform/WindowRules.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

TFormRepPreview *FormRepPreview = nullptr;

namespace {

const QString kSizeStore = QStringLiteral("\\ORVEL\\Tolm\\PreviewRep");

// One group of the ribbon: its buttons in a row and its caption underneath.
QWidget *ribbonGroup(QWidget *parent, const QString &caption, const QList<QToolButton *> &buttons)
{
    auto *group = new QFrame(parent);
    group->setObjectName(caption);
    group->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(group);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (QToolButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    v->addLayout(row, 1);
    auto *label = new QLabel(caption, group);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #3b5a82;"));
    v->addWidget(label);
    return group;
}

} // namespace

TFormRepPreview::TFormRepPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRepPreview"));
    setWindowTitle(QStringLiteral("Calcolatrice ORVEL - Anteprima stampa"));
    // the last e-mailed PDF goes at the program's end even when the window outlives the loop
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TFormRepPreview::removeMailFolder);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(849, 863);

    auto button = [this](QToolButton *&b, const char *name, const QString &caption, QStyle::StandardPixmap icon,
                         bool large, void (TFormRepPreview::*handler)()) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setIcon(CachedStandardIcon(style(), icon));
        b->setAutoRaise(true);
        if (large) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(32, 32));
        } else {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        connect(b, &QToolButton::clicked, this, handler);
    };
    button(dxBarLargeButton1, "dxBarLargeButton1", QStringLiteral("Stampa"), QStyle::SP_FileIcon, true,
           &TFormRepPreview::dxBarLargeButton1Click);
    button(dxBarLargeButton2, "dxBarLargeButton2", QStringLiteral("Imposta pagina"), QStyle::SP_FileDialogDetailedView,
           true, &TFormRepPreview::dxBarLargeButton2Click);
    button(dxBarLargeButton4, "dxBarLargeButton4", QStringLiteral("Documento PDF"), QStyle::SP_DialogSaveButton, true,
           &TFormRepPreview::dxBarLargeButton4Click);
    button(dxBarLargeButton5, "dxBarLargeButton5", QStringLiteral("Invia via E-Mail"), QStyle::SP_ArrowForward, true,
           &TFormRepPreview::dxBarLargeButton5Click);
    button(dxBarButton1, "dxBarButton1", QStringLiteral(" Avanti"), QStyle::SP_ArrowUp, false,
           &TFormRepPreview::dxBarButton1Click);
    button(dxBarButton2, "dxBarButton2", QStringLiteral(" Indietro"), QStyle::SP_ArrowDown, false,
           &TFormRepPreview::dxBarButton2Click);
    button(dxBarButton3, "dxBarButton3", QStringLiteral("100%"), QStyle::SP_FileDialogContentsView, false,
           &TFormRepPreview::dxBarButton3Click);
    button(dxBarButton6, "dxBarButton6", QStringLiteral("Una pagina"), QStyle::SP_FileIcon, false,
           &TFormRepPreview::dxBarButton6Click);
    button(dxBarButton7, "dxBarButton7", QStringLiteral("Due pagine"), QStyle::SP_FileDialogListView, false,
           &TFormRepPreview::dxBarButton7Click);
    button(dxBarButton8, "dxBarButton8", QStringLiteral("Larghezza pagina"),
           QStyle::SP_ToolBarHorizontalExtensionButton, false, &TFormRepPreview::dxBarButton8Click);
    button(dxBarLargeButton3, "dxBarLargeButton3", QStringLiteral("Chiudi anteprima di stampa"),
           QStyle::SP_DialogCloseButton, true, &TFormRepPreview::dxBarLargeButton3Click);

    dxRibbon1 = new QTabWidget(this);
    dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));
    dxRibbon1->tabBar()->hide();
    dxRibbon1Tab1 = new QWidget(dxRibbon1);
    dxRibbon1Tab1->setObjectName(QStringLiteral("dxRibbon1Tab1"));
    dxRibbon1->addTab(dxRibbon1Tab1, QStringLiteral("Anteprima stampa"));
    dxRibbon1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *groups = new QHBoxLayout(dxRibbon1Tab1);
    groups->setContentsMargins(2, 2, 2, 2);
    // the zoom buttons sit in two small columns, as on a ribbon
    auto *zoomColumns = new QWidget(dxRibbon1Tab1);
    auto *zoomGrid = new QGridLayout(zoomColumns);
    zoomGrid->setContentsMargins(0, 0, 0, 0);
    zoomGrid->setSpacing(0);
    zoomGrid->addWidget(dxBarButton1, 0, 0);
    zoomGrid->addWidget(dxBarButton2, 1, 0);
    zoomGrid->addWidget(dxBarButton3, 2, 0);
    zoomGrid->addWidget(dxBarButton6, 0, 1);
    zoomGrid->addWidget(dxBarButton7, 1, 1);
    zoomGrid->addWidget(dxBarButton8, 2, 1);
    groups->addWidget(ribbonGroup(dxRibbon1Tab1, QStringLiteral("Stampa"), {dxBarLargeButton1, dxBarLargeButton2}));
    groups->addWidget(
        ribbonGroup(dxRibbon1Tab1, QStringLiteral("Esportazione"), {dxBarLargeButton4, dxBarLargeButton5}));
    auto *zoomGroup = new QFrame(dxRibbon1Tab1);
    zoomGroup->setObjectName(QStringLiteral("Zoom"));
    zoomGroup->setFrameShape(QFrame::StyledPanel);
    auto *zv = new QVBoxLayout(zoomGroup);
    zv->setContentsMargins(4, 2, 4, 2);
    zv->setSpacing(2);
    zv->addWidget(zoomColumns, 1);
    auto *zoomLabel = new QLabel(QStringLiteral("Zoom"), zoomGroup);
    zoomLabel->setAlignment(Qt::AlignCenter);
    zoomLabel->setStyleSheet(QStringLiteral("color: #3b5a82;"));
    zv->addWidget(zoomLabel);
    groups->addWidget(zoomGroup);
    groups->addWidget(ribbonGroup(dxRibbon1Tab1, QStringLiteral("Anteprima"), {dxBarLargeButton3}));
    groups->addStretch();

    dxRibbon1QuickAccessToolbar = new QToolBar(QStringLiteral("Barra di accesso rapido"), this);
    dxRibbon1QuickAccessToolbar->setObjectName(QStringLiteral("dxRibbon1QuickAccessToolbar"));
    for (QToolButton *b : {dxBarLargeButton1, dxBarLargeButton4, dxBarLargeButton5}) {
        QAction *a = dxRibbon1QuickAccessToolbar->addAction(b->icon(), b->text());
        a->setToolTip(b->text());
        connect(a, &QAction::triggered, b, &QToolButton::click);
    }
    dxRibbon1QuickAccessToolbar->hide();

    frxPreview1 = new ReportPreview(this);
    frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
    connect(frxPreview1, &ReportPreview::pageChanged, this, &TFormRepPreview::frxPreview1PageChanged);

    dxRibbonStatusBar1 = new QStatusBar(this);
    dxRibbonStatusBar1->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    dxRibbonStatusBar1->setSizeGripEnabled(true);
    dxRibbonStatusBar1Panel1 = new QLabel(dxRibbonStatusBar1);
    dxRibbonStatusBar1Panel1->setObjectName(QStringLiteral("dxRibbonStatusBar1Panel1"));
    dxRibbonStatusBar1Panel1->setFixedWidth(150);
    dxRibbonStatusBar1Panel1->setTextFormat(Qt::PlainText);
    dxRibbonStatusBar1->addWidget(dxRibbonStatusBar1Panel1);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(dxRibbon1);
    v->addWidget(frxPreview1, 1);
    v->addWidget(dxRibbonStatusBar1);
}

TFormRepPreview::~TFormRepPreview()
{
    if (FormRepPreview == this)
        FormRepPreview = nullptr;
    // the last e-mailed PDF goes with the window at the program's end
    removeMailFolder();
}

QString TFormRepPreview::pendingMailFolder() const { return m_mailFolder ? m_mailFolder->path() : QString(); }

void TFormRepPreview::removeMailFolder()
{
    if (m_mailFolder) {
        m_mailFolder->remove();
        m_mailFolder.reset();
    }
}

void TFormRepPreview::showEvent(QShowEvent *event)
{
    // the size kept is restored first, so that the dialog centres itself on its owner at
    // that size
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFormRepPreview::FormShow()
{
    try {
        auto s = OpenSettings(kSizeStore);
        bool okH = false, okW = false;
        const int h = s->value(QStringLiteral("Height")).toInt(&okH);
        const int w = s->value(QStringLiteral("Width")).toInt(&okW);
        if (okH && okW && h > 0 && w > 0)
            resize(w, h);
    } catch (...) {
        // the design size stays
    }
    FitWindowIntoScreen(this); // neither the design size nor the one kept may pass the screen
    frxPreview1->setZoomMode(ReportPreview::zmWholePage);
    frxPreview1->setFocus();
    HideWait();
}

void TFormRepPreview::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TFormRepPreview::FormClose()
{
    try {
        auto s = OpenSettings(kSizeStore);
        s->setValue(QStringLiteral("Height"), height());
        s->setValue(QStringLiteral("Width"), width());
        s->sync();
    } catch (...) {
        // size not kept this time
    }
}

void TFormRepPreview::wheelEvent(QWheelEvent *event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

// The wheel anywhere over the window scrolls the pages up and down.
void TFormRepPreview::FormMouseWheel(int wheelDelta) { frxPreview1->scrollByWheel(wheelDelta); }

void TFormRepPreview::frxPreview1PageChanged(int pageNo)
{
    dxRibbonStatusBar1Panel1->setText(QStringLiteral("Pagina %1 di %2").arg(pageNo).arg(frxPreview1->pageCount()));
}

void TFormRepPreview::dxBarLargeButton1Click() { frxPreview1->print(); }

void TFormRepPreview::dxBarLargeButton2Click() { frxPreview1->pageSetup(); }

void TFormRepPreview::dxBarLargeButton4Click()
{
    try {
        Report *report = frxPreview1->report();
        if (!report || report->prepared().isEmpty())
            return;
        PdfExportSettings &settings = ReportPdfExportSettings();
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath(); // a desktop without a Documents folder
        const QString proposed = QDir(folder).filePath(PdfBaseName(settings.subject) + QStringLiteral(".pdf"));
        const QString path =
            dialogService().getSaveFileName(this, QStringLiteral("Salva con nome"), proposed,
                                            QStringLiteral("PDF (*.pdf);;Tutti (*)"), QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        ExportReportPdf(report->prepared(), path, settings);
    } catch (const ReportError &e) {
        ShowErrorMessage(e.text());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
}

void TFormRepPreview::dxBarLargeButton5Click()
{
    try {
        Report *report = frxPreview1->report();
        if (!report || report->prepared().isEmpty())
            return;
        // the PDF handed to the previous mail is no longer needed by its client
        removeMailFolder();
        auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("pluvex-mail-XXXXXX")));
        if (!folder->isValid()) {
            ShowErrorMessage(QStringLiteral("Errore nella creazione della cartella temporanea per il documento PDF: ") +
                             folder->errorString());
            return;
        }
        PdfExportSettings &settings = ReportPdfExportSettings();
        const QString fileName = PdfBaseName(settings.subject) + QStringLiteral(".pdf");
        const QString path = QDir(folder->path()).filePath(fileName);
        ExportReportPdf(report->prepared(), path, settings); // on failure the folder goes with it
        const QString subject = QStringLiteral("Invio per posta elettronica: ") + fileName;
        bool started = false;
        // xdg-email may answer long after the call (a busy machine, a mail client that stays
        // open): its failure is said whenever it comes
        auto failed = [] { ShowErrorMessage(QStringLiteral("Errore nell'avvio del programma di posta elettronica")); };
        // a PDF no mail client took holds personal data for nothing: it goes at once
        auto refused = std::make_shared<bool>(false);
        const QPointer<TFormRepPreview> self(this);
        const QString folderPath = folder->path();
        try {
            started = launcher().composeMail(QString(), subject, path, [=](bool opened) {
                if (opened)
                    return;
                *refused = true;
                if (self && self->pendingMailFolder() == folderPath)
                    self->removeMailFolder();
                failed();
            });
        } catch (...) {
            started = false;
        }
        if (!started || *refused) {
            folder.reset(); // the PDF goes before the message, not when it is acknowledged
            if (!started)
                failed();
            return;
        }
        // the mail client reads the attachment after it has started: keep it until the next
        // send or the program's end
        m_mailFolder = std::move(folder);
    } catch (const ReportError &e) {
        ShowErrorMessage(e.text());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
}

void TFormRepPreview::dxBarButton1Click() { frxPreview1->setZoom(frxPreview1->zoom() + 0.1); }

void TFormRepPreview::dxBarButton2Click() { frxPreview1->setZoom(frxPreview1->zoom() - 0.1); }

void TFormRepPreview::dxBarButton3Click() { frxPreview1->setZoom(1.0); }

void TFormRepPreview::dxBarButton6Click() { frxPreview1->setZoomMode(ReportPreview::zmWholePage); }

void TFormRepPreview::dxBarButton7Click() { frxPreview1->setZoomMode(ReportPreview::zmManyPages); }

void TFormRepPreview::dxBarButton8Click() { frxPreview1->setZoomMode(ReportPreview::zmPageWidth); }

void TFormRepPreview::dxBarLargeButton3Click() { close(); }

void EnsureReportPreviewForm()
{
    if (!FormRepPreview)
        FormRepPreview = new TFormRepPreview(messageOwnerWindow());
}

ReportPreview *GetReportPreview()
{
    EnsureReportPreviewForm();
    return FormRepPreview->frxPreview1;
}

bool ShowReport(Report &report)
{
    GetReportPreview();
    // detached on every way out, an exception included
    struct Detach {
        QPointer<TFormRepPreview> form;
        ~Detach()
        {
            if (form) {
                form->frxPreview1->setReport(nullptr);
                form->dxRibbonStatusBar1Panel1->clear();
            }
        }
    } detach{FormRepPreview};
    TFormRepPreview *form = FormRepPreview;
    form->frxPreview1->setReport(&report);
    form->exec();
    return true;
}
