#include "controls/YOrderGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(YOrderGeometry, ARowOf101PixelsGivesThreeItemsOf32_32And33)
{
    const int32_t l = 10;
    std::array<YRect, 3> rects{};
    YOrderGeometry::ArrangeItems(YRect{l, 5, l + 100, 24}, 2, false, rects);
    EXPECT_EQ(rects[0], (YRect{l, 5, l + 31, 24}));
    EXPECT_EQ(rects[1], (YRect{l + 34, 5, l + 34 + 31, 24}));
    EXPECT_EQ(rects[2], (YRect{l + 68, 5, l + 68 + 32, 24}));
    EXPECT_EQ(rects[2].right, l + 100);
}

TEST(YOrderGeometry, LengthsDifferByOnePixelAtMostTheLongerLastAndFillTheLength)
{
    const struct
    {
        int32_t length, count, spacing;
        bool vertical;
    } cases[] = {{101, 3, 2, false}, {100, 7, 3, true}, {50, 12, 0, false}, {13, 1, 4, true}, {64, 5, 4, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.length) + " px, " + std::to_string(c.count) + " items");
        const YRect hit = c.vertical ? YRect{3, 7, 40, 7 + c.length - 1} : YRect{7, 3, 7 + c.length - 1, 40};
        std::vector<YRect> rects(size_t(c.count));
        YOrderGeometry::ArrangeItems(hit, c.spacing, c.vertical, rects);
        int32_t previousLength = 0;
        int32_t next = c.vertical ? hit.top : hit.left;
        for (const YRect& rect : rects)
        {
            const int32_t length = c.vertical ? rect.GetHeight() : rect.GetWidth();
            EXPECT_EQ(c.vertical ? rect.top : rect.left, next);
            EXPECT_TRUE(c.vertical ? rect.left == hit.left && rect.right == hit.right
                                   : rect.top == hit.top && rect.bottom == hit.bottom);
            if (previousLength)
                EXPECT_TRUE(length == previousLength || length == previousLength + 1);
            previousLength = length;
            next = (c.vertical ? rect.bottom : rect.right) + 1 + c.spacing;
        }
        EXPECT_EQ(c.vertical ? rects.back().bottom : rects.back().right, c.vertical ? hit.bottom : hit.right);
    }
}

TEST(YOrderGeometry, ADraggedItemFollowsItsLeadingEdgeAndStaysInsideTheHitRectangle)
{
    const YRect hit{10, 0, 110, 19};
    const YRect item{44, 0, 75, 19}; // 32 wide
    const struct
    {
        int32_t drag;
        bool vertical;
        YRect placed;
    } cases[] = {
        {50, false, {50, 0, 81, 19}},   {10, false, {10, 0, 41, 19}},  {100, false, {79, 0, 110, 19}},
        {-40, false, {10, 0, 41, 19}},  {79, false, {79, 0, 110, 19}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YOrderGeometry::PlaceDragged(item, c.drag, hit, c.vertical), c.placed) << c.drag;

    const YRect column{0, 10, 19, 110};
    const YRect cell{0, 44, 19, 75};
    EXPECT_EQ(YOrderGeometry::PlaceDragged(cell, 60, column, true), (YRect{0, 60, 19, 91}));
    EXPECT_EQ(YOrderGeometry::PlaceDragged(cell, 105, column, true), (YRect{0, 79, 19, 110}));
    EXPECT_EQ(YOrderGeometry::PlaceDragged(cell, 0, column, true), (YRect{0, 10, 19, 41}));
    // Longer than the hit rectangle: it starts at the near edge.
    EXPECT_EQ(YOrderGeometry::PlaceDragged(YRect{0, 0, 200, 19}, 30, hit, false), (YRect{10, 0, 210, 19}));
}

TEST(YOrderGeometry, ExtentCountsTheFrameOfEachItemAndTheGapsBetween)
{
    const YPoint content{30, 14};
    const YPoint gap{8, 8};
    EXPECT_EQ(YOrderGeometry::ComputeExtent(3, content, 12, gap, false), (YPoint{3 * 42 + 2 * 8, 14 + 12 + 8}));
    EXPECT_EQ(YOrderGeometry::ComputeExtent(3, content, 12, gap, true), (YPoint{30 + 12 + 8, 3 * 26 + 2 * 8}));
    EXPECT_EQ(YOrderGeometry::ComputeExtent(1, content, 24, YPoint{16, 16}, false), (YPoint{54, 14 + 24 + 16}));
    EXPECT_EQ(YOrderGeometry::ComputeExtent(0, YPoint{}, 12, gap, false), (YPoint{0, 20}));
    EXPECT_EQ(YOrderGeometry::ComputeExtent(0, YPoint{}, 12, gap, true), (YPoint{20, 0}));
}
