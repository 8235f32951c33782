#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Every test starts with fresh services, program folder and settings.
class ServiceReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { test::resetServices(); }
};
} // namespace

// The application object of a test program: a plain QApplication, unless the program's tests
// define this function themselves (the application tests make the program's own).
__attribute__((weak)) QApplication *MakeTestApplication(int &argc, char **argv) { return new QApplication(argc, argv); }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless screen is the one the pages are designed for: 1280 x 800 at 96 dpi, so
    // windows open at their design sizes within the screen's area.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/pluvex-screen-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "design", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    std::unique_ptr<QApplication> app(MakeTestApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    test::resetServices();
    return RUN_ALL_TESTS();
}
