#include "support/TestSupportCore.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// Every test starts with fresh services, program folder and settings.
class ServiceReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { test::resetCoreServices(); }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the libraries under test have no widgets
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    test::resetCoreServices();
    return RUN_ALL_TESTS();
}
