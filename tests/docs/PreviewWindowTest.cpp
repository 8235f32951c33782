#include "DocsTestSupport.h"
#include "core/Settings.h"
#include "core/WaitPopup.h"
#include "core/WaitWindow.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "docs/TFormRepPreview.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Print dialogs answered from the test: print to a PDF file, or cancel.
class ScriptedPrintDialogs : public ReportPrintDialogs {
public:
    bool print(QWidget *, QPrinter &printer, int pageCount, int) override
    {
        asked.append(pageCount);
        if (output.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return true;
    }
    bool pageSetup(QWidget *, QPrinter &printer) override
    {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()));
        return true;
    }
    QString output;
    QList<int> asked;
};

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormRepPreview = new TFormRepPreview;
        report.loadFromFile(docstest::installTemplate());
        report.prepare(); // two pages
        pdf.subject = QStringLiteral("F24");
        SetReportPdfExportSettings(&pdf);
        auto d = std::make_unique<ScriptedPrintDialogs>();
        printDialogs = d.get();
        setReportPrintDialogs(std::move(d));
    }
    void TearDown() override
    {
        delete FormRepPreview;
        SetReportPdfExportSettings(nullptr);
        setReportPrintDialogs(nullptr);
    }
    // Runs `during` while ShowReport has the window up modally, then closes it.
    void showWhile(const std::function<void()> &during)
    {
        QTimer::singleShot(0, FormRepPreview, [during] {
            during();
            FormRepPreview->dxBarLargeButton3->click();
        });
        EXPECT_TRUE(ShowReport(report));
    }
    // Shows the window with the report attached, without a modal loop.
    ReportPreview *attach()
    {
        FormRepPreview->frxPreview1->setReport(&report);
        FormRepPreview->show();
        QApplication::processEvents();
        return FormRepPreview->frxPreview1;
    }
    QString status() const { return FormRepPreview->dxRibbonStatusBar1Panel1->text(); }

    Report report;
    PdfExportSettings pdf;
    ScriptedPrintDialogs *printDialogs = nullptr;
};

void sendWheel(QWidget *w, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), delta, Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(PreviewWindow, ShowReportAttachesShowsModallyAndDetaches)
{
    TFormRepPreview *const form = FormRepPreview;
    ShowWait(QStringLiteral("Preparazione"));
    bool ran = false;
    showWhile([&] {
        ran = true;
        EXPECT_TRUE(form->isModal());
        EXPECT_FALSE(form->isHidden());
        EXPECT_EQ(form->frxPreview1->report(), &report);
        EXPECT_EQ(status(), "Pagina 1 di 2");
        EXPECT_EQ(WaitPopup(), nullptr); // the wait popup of the preparation is closed
        EXPECT_EQ(form->windowTitle(), "Calcolatrice ORVEL - Anteprima stampa");
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(FormRepPreview, form); // hidden, not freed: it serves the next report
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(form->frxPreview1->report(), nullptr);
    EXPECT_EQ(status(), "");

    // a report that goes away while shown is simply let go
    auto *shortLived = new Report;
    shortLived->loadFromFile(docstest::installTemplate());
    shortLived->prepare();
    QTimer::singleShot(0, form, [&] {
        delete shortLived;
        form->update();
        QApplication::processEvents();
        form->dxBarLargeButton3->click();
    });
    EXPECT_TRUE(ShowReport(*shortLived));
    EXPECT_EQ(form->frxPreview1->report(), nullptr);
}

TEST_F(PreviewWindow, MadeOnDemandWithTheMainWindowAsOwner)
{
    delete FormRepPreview;
    EXPECT_EQ(FormRepPreview, nullptr);
    QWidget owner;
    setMessageOwnerWindow(&owner);
    ReportPreview *preview = GetReportPreview();
    ASSERT_NE(FormRepPreview, nullptr);
    EXPECT_EQ(preview, FormRepPreview->frxPreview1);
    EXPECT_EQ(FormRepPreview->parentWidget(), &owner);
    EnsureReportPreviewForm();
    EXPECT_EQ(FormRepPreview->frxPreview1, preview); // no second window
    delete FormRepPreview;
    setMessageOwnerWindow(nullptr);
}

TEST_F(PreviewWindow, ZoomStepsAndLimits)
{
    ReportPreview *p = attach();
    const struct {
        double from;
        QToolButton *TFormRepPreview::*button;
        double to;
    } cases[] = {
        {0.3, &TFormRepPreview::dxBarButton2, 0.25},  {0.25, &TFormRepPreview::dxBarButton2, 0.25},
        {0.25, &TFormRepPreview::dxBarButton1, 0.35}, {1.0, &TFormRepPreview::dxBarButton1, 1.1},
        {1.1, &TFormRepPreview::dxBarButton2, 1.0},   {2.0, &TFormRepPreview::dxBarButton3, 1.0},
        {10.0, &TFormRepPreview::dxBarButton1, 10.0},
    };
    for (const auto &c : cases) {
        p->setZoom(c.from);
        (FormRepPreview->*c.button)->click();
        EXPECT_DOUBLE_EQ(p->zoom(), c.to) << c.from;
        EXPECT_EQ(p->zoomMode(), ReportPreview::zmDefault);
    }
    // ten steps up from 1 give exactly 2: no drift
    p->setZoom(1.0);
    for (int i = 0; i < 10; ++i)
        FormRepPreview->dxBarButton1->click();
    EXPECT_DOUBLE_EQ(p->zoom(), 2.0);

    // a step from a fitting mode starts from the factor that mode shows
    FormRepPreview->dxBarButton6->click();
    const double whole = p->zoom();
    FormRepPreview->dxBarButton1->click();
    EXPECT_NEAR(p->zoom(), whole + 0.1, 1e-4);
    EXPECT_EQ(p->zoomMode(), ReportPreview::zmDefault);
}

TEST_F(PreviewWindow, FittingModesFitThePagesToTheView)
{
    ReportPreview *p = attach();
    const QSize view = p->viewport()->size();
    const QSizeF a4 = QSizeF(210, 297) * p->pixelsPerMm();

    FormRepPreview->dxBarButton6->click(); // "Una pagina"
    EXPECT_EQ(p->zoomMode(), ReportPreview::zmWholePage);
    EXPECT_LE(a4.height() * p->zoom(), view.height());
    EXPECT_LE(a4.width() * p->zoom(), view.width());
    EXPECT_NEAR(a4.height() * p->zoom(), view.height() - 20, 1.0);

    FormRepPreview->dxBarButton8->click(); // "Larghezza pagina"
    EXPECT_EQ(p->zoomMode(), ReportPreview::zmPageWidth);
    EXPECT_NEAR(a4.width() * p->zoom(), view.width() - 20, 1.0);
    // the page shown fills the view from side to side, though a wider landscape page follows
    const QImage shot = p->viewport()->grab().toImage();
    const QColor background(164, 196, 235);
    for (const int y : {shot.height() / 4, shot.height() / 2}) {
        EXPECT_EQ(shot.pixelColor(4, y), background) << y;
        EXPECT_EQ(shot.pixelColor(14, y), QColor(Qt::white)) << y;
        EXPECT_EQ(shot.pixelColor(shot.width() - 14, y), QColor(Qt::white)) << y;
        EXPECT_EQ(shot.pixelColor(shot.width() - 4, y), background) << y;
    }

    // "Due pagine": the portrait page and the landscape one side by side, nothing outside the view
    FormRepPreview->dxBarButton7->click();
    EXPECT_EQ(p->zoomMode(), ReportPreview::zmManyPages);
    EXPECT_EQ(p->horizontalScrollBar()->maximum(), 0);
    EXPECT_NEAR((a4.width() + a4.height()) * p->zoom() + 30, view.width(), 1.0);
}

TEST_F(PreviewWindow, EveryShowingStartsWithTheWholePage)
{
    showWhile([] { FormRepPreview->dxBarButton3->click(); });
    EXPECT_EQ(FormRepPreview->frxPreview1->zoomMode(), ReportPreview::zmDefault);
    showWhile([] { EXPECT_EQ(FormRepPreview->frxPreview1->zoomMode(), ReportPreview::zmWholePage); });
}

TEST_F(PreviewWindow, StatusTextFollowsThePageShown)
{
    ReportPreview *p = attach();
    EXPECT_EQ(status(), "Pagina 1 di 2");
    QTest::keyClick(p, Qt::Key_PageDown);
    EXPECT_EQ(status(), "Pagina 2 di 2");
    QTest::keyClick(p, Qt::Key_Home);
    EXPECT_EQ(status(), "Pagina 1 di 2");

    // the wheel over the window scrolls the pages: down to the end, up to the start
    const double zoom = p->zoom();
    for (int i = 0; i < 100; ++i)
        sendWheel(FormRepPreview, QPoint(0, -120));
    EXPECT_EQ(p->verticalScrollBar()->value(), p->verticalScrollBar()->maximum());
    EXPECT_EQ(status(), "Pagina 2 di 2");
    sendWheel(FormRepPreview, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(p->zoom(), zoom); // never a zoom
    for (int i = 0; i < 100; ++i)
        sendWheel(p->viewport(), QPoint(0, 120));
    EXPECT_EQ(p->verticalScrollBar()->value(), 0);
    EXPECT_EQ(status(), "Pagina 1 di 2");

    p->setZoom(3.0);
    const int x = p->horizontalScrollBar()->value();
    sendWheel(FormRepPreview, QPoint(-120, 0));
    EXPECT_EQ(p->horizontalScrollBar()->value(), x); // never sideways
}

TEST_F(PreviewWindow, SizeIsKeptBetweenRuns)
{
    showWhile([] { FormRepPreview->resize(1000, 700); });
    auto s = OpenSettings("\\ORVEL\\Tolm\\PreviewRep");
    EXPECT_EQ(s->value("Width").toInt(), 1000);
    EXPECT_EQ(s->value("Height").toInt(), 700);

    delete FormRepPreview;
    FormRepPreview = new TFormRepPreview;
    showWhile([] { EXPECT_EQ(FormRepPreview->size(), QSize(1000, 700)); });

    s->setValue("Height", "alto");
    s->sync();
    delete FormRepPreview;
    FormRepPreview = new TFormRepPreview;
    showWhile([] { EXPECT_EQ(FormRepPreview->width(), 849); }); // the design size stays, within the screen
}

// The preview opens inside the screen's available area, whatever size it was designed or
// kept at (849 x 863 passes the foot of a 1280 x 800 screen).
TEST_F(PreviewWindow, OpensInsideTheScreen)
{
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    for (const QSize kept : {QSize(849, 863), QSize(area.width() + 300, area.height() + 300)}) {
        auto s = OpenSettings("\\ORVEL\\Tolm\\PreviewRep");
        s->setValue("Width", kept.width());
        s->setValue("Height", kept.height());
        s->sync();
        delete FormRepPreview;
        FormRepPreview = new TFormRepPreview;
        showWhile([&] {
            EXPECT_LE(FormRepPreview->height(), area.height()) << kept.height();
            EXPECT_LE(FormRepPreview->width(), area.width()) << kept.width();
            EXPECT_TRUE(area.contains(FormRepPreview->geometry())) << kept.width();
        });
    }
}

TEST_F(PreviewWindow, CentredOnItsOwnerAtTheSizeKept)
{
    auto s = OpenSettings("\\ORVEL\\Tolm\\PreviewRep");
    s->setValue("Width", 849);
    s->setValue("Height", 300);
    s->sync();
    delete FormRepPreview;
    QWidget owner;
    owner.setGeometry(100, 80, 600, 440);
    owner.show();
    FormRepPreview = new TFormRepPreview(&owner); // freed with its owner
    showWhile([&] {
        EXPECT_EQ(FormRepPreview->height(), 300);
        // the test screen is narrower than the ribbon: only the height shows the centring
        EXPECT_NEAR(FormRepPreview->geometry().center().y(), owner.geometry().center().y(), 1);
    });
}

TEST_F(PreviewWindow, PdfExportProposesTheSubjectInDocuments)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    attach();
    FormRepPreview->dxBarLargeButton4->click(); // cancelled
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    FormRepPreview->dxBarLargeButton4->click(); // cancelled
    qputenv("HOME", oldHome);
    ASSERT_EQ(test::dialogs().askedDirs.size(), 2);
    EXPECT_EQ(test::dialogs().askedDirs.at(0), home.filePath("F24.pdf")); // no Documents folder: the home folder
    EXPECT_EQ(test::dialogs().askedDirs.at(1), home.filePath("Documents/F24.pdf"));
    EXPECT_EQ(test::dialogs().askedFilters.at(0), "PDF (*.pdf);;Tutti (*)");
    EXPECT_TRUE(QDir(test::programDir()).entryList({"*.pdf"}).isEmpty());

    pdf.subject = "Modello 69";
    const QString path = test::programDir() + "scelto.pdf";
    test::dialogs().fileAnswers.push_back(path);
    FormRepPreview->dxBarLargeButton4->click();
    EXPECT_TRUE(test::dialogs().askedDirs.at(2).endsWith("/Modello 69.pdf"));
    auto doc = docstest::openPdf(path);
    EXPECT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->metaData(QPdfDocument::MetaDataField::Subject).toString(), "Modello 69");
    EXPECT_TRUE(test::messages().shown.isEmpty());

    test::dialogs().fileAnswers.push_back(test::programDir() + "manca/scelto.pdf");
    FormRepPreview->dxBarLargeButton4->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown.at(0).text.startsWith("Errore nella scrittura del file "));
}

TEST_F(PreviewWindow, MailedPdfLivesInAPrivateFolderUntilTheNextSend)
{
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QDir(tmp.path()).absolutePath().toLocal8Bit());
    attach();

    FormRepPreview->dxBarLargeButton5->click();
    ASSERT_EQ(test::launches().mails.size(), 1);
    const QStringList mail = test::launches().mails.at(0);
    EXPECT_EQ(mail.at(0), "");
    EXPECT_EQ(mail.at(1), "Invio per posta elettronica: F24.pdf");
    const QFileInfo first(mail.at(2));
    EXPECT_EQ(first.fileName(), "F24.pdf");
    EXPECT_TRUE(first.isFile());
    EXPECT_EQ(QFileInfo(first.absolutePath()).absolutePath(), QDir(tmp.path()).absolutePath()); // a folder of its own
    EXPECT_EQ(QFile::permissions(first.absolutePath()) & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
    EXPECT_EQ(docstest::openPdf(first.filePath())->pageCount(), 2);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1); // no stray file

    FormRepPreview->dxBarLargeButton5->click(); // the same name again, in a new folder
    ASSERT_EQ(test::launches().mails.size(), 2);
    const QFileInfo second(test::launches().mails.at(1).at(2));
    EXPECT_EQ(second.fileName(), "F24.pdf");
    EXPECT_TRUE(second.isFile());
    EXPECT_FALSE(QFileInfo::exists(first.absolutePath())); // the first one is gone
    EXPECT_TRUE(test::messages().shown.isEmpty());

    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection); // the program's end
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
    EXPECT_TRUE(FormRepPreview->pendingMailFolder().isEmpty());
    FormRepPreview->dxBarLargeButton5->click();
    delete FormRepPreview; // the window going at the program's end takes its PDF along too
    FormRepPreview = nullptr;
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
    qputenv("TMPDIR", oldTmp);
}

TEST_F(PreviewWindow, MailFailuresAreReportedAndLeaveNothingBehind)
{
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QDir(tmp.path()).absolutePath().toLocal8Bit());
    attach();

    test::launches().result = false; // no mail client
    // the PDF is gone while the message is on screen, not once it is acknowledged
    int leftWhileShown = -1;
    test::messages().onShow = [&](const MessageRequest &) {
        leftWhileShown = int(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    };
    FormRepPreview->dxBarLargeButton5->click();
    test::messages().onShow = nullptr;
    EXPECT_EQ(leftWhileShown, 0);
    ASSERT_EQ(test::launches().mails.size(), 1);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.at(0).text, "Errore nell'avvio del programma di posta elettronica");
    EXPECT_EQ(test::messages().shown.at(0).kind, mkErrore);
    EXPECT_FALSE(QFileInfo::exists(test::launches().mails.at(0).at(2)));
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
    EXPECT_TRUE(FormRepPreview->pendingMailFolder().isEmpty());

    // xdg-email that gives up after the click has come back is said when it does
    test::launches().result = true;
    FormRepPreview->dxBarLargeButton5->click();
    EXPECT_EQ(test::messages().shown.size(), 1);
    const QString late = test::launches().mails.last().at(2);
    EXPECT_TRUE(QFileInfo::exists(late)); // the client may still be reading it
    test::launches().finish(false);
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown.at(1).text, "Errore nell'avvio del programma di posta elettronica");
    // nobody will read that PDF: it goes at once, folder and all
    EXPECT_FALSE(QFileInfo::exists(late));
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
    EXPECT_TRUE(FormRepPreview->pendingMailFolder().isEmpty());
    test::messages().shown.removeLast();
    test::launches().mails.removeLast();

    // no temporary place at all: a message, no mail, nothing written in the working folder
    const QString blocker = tmp.filePath("not-a-folder");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("TMPDIR", blocker.toLocal8Bit());
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FormRepPreview->dxBarLargeButton5->click();
    EXPECT_EQ(test::launches().mails.size(), 1);
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_TRUE(test::messages().shown.at(1).text.startsWith("Errore nella creazione della cartella temporanea"));
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    qputenv("TMPDIR", oldTmp);
}

TEST_F(PreviewWindow, PrintAndPageSetup)
{
    report.setPrintScaling(Report::PrintScaling::FitToA4);
    report.setPageVisible(0, false);
    report.setPageVisible(2, true); // landscape A4 and A5
    report.prepare();
    attach();

    FormRepPreview->dxBarLargeButton1->click(); // cancelled
    EXPECT_EQ(printDialogs->asked, QList<int>{2});

    const QString out = test::programDir() + "stampa.pdf";
    printDialogs->output = out;
    FormRepPreview->dxBarLargeButton1->click();
    auto doc = docstest::openPdf(out);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_NEAR(doc->pagePointSize(1).width(), 595.3, 0.5); // the A5 page fitted to A4

    FormRepPreview->dxBarLargeButton2->click(); // page setup: A5 portrait
    FormRepPreview->dxBarLargeButton1->click();
    doc = docstest::openPdf(out);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_NEAR(doc->pagePointSize(0).width(), 419.5, 0.5); // the sheet the user chose
    EXPECT_NEAR(doc->pagePointSize(1).width(), 419.5, 0.5);

    // the next report shown is printed on its own sheets again
    FormRepPreview->frxPreview1->setReport(&report);
    FormRepPreview->dxBarLargeButton1->click();
    doc = docstest::openPdf(out);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_NEAR(doc->pagePointSize(0).width(), 841.9, 0.5);
    EXPECT_NEAR(doc->pagePointSize(1).width(), 595.3, 0.5);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}
