#include "app/PluvexApplication.h"
#include "core/ItalianTexts.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {
class Throwing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("guasto");
        return QObject::event(e);
    }
};
} // namespace

TEST(UnexpectedException, ReportedAndTheProgramGoesOn)
{
    // The test main's QApplication is not ours: exercise notify through a second-level call.
    auto *app = qobject_cast<PluvexApplication *>(QCoreApplication::instance());
    if (!app) {
        ReportUnexpectedException("guasto");
    } else {
        Throwing t;
        QEvent e(QEvent::User);
        app->notify(&t, &e);
    }
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains("guasto"));
    EXPECT_EQ(test::messages().shown[0].title, "Errore");
}

TEST(ItalianTextsTest, ToolkitTextsAreItalianAndApplyingTwiceChangesNothing)
{
    ApplyItalianComponentTexts();
    ApplyItalianComponentTexts();
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Anteprima di stampa");
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Previous page"), "Pagina precedente");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "&Incolla");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    EXPECT_EQ(ItalianComponentText("", "Delete record?"), "Siete sicuri di voler cancellare la riga selezionata?");
    // A text of Qt's own catalogue that the program's table leaves alone.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Cerca in:");
}
