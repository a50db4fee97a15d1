// Integer lines, their clipper, rectangle outlines and filled rectangles: the worked
// walks as recorded (x, y, coverage) tables, every per-mode routine against its walker
// and the scalar operator, the drawer slots, and clipping safety for any coordinates.
#include "RasterTestSupport.h"

#include "graphics/YInlineArray32.h"
#include "graphics/YLineFWalker.h"
#include "graphics/YLineWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YDrawerToYBitmap.h"
#include "raster/YFillRectangleWalker.h"
#include "raster/YRectangleOutlineWalker.h"
#include "raster/YScanlineFillWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{
using enum YBlendMode;
using Walk = std::vector<RecordedPixel>;

const YColor kOpaque{0xFF204060u};

// An opaque colour weighs each pixel by its coverage, so the recorded weights are the
// coverages of the walk.
Walk LineWalk(YPoint a, YPoint b, YRect clip = YRect{-100, -100, 100, 100})
{
    // The default clip reaches well past the unclipped cases below, so those walks are recorded
    // whole.
    RecordingSink sink;
    WalkLine(clip, a, b, kOpaque, sink);
    return sink.pixels;
}

RecordedPixel At(int32_t x, int32_t y, uint32_t coverage)
{
    return RecordedPixel{x, y, kOpaque.value, coverage};
}

TEST(YLineWalker, WorkedWalksInDrawingOrder)
{
    // From (0, 0) to (4, 1) the row rises by a quarter per column, so the pairs are 191/64,
    // 128/127 and 64/191, each adding up to 255, between two ends at full coverage. Which pixel of
    // a pair comes first follows the walk and is part of the expectation. A sloping segment given
    // right to left is walked from its left end, while a vertical one keeps the caller's
    // direction.
    const struct
    {
        YPoint a, b;
        Walk expected;
    } cases[] = {
        {{0, 0}, {4, 1}, {At(0, 0, 255), At(1, 0, 191), At(1, 1, 64), At(2, 1, 127), At(2, 0, 128), At(3, 1, 191),
                          At(3, 0, 64), At(4, 1, 255)}},
        {{0, 0}, {2, 1}, {At(0, 0, 255), At(1, 1, 127), At(1, 0, 128), At(2, 1, 255)}},
        {{0, 0}, {1, 3}, {At(0, 0, 255), At(0, 1, 170), At(1, 1, 85), At(1, 2, 170), At(0, 2, 85), At(1, 3, 255)}},
        {{4, 1}, {0, 0}, LineWalk({0, 0}, {4, 1})},
        {{3, 3}, {3, 3}, {At(3, 3, 255)}},
        {{0, 0}, {3, 0}, {At(0, 0, 255), At(1, 0, 255), At(2, 0, 255), At(3, 0, 255)}},
        {{2, 3}, {2, 1}, {At(2, 3, 255), At(2, 2, 255), At(2, 1, 255)}},
        {{0, 0}, {2, -2}, {At(0, 0, 255), At(1, -1, 255), At(2, -2, 255)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineWalk(c.a, c.b), c.expected) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
}

TEST(YLineWalker, ClippedWalkRestartsAtTheBoundary)
{
    const YRect clip{0, 0, 9, 9};
    // At x = 0 the true row is 4.25, cut to 4. The right end is computed back from (15, 8): 6
    // columns times 5/20 is 1.5, cut to 1, which gives row 7. The walk then runs from (0, 4) to
    // (9, 7) with a slope of 1/3 instead of the original 1/4, hence the repeating 255, 170/85,
    // 170/85.
    EXPECT_EQ(LineWalk({-5, 3}, {15, 8}, clip),
              (Walk{At(0, 4, 255), At(1, 4, 170), At(1, 5, 85), At(2, 5, 170), At(2, 4, 85), At(3, 5, 255),
                    At(4, 5, 170), At(4, 6, 85), At(5, 6, 170), At(5, 5, 85), At(6, 6, 255), At(7, 6, 170),
                    At(7, 7, 85), At(8, 7, 170), At(8, 6, 85), At(9, 7, 255)}));
    // Cut at the top row, the walk starts on its truncated intersection.
    EXPECT_EQ(LineWalk({0, 0}, {2, 1}, YRect{0, 1, 9, 9}), (Walk{At(2, 1, 255)}));
}

TEST(YLineWalker, ClipLineTable)
{
    // Each end is cut from its own side and the offset is truncated. For (3, -5) to (8, 15), the
    // top cut adds 5 * 5 / 20 = 1 to 3, and the bottom cut takes 6 * 5 / 20 = 1 from 8, giving x =
    // 4 and x = 7. The third row shows that the ends come back in left-to-right order, the fourth
    // that a rejected segment is left untouched.
    const YRect clip{0, 0, 9, 9};
    const struct
    {
        YPoint p0, p1;
        bool inside;
        YPoint q0, q1;
    } cases[] = {
        {{3, -5}, {8, 15}, true, {4, 0}, {7, 9}},
        {{-1, 12}, {12, -1}, true, {2, 9}, {9, 2}},
        {{15, 8}, {-5, 3}, true, {0, 4}, {9, 7}},
        {{-5, -5}, {-1, 20}, false, {-5, -5}, {-1, 20}},
        {{5, 5}, {5, 5}, true, {5, 5}, {5, 5}},
        // Differences far beyond 46341: the 64-bit products keep the true intersection.
        {{-2000000000, 0}, {2000000000, 9}, true, {0, 4}, {9, 5}},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, true, {0, 0}, {9, 9}},
    };
    for (const auto& c : cases)
    {
        // ClipLine changes its arguments, so the table entry stays intact for the messages.
        YPoint p0 = c.p0, p1 = c.p1;
        EXPECT_EQ(ClipLine(clip, p0, p1), c.inside);
        EXPECT_EQ(p0, c.q0) << c.p0.x << "," << c.p0.y;
        EXPECT_EQ(p1, c.q1) << c.p0.x << "," << c.p0.y;
    }
    YPoint a{1, 1}, b{2, 2};
    // An inverted clip holds no pixels and rejects whatever it is given.
    EXPECT_FALSE(ClipLine(YRect{5, 5, 4, 4}, a, b));
}

// How often each pixel was visited.
std::map<std::pair<int32_t, int32_t>, int> Visits(const Walk& walk)
{
    std::map<std::pair<int32_t, int32_t>, int> visits;
    for (const auto& p : walk)
        ++visits[{p.x, p.y}];
    return visits;
}

TEST(YLineWalker, NoPixelTwiceAndCoveragesPairUp)
{
    std::mt19937 engine(7);
    for (int i = 0; i < 300; ++i)
    {
        // Coordinates run from -20 to 20, inside the default clip, so clipping has no part in this
        // property.
        const YPoint a{int32_t(engine() % 41) - 20, int32_t(engine() % 41) - 20};
        const YPoint b{int32_t(engine() % 41) - 20, int32_t(engine() % 41) - 20};
        const Walk walk = LineWalk(a, b);
        // A second visit would blend a pixel twice; under Invert that would restore it and leave a
        // hole in the line.
        for (const auto& [pixel, count] : Visits(walk))
            ASSERT_EQ(count, 1) << pixel.first << "," << pixel.second;
        // Weight 0 is excluded as well: a neighbour without coverage is not passed to the sink at
        // all.
        for (const auto& p : walk)
            ASSERT_TRUE(p.weight >= 1 && p.weight <= 255);
        // The reverse draws the same pixels (a vertical segment in its own order).
        Walk reverse = LineWalk(b, a);
        // Position alone is a complete key here because the loop above has established that no
        // pixel repeats.
        const auto byPosition = [](const RecordedPixel& p, const RecordedPixel& q) {
            return std::pair(p.x, p.y) < std::pair(q.x, q.y);
        };
        Walk forward = walk;
        std::sort(forward.begin(), forward.end(), byPosition);
        std::sort(reverse.begin(), reverse.end(), byPosition);
        ASSERT_EQ(forward, reverse);
    }
}

Walk OutlineWalk(YRect rect, YRect clip = YRect{0, 0, 20, 20})
{
    RecordingSink sink;
    WalkRectangleOutline(clip, rect, kOpaque, sink);
    return sink.pixels;
}

TEST(YRectangleOutlineWalker, VisitCounts)
{
    // A 5 by 5 outline has 16 pixels. With a single row the top and bottom edges coincide, so all
    // 5 are visited twice. With a single column the sides cover only the 3 rows between the ends,
    // so just those repeat. A single pixel is drawn by both the top and the bottom edge.
    const struct
    {
        YRect rect;
        size_t pixels, twice;
    } cases[] = {
        {{2, 3, 6, 7}, 16, 0}, {{2, 5, 6, 6}, 10, 0}, {{2, 5, 6, 5}, 5, 5}, {{4, 1, 4, 5}, 5, 3}, {{4, 4, 4, 4}, 1, 1},
    };
    for (const auto& c : cases)
    {
        const auto visits = Visits(OutlineWalk(c.rect));
        size_t twice = 0;
        for (const auto& [pixel, count] : visits)
        {
            EXPECT_TRUE(pixel.first == c.rect.left || pixel.first == c.rect.right || pixel.second == c.rect.top ||
                        pixel.second == c.rect.bottom);
            // Adds 1 for a pixel visited exactly twice.
            twice += count == 2;
        }
        EXPECT_EQ(visits.size(), c.pixels) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(twice, c.twice);
    }
    // The top edge above the clip is skipped; the sides start at the clip's top.
    const auto clipped = Visits(OutlineWalk(YRect{2, 0, 6, 7}, YRect{0, 3, 20, 20}));
    // Five pixels of the bottom edge, plus rows 3 to 6 on each of the two sides.
    EXPECT_EQ(clipped.size(), size_t(5 + 2 * 4));
    // (3, 3) lies between the sides on the clip's first row; a top edge moved down to the clip
    // instead of skipped would fill it.
    EXPECT_TRUE(clipped.count({2, 3}) && !clipped.count({3, 3}));
}

TEST(YFillRectangleWalker, FullCoverageWeighsByTheAlphaAlone)
{
    RecordingSink sink;
    YRect rect{-2, 1, 300, 2};
    // The rectangle is cut in place: -2 becomes 0 and 300 becomes 299, leaving 300 columns by 2
    // rows.
    WalkFillRectangle(YRect{0, 0, 299, 5}, rect, YColor(0x7F112233u), sink);
    EXPECT_EQ(rect, (YRect{0, 1, 299, 2}));
    ASSERT_EQ(sink.pixels.size(), size_t(600));
    for (size_t i = 0; i < sink.pixels.size(); ++i)
    {
        // The index modulo 300 gives the column, so pixels must arrive row by row from left to
        // right.
        EXPECT_EQ(sink.pixels[i].x, int32_t(i % 300));
        EXPECT_EQ(sink.pixels[i].weight, ColourWeight(0x7F, 255));
    }
    // Full coverage returns the alpha unchanged; a plain product shifted by 8 would give 0x7E.
    EXPECT_EQ(ColourWeight(0x7F, 255), 0x7Fu);
}

struct LineFillRoutineFixture : RoutineWalkerFixture
{
    LineFillRoutineFixture() : RoutineWalkerFixture(37, 10, 3, YRect{1, 1, 35, 8}) {}

    // A partial alpha, so that the weights depend on both the alpha and the coverage.
    const YColor colour{0xC8306090u};

    // Draws each shape twice, once through the routine compiled for M and once through the walker
    // feeding the scalar operator for M, then compares the two. Reset separates the shapes. Each
    // of them crosses the clip of 1 to 35 by 1 to 8 on at least one side, so clipping is compared
    // along with blending.
    template <YBlendMode M>
    void CheckMode()
    {
        ScalarSink<M> sink{viaWalker};
        Reset();
        viaRoutine.DrawLine<M>({-4, 2}, {40, 9}, colour);
        WalkLine(clip, {-4, 2}, {40, 9}, colour, sink);
        ExpectSame("DrawLine", M);
        Reset();
        viaRoutine.DrawLineF<M>({-4.5, 2.25}, {40, 9.75}, colour);
        WalkLineF(clip, {-4.5, 2.25}, {40, 9.75}, colour, sink);
        ExpectSame("DrawLineF", M);
        Reset();
        viaRoutine.Rectangle<M>({0, 2, 30, 12}, colour);
        WalkRectangleOutline(clip, {0, 2, 30, 12}, colour, sink);
        ExpectSame("Rectangle", M);
        Reset();
        // Both calls take the rectangle by reference and the walker clips it in place, so each
        // side gets its own copy.
        YRect a{-3, 0, 33, 7}, b = a;
        viaRoutine.FillRectangle<M>(a, colour);
        WalkFillRectangle(clip, b, colour, sink);
        ExpectSame("FillRectangle", M);
        Reset();
        // The outline crosses itself and has one horizontal edge, from (0, 7) to (40, 7).
        const YPoint star[] = {{10, -2}, {16, 19}, {0, 7}, {40, 7}, {4, 19}};
        viaRoutine.FillPolygon<M>(star, 5, YPoint{}, colour);
        std::vector<YPolygonEdge> edges;
        // The walker works on prepared edges, so the outline is converted first. The routine above
        // gets a zero offset, which keeps both in the same coordinates.
        YPolygonEdge::AddOutline(edges, star, 5);
        YScanlineFill::Walk(clip, edges, colour, sink);
        ExpectSame("FillPolygon", M);
    }
};

TEST_F(LineFillRoutineFixture, EveryRoutineIsWalkerAndOperator)
{
// Expands to one CheckMode call per mode in the list, so a mode added there is tested without a
// change here. The bare names resolve through the using enum declaration.
#define Y_CHECK(name) CheckMode<name>();
    Y_FOR_EACH_BLEND_MODE(Y_CHECK)
#undef Y_CHECK
}

TEST(YFillRectangle, CopyAndOpaqueAlphaBlendStoreTheWordAndMarkTheBitmap)
{
    for (const YColor colour : {YColor(0x00123456u), YColor(0xFF123456u)})
        for (YBlendMode mode : {Copy, AlphaBlend})
        {
            YBitmap bitmap(6, 4);
            // Cleared first, so that a set flag afterwards can only come from the fill.
            bitmap.SetChanged(false);
            YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
            // The corners are given in reverse; the drawer puts them in order and fills columns 1
            // to 4 and rows 1 to 2, edges included.
            drawer.FillRectangle(YRect{4, 2, 1, 1}, colour, mode);
            // Copy stores the word whatever its alpha. AlphaBlend does so only at alpha 255; at
            // alpha 0 it changes no pixel and must leave the flag clear.
            const bool stores = mode == Copy || colour.GetAlpha() == 255;
            EXPECT_EQ(bitmap.IsChanged(), stores);
            EXPECT_EQ(bitmap.GetPixel(1, 1), stores ? colour : YColor(0xFFFFFFFFu));
            EXPECT_EQ(bitmap.GetPixel(4, 2), stores ? colour : YColor(0xFFFFFFFFu));
            // One column right of the fill; the next check is one row below it.
            EXPECT_EQ(bitmap.GetPixel(5, 2), YColor(0xFFFFFFFFu));
            EXPECT_EQ(bitmap.GetPixel(1, 3), YColor(0xFFFFFFFFu));
        }
}

TEST(YFillRectCopy, ClipsTheRectangleInPlaceAndStoresTheWord)
{
    YBitmap bitmap(6, 4);
    bitmap.SetChanged(false);
    // Unlike the drawer's FillRectangle, this call does not reorder the corners, so the flag stays
    // clear as well.
    YRect outside{4, 2, 3, 1}; // inverted: nothing is left
    bitmap.FillRectCopy(outside, YColor(0x00123456u));
    EXPECT_FALSE(bitmap.IsChanged());
    EXPECT_EQ(bitmap.GetPixel(3, 1), YColor(0xFFFFFFFFu));

    YRect rect{-2, 1, 2, 9};
    bitmap.FillRectCopy(rect, YColor(0x00123456u));
    // Cut to the 6 by 4 bitmap: left -2 becomes 0, bottom 9 becomes 3.
    EXPECT_EQ(rect, (YRect{0, 1, 2, 3}));
    EXPECT_TRUE(bitmap.IsChanged());
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y), x <= 2 && y >= 1 ? YColor(0x00123456u) : YColor(0xFFFFFFFFu)) << x << y;
}

// The Overlay column from its formula: o = ((A x 255) + 255) >> 8; a transparent pixel
// takes the colour with alpha o, others mix each channel by o and add o to their alpha.
uint32_t OverlayFormula(uint32_t pixel, YColor colour)
{
    // For A = 0x80, (32640 + 255) >> 8 is 128, so o equals A; the ends 0 and 255 also map to
    // themselves.
    const uint32_t a = colour.GetAlpha(), o = ((a * 255) + 255) >> 8, pixelAlpha = pixel >> 24;
    // This holds for a colour of alpha 0, too: its channels are stored with alpha 0 and the pixel
    // stays transparent.
    if (pixelAlpha == 0)
        return (colour.value & 0xFFFFFFu) | (o << 24);
    // Alphas add and stop at 255: 0x40 under o = 0x80 gives 0xC0, while white stays at 255.
    uint32_t result = std::min(o + pixelAlpha, 255u) << 24;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t d = (pixel >> shift) & 0xFF, s = (colour.value >> shift) & 0xFF;
        // The two ends bypass the mix because the shift by 8 loses a step: 255 * 255 >> 8 is 254,
        // so a colour of alpha 0 would darken white. In between, d = 0x40 and s = 0x60 at o = 128
        // give (64 * 127 + 96 * 128) >> 8 = 79.
        const uint32_t mixed = a == 255 ? s : a == 0 ? d : (d * (255 - o) + s * o) >> 8;
        result |= mixed << shift;
    }
    return result;
}

TEST(YOverlayVerticalSpan, DrawsTheClippedColumnByTheOverlayFormula)
{
    const uint32_t backgrounds[] = {0x00000000u, 0xFFFFFFFFu, 0x40806040u};
    for (const uint32_t background : backgrounds)
        for (const YColor colour : {YColor(0xFF204060u), YColor(0x80204060u), YColor(0x00204060u)})
        {
            YBitmap down(4, 8), up(4, 8);
            for (YBitmap* bitmap : {&down, &up})
            {
                bitmap->Fill(YColor(background));
                bitmap->SetChanged(false);
            }
            // The same rows are given downwards and upwards, and both must cover 2 to 6 inclusive.
            down.OverlayVerticalSpan(1, 6, 2, colour);
            up.OverlayVerticalSpan(1, 2, 6, colour);
            // The span leaves the changed flag clear even though it writes pixels, in contrast to
            // FillRectCopy.
            EXPECT_FALSE(down.IsChanged());
            for (int32_t y = 0; y < 8; ++y)
                for (int32_t x = 0; x < 4; ++x)
                {
                    const uint32_t expected = x == 1 && y >= 2 && y <= 6 ? OverlayFormula(background, colour) : background;
                    ASSERT_EQ(down.GetPixel(x, y).value, expected) << std::hex << background << " " << colour.value;
                    ASSERT_EQ(up.GetPixel(x, y).value, expected);
                }
        }
    // Rows cut to the clip; a column outside the clip's columns draws nothing.
    YBitmap bitmap(4, 8);
    bitmap.Fill(YColor(0u));
    bitmap.SetClipRect(YRect{1, 3, 2, 4});
    // Only rows 3 and 4 remain. They were transparent, so they take the colour word as it is, with
    // o = 0x80 as alpha.
    bitmap.OverlayVerticalSpan(1, -50, 50, YColor(0x80204060u));
    bitmap.OverlayVerticalSpan(3, 0, 7, YColor(0x80204060u));
    bitmap.OverlayVerticalSpan(0, 0, 7, YColor(0x80204060u));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y).value, x == 1 && (y == 3 || y == 4) ? 0x80204060u : 0u) << x << "," << y;
}

TEST(YRectangleOutline, InvertTwiceOnAOneRowRectangleRestoresIt)
{
    YBitmap bitmap;
    MakeNoiseBitmap(bitmap, 8, 8, 4);
    YBitmap before;
    // The same arguments give the same noise, so this serves as the untouched copy.
    MakeNoiseBitmap(before, 8, 8, 4);
    YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
    // Top and bottom are both row 5, so each pixel is inverted twice and returns to its old value.
    drawer.Rectangle(YRect{6, 5, 2, 5}, YColor(0xFF000000u), Invert);
    EXPECT_EQ(std::memcmp(bitmap.GetPixels(), before.GetPixels(), 8 * 8 * 4), 0);
    drawer.Rectangle(YRect{6, 7, 2, 3}, YColor(0xFF000000u), Invert);
    int changed = 0;
    for (int32_t i = 0; i < 64; ++i)
        changed += bitmap.GetPixels()[i] != before.GetPixels()[i];
    // A full 5 by 5 outline visits its 16 pixels once each, so all of them differ; this also shows
    // that Invert does change pixels.
    EXPECT_EQ(changed, 16);
}

TEST(YDrawerLines, StripCountsCurrentPointAndPolyLine)
{
    YBitmap bitmap(12, 12);
    YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
    const YLinePaint copy{YColor(0xFF000000u), 1, int32_t(Copy)};
    const YLinePaint none{YColor(0xFF000000u), 1, 0};
    const auto black = [&](int32_t x, int32_t y) { return bitmap.GetPixel(x, y) == YColor(0xFF000000u); };
    // A fresh bitmap has no current point, so the first call only sets it, though it counts as a
    // strip.
    drawer.LineTo({1, 1}, copy); // places only
    EXPECT_EQ(drawer.GetStripCount(), 1);
    EXPECT_FALSE(black(1, 1));
    drawer.LineTo({1, 1}, copy); // same point: nothing, counted
    EXPECT_FALSE(black(1, 1));
    drawer.LineTo({5, 1}, none); // no mode: nothing, point stays
    EXPECT_EQ(bitmap.linePoint, (YPoint{1, 1}));
    drawer.LineTo({1, 4}, copy);
    // The line starts at (1, 1), which proves that the call without a mode did not move the point
    // to (5, 1).
    EXPECT_TRUE(black(1, 1) && black(1, 4) && !black(5, 1));
    EXPECT_EQ(drawer.GetStripCount(), 4);
    // Forgets the current point, so the next LineTo only places again and (9, 9) stays white.
    drawer.EndLineToF();
    drawer.LineTo({9, 9}, copy);
    EXPECT_FALSE(black(9, 9));

    YInlineArray32 points;
    // The duplicate adds no segment. With the offset (5, 8) the path runs from (5, 8) to (9, 8) to
    // (9, 10), and the last point becomes the current one.
    for (YPoint p : {YPoint{0, 0}, YPoint{0, 0}, YPoint{4, 0}, YPoint{4, 2}})
        points.Add(p);
    drawer.PolyLine(points, copy, YPoint{5, 8});
    EXPECT_TRUE(black(5, 8) && black(9, 8) && black(9, 10) && !black(5, 10));
    EXPECT_EQ(bitmap.linePoint, (YPoint{9, 10}));
    // A Line with equal ends draws its one pixel, whereas LineTo onto the current point draws
    // nothing.
    drawer.Line(YPoint{11, 0}, YPoint{11, 0}, copy);
    EXPECT_TRUE(black(11, 0));
}

// Any coordinates, clips and modes: nothing is written outside the clip.
TEST(YLineFillSafety, ExtremeGeometryStaysInsideTheClip)
{
    ExpectExtremeDrawsStayInsideTheClip(99, 600, [](const ExtremeDraw& shape) {
        const YRect& rect = shape.rect;
        // A random word, so the alpha varies along with the channels.
        const YColor colour{uint32_t(shape.engine())};
        // The call number picks the shape, so lines, outlines and fills take turns; the corners go
        // in as they come, reversed or far outside.
        if (shape.call % 3 == 0)
            shape.drawer.Line(YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom},
                              {colour, 1, int32_t(shape.mode)});
        else if (shape.call % 3 == 1)
            shape.drawer.Rectangle(rect, colour, shape.mode);
        else
            shape.drawer.FillRectangle(rect, colour, shape.mode);
    });
}
} // namespace
