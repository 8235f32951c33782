#include "support/TestSupport.h"
#include <QApplication>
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
    std::unique_ptr<QApplication> app(MakeTestApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    test::resetServices();
    return RUN_ALL_TESTS();
}
