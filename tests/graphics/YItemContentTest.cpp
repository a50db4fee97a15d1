#include "graphics/YItemContent.h"

#include <gtest/gtest.h>

TEST(YItemContentRef, SharesOneRecordAndReleasesItWithTheLastReference)
{
    YItemContentRef empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetReferenceCount(), 0);
    empty.Release(); // releasing nothing is harmless

    YItemContentRef first = YItemContentRef::MakeNew();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ(first.GetReferenceCount(), 1);
    {
        YItemContentRef second(first);
        YItemContentRef third;
        third = second;
        EXPECT_EQ(first.Get(), third.Get());
        EXPECT_EQ(first.GetReferenceCount(), 3);
        second.Release();
        EXPECT_TRUE(second.IsEmpty());
        EXPECT_EQ(first.GetReferenceCount(), 2);
        const YItemContentRef& same = third;
        third = same; // self-assignment keeps the reference
        EXPECT_EQ(first.GetReferenceCount(), 2);
    }
    EXPECT_EQ(first.GetReferenceCount(), 1);

    YItemContentRef moved(std::move(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(moved.GetReferenceCount(), 1);
    moved = YItemContentRef::MakeNew(); // the old record is freed (the leak checker watches)
    EXPECT_EQ(moved.GetReferenceCount(), 1);
}

TEST(YItemContentRef, DeletingThroughTheBaseReleases)
{
    YItemContentRef kept = YItemContentRef::MakeNew();
    auto* holder = new YItemContentRef(kept);
    EXPECT_EQ(kept.GetReferenceCount(), 2);
    delete holder;
    EXPECT_EQ(kept.GetReferenceCount(), 1);
}
