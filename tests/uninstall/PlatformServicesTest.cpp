#include "engine/PlatformServices.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LocalProcessRunnerTest, ExitCodeWhileProcessingAndMinusOneForAMissingProgram)
{
    LocalProcessRunner runner;
    int pumps = 0;
    EXPECT_EQ(runner.runAndWait("/bin/sh", {"-c", "sleep 0.5; exit 3"}, true, [&] { ++pumps; }), 3);
    EXPECT_GE(pumps, 1); // the window goes on repainting while it waits
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(runner.runAndWait("/nonexistent/regsvr32", {"/u"}, true, [] {}), -1);
    EXPECT_LT(t.elapsed(), 5000);
    // The argument stays one argument: no shell sees it.
    QTemporaryDir tmp;
    const QString odd = tmp.path() + "/a b; touch " + tmp.path() + "/pwned";
    EXPECT_EQ(runner.runAndWait("/bin/sh", {"-c", "test \"$0\" = \"$1\"", odd, odd}, true, [] {}), 0);
    EXPECT_FALSE(QFile::exists(tmp.path() + "/pwned"));
#ifndef _WIN32
    EXPECT_EQ(runner.regsvr32Path(), ""); // never run here
#endif
}

TEST(LocalFileOpsTest, OnlyReadableFilesCountAsFree)
{
    QTemporaryDir tmp;
    LocalFileOps ops;
    QFile f(tmp.path() + "/f");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ops.canOpenExclusive(tmp.path() + "/f"));
    EXPECT_FALSE(ops.canOpenExclusive(tmp.path()));
    EXPECT_FALSE(ops.canOpenExclusive(tmp.path() + "/missing"));
    QDir().mkpath(tmp.path() + "/d/e");
    EXPECT_FALSE(ops.removeEmptyDir(tmp.path() + "/d"));
    EXPECT_TRUE(ops.removeEmptyDir(tmp.path() + "/d/e"));
}
