#include "support/TestSupport.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Every test starts with fresh services, program folder and settings.
class ServiceReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { test::resetServices(); }
};
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    test::resetServices();
    return RUN_ALL_TESTS();
}
