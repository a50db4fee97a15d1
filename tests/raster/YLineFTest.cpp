// Anti-aliased lines: splat coverages, walks, ClipLineF, the drawer's strips and
// poly-lines, and safety for non-finite or extreme points.
#include "RasterTestSupport.h"

#include "graphics/YLineFWalker.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
using enum YBlendMode;
using Walk = std::vector<RecordedPixel>;

// Full alpha makes each recorded weight equal to the coverage.
const YColor kOpaque{0xFF204060u};
// Inclusive edges: 20 columns by 20 rows.
const YRect kClip{0, 0, 19, 19};

Walk LineFWalk(YPointF a, YPointF b, YRect clip = kClip)
{
    RecordingSink sink;
    WalkLineF(clip, a, b, kOpaque, sink);
    return sink.pixels;
}

RecordedPixel At(int32_t x, int32_t y, uint32_t coverage)
{
    return RecordedPixel{x, y, kOpaque.value, coverage};
}

TEST(YLineFWalker, WorkedSplatsAndWalks)
{
    // A quarter past column 3 and row 7 gives the four neighbours 1/16, 3/16, 3/16 and 9/16 of
    // 255. The integer results 15, 48, 47 and 144 add up to 254, so the table pins the rounding as
    // well as the order, lower right first.
    EXPECT_EQ(LineFWalk({3.25, 7.25}, {3.25, 7.25}), (Walk{At(4, 8, 15), At(4, 7, 48), At(3, 8, 47), At(3, 7, 144)}));
    EXPECT_EQ(LineFWalk({2, 5}, {6, 5}), (Walk{At(2, 5, 255), At(3, 5, 255), At(4, 5, 255), At(5, 5, 255), At(6, 5, 255)}));
    // Row 5.5 splits 255 into 127 for the lower row and 128 for the upper, with the lower one
    // drawn first.
    Walk half;
    for (int32_t x = 2; x <= 6; ++x)
        half.insert(half.end(), {At(x, 6, 127), At(x, 5, 128)});
    EXPECT_EQ(LineFWalk({2, 5.5}, {6, 5.5}), half);
    // A steep segment is walked from its upper end.
    EXPECT_EQ(LineFWalk({4, 3}, {4, 1}), (Walk{At(4, 1, 255), At(4, 2, 255), At(4, 3, 255)}));
}

TEST(YLineFWalker, ReverseTouchesTheSamePixels)
{
    std::mt19937 engine(3);
    // The range reaches past the clip on all sides, so many segments are cut before they are
    // walked.
    std::uniform_real_distribution<double> coordinate(-5, 25);
    const auto byPosition = [](const RecordedPixel& p, const RecordedPixel& q) {
        // Weight is the last key so that the order stays defined if a pixel is recorded more than
        // once.
        return std::tie(p.x, p.y, p.weight) < std::tie(q.x, q.y, q.weight);
    };
    for (int i = 0; i < 200; ++i)
    {
        const YPointF a{coordinate(engine), coordinate(engine)}, b{coordinate(engine), coordinate(engine)};
        Walk forward = LineFWalk(a, b), reverse = LineFWalk(b, a);
        std::sort(forward.begin(), forward.end(), byPosition);
        std::sort(reverse.begin(), reverse.end(), byPosition);
        ASSERT_EQ(forward, reverse);
    }
}

TEST(YLineFWalker, ClipLineFTable)
{
    const YRectF rect{0, 0, 9, 9};
    // On the first row y = x + 1, which meets x = 0 at y = 1 and y = 9 at x = 8. The second comes
    // back left end first although it was given right to left. The rejected third keeps its points
    // unchanged.
    const struct
    {
        YPointF a, b;
        bool inside;
        YPointF p, q;
    } cases[] = {
        {{-1, 0}, {9, 10}, true, {0, 1}, {8, 9}},
        {{12, 3}, {-3, 3}, true, {0, 3}, {9, 3}},
        {{-5, -5}, {-1, 20}, false, {-5, -5}, {-1, 20}},
        {{4.5, -2}, {4.5, 11}, true, {4.5, 0}, {4.5, 9}},
    };
    for (const auto& c : cases)
    {
        // ClipLineF writes the cut ends into its arguments, so it works on copies.
        YPointF a = c.a, b = c.b;
        EXPECT_EQ(ClipLineF(rect, a, b), c.inside);
        EXPECT_EQ(a, c.p);
        EXPECT_EQ(b, c.q);
    }
    YPointF a{1, 1}, b{2, 2};
    // Equal left and right edges count as empty, so even a line running along that column draws
    // nothing.
    EXPECT_FALSE(ClipLineF(YRectF{3, 0, 3, 9}, a, b)); // one column
    EXPECT_TRUE(LineFWalk({3, 0}, {3, 9}, YRect{3, 0, 3, 9}).empty());
}

TEST(YLineFWalker, NonFiniteAndExtremePointsDrawNothingOrStayInside)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (const YPointF bad : {YPointF{nan, 1}, YPointF{1, nan}, YPointF{inf, 2}, YPointF{2, -inf}})
    {
        EXPECT_TRUE(LineFWalk(bad, {5, 5}).empty());
        EXPECT_TRUE(LineFWalk({5, 5}, bad).empty());
    }
    // Finite but huge ends may still draw, as the line starts inside the clip; only the position
    // of its pixels is checked.
    for (const double huge : {1e300, -1e300, 1e18, -3e9})
        for (const YPointF far : {YPointF{huge, 5}, YPointF{5, huge}, YPointF{huge, huge}, YPointF{huge, -huge}})
            for (const auto& p : LineFWalk({7.5, 8.25}, far))
                ASSERT_TRUE(p.x >= kClip.left && p.x <= kClip.right && p.y >= kClip.top && p.y <= kClip.bottom);
    // A segment touching the clip's top at one point: clipping rounds its left end just
    // past its right end, and the walk must still end after that one point.
    EXPECT_LE(LineFWalk({-1, -0.25}, {0.75, 3}, YRect{0, 3, 2, 9}).size(), 4u);
}

TEST(YDrawerLinesF, StripAndPolyLineMoveThePen)
{
    YBitmap bitmap(16, 16);
    YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
    const YLinePaint copy{YColor(0xFF000000u), 1, int32_t(Copy)};
    const YLinePaint none{YColor(0xFF000000u), 1, 0};
    const auto black = [&](int32_t x, int32_t y) { return bitmap.GetPixel(x, y) == YColor(0xFF000000u); };
    drawer.LineToF({1, 1}, none); // places the pen whatever the mode
    EXPECT_FALSE(black(1, 1));
    drawer.LineToF({5, 1}, none); // neither draws nor moves
    EXPECT_EQ(bitmap.linePointF, (YPointF{1, 1}));
    // The target is within a tiny tolerance of the pen and counts as the same point, so no dot
    // appears.
    drawer.LineToF({1 + 1e-11, 1}, copy); // the pen itself
    EXPECT_FALSE(black(1, 1));
    drawer.LineToF({1, 4}, copy);
    EXPECT_TRUE(black(1, 1) && black(1, 4) && !black(5, 1));
    // All four LineToF calls count, including those that drew nothing.
    EXPECT_EQ(drawer.GetStripCount(), 4);

    YPointArray points;
    // The repeated first point adds no segment. Shifted by (3, 4), the line runs from (4.5, 6) to
    // (10.5, 6), where the pen stays.
    for (YPointF p : {YPointF{1.5, 2}, YPointF{1.5, 2}, YPointF{7.5, 2}})
        points.Add(p);
    drawer.PolyLineF(points, copy, YPoint{3, 4});
    EXPECT_EQ(bitmap.linePointF, (YPointF{10.5, 6}));
    // Copy replaces the background alpha of 255 with the half coverage. Column 5 is shared by the
    // samples at 4.5 and 5.5, and the second store overwrites the first instead of adding to it.
    EXPECT_EQ(bitmap.GetPixel(5, 6).GetAlpha(), 128);
    EXPECT_EQ(bitmap.GetPixel(4, 6).GetAlpha(), 128); // the first sample at x = 4.5
    EXPECT_EQ(bitmap.GetPixel(3, 6), YColor(0xFFFFFFFFu));
    // PolyLineF leaves the strip count alone.
    EXPECT_EQ(drawer.GetStripCount(), 4);
}
} // namespace
