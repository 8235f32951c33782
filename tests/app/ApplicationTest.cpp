#include "app/PluvexApplication.h"
#include "core/ItalianTexts.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class Throwing : public QObject {
public:
    int others = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("guasto");
        if (e->type() == QEvent::User + 1)
            ++others;
        return QObject::event(e);
    }
};
} // namespace

// These tests run under the program's own application object.
QApplication *MakeTestApplication(int &argc, char **argv) { return new PluvexApplication(argc, argv); }

TEST(UnexpectedException, ReportedAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<PluvexApplication *>(QCoreApplication::instance()), nullptr);
    Throwing t;
    // Sent and posted events both pass through the application's notify.
    QEvent e(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QString::fromUtf8("Si è verificato un errore imprevisto:\r\nguasto"));
    EXPECT_EQ(test::messages().shown[0].title, "Errore");

    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::messages().shown.size(), 2);
    // The program goes on: an ordinary event is still delivered.
    QEvent other(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(&t, &other);
    EXPECT_EQ(t.others, 1);
    EXPECT_EQ(test::messages().shown.size(), 2);
}

TEST(ItalianTextsTest, ToolkitTextsAreItalianAndApplyingTwiceChangesNothing)
{
    ApplyItalianComponentTexts();
    ApplyItalianComponentTexts();
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Anteprima di stampa");
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Previous page"), "Pagina precedente");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "&Incolla");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Sì");
    EXPECT_EQ(ItalianComponentText("", "Delete record?"), "Siete sicuri di voler cancellare la riga selezionata?");
    // A text of Qt's own catalogue that the program's table leaves alone.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Cerca in:");
}
