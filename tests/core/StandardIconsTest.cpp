#include "core/StandardIcons.h"
#include <QCommonStyle>
#include <gtest/gtest.h>

TEST(StandardIcons, MadeOncePerStyleAndForgottenWithTheStyle)
{
    auto *style = new QCommonStyle;
    const QIcon first = CachedStandardIcon(style, QStyle::SP_FileIcon);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(CachedStandardIcon(style, QStyle::SP_FileIcon).cacheKey(), first.cacheKey());
    EXPECT_NE(CachedStandardIcon(style, QStyle::SP_ArrowRight).cacheKey(), first.cacheKey());

    QCommonStyle other;
    EXPECT_NE(CachedStandardIcon(&other, QStyle::SP_FileIcon).cacheKey(), first.cacheKey());

    // A style made where a freed one lived gets icons of its own.
    delete style;
    auto *next = new QCommonStyle;
    EXPECT_NE(CachedStandardIcon(next, QStyle::SP_FileIcon).cacheKey(), first.cacheKey());
    delete next;
}
