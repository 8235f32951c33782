#include "core/Settings.h"
#include "platform/PrintPreview.h"
#include "support/TestSupport.h"
#include <QDialog>
#include <QSettings>
#include <gtest/gtest.h>

// The preview of grids and memos opens at a usable size and keeps the user's size.
TEST(PreviewWindowSize, UsableAtFirstAndKeptBetweenRuns)
{
    QDialog first;
    RestorePreviewWindow(first);
    EXPECT_GT(first.width(), 692);
    EXPECT_GT(first.height(), 515);

    first.resize(930, 640);
    StorePreviewWindow(first);
    auto s = OpenSettings(kPreviewSettings);
    EXPECT_EQ(s->value("Width").toInt(), 930);
    EXPECT_EQ(s->value("Height").toInt(), 640);

    QDialog next;
    RestorePreviewWindow(next);
    EXPECT_EQ(next.size(), QSize(930, 640));
}
