// Circles, filled circles and rounded rectangles: the worked coverages as recorded
// tables, visit counts, radius limits, every per-mode routine against its walker and the
// scalar operator, the drawer slots, the graph slots, and clipping safety.
#include "RasterTestSupport.h"

#include "graphics/YColorPair.h"
#include "raster/YBlendModeNames.h"
#include "raster/YCircleWalker.h"
#include "raster/YDrawerToYBitmap.h"
#include "raster/YRoundRectangleWalker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
using enum YBlendMode;
using Walk = std::vector<RecordedPixel>;
using Coverages = std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>>;

// Alpha is 0xFF, so the weight a sink records equals the bare coverage and the expected tables can
// be written as plain 0..255 values.
const YColor kOpaque{0xFF204060u};
// Wide enough to leave shapes up to radius 100 around the origin uncut. Tests of the radius limit
// near 46340 pass their own one-pixel clip instead, which keeps the recorded walk tiny.
const YRect kWide{-1000, -1000, 1000, 1000};

// An opaque colour weighs each pixel by its coverage.
Walk CircleWalk(int32_t radius, YRect clip = kWide)
{
    RecordingSink sink;
    WalkCircle(clip, YPoint{0, 0}, radius, kOpaque, sink);
    return sink.pixels;
}

// Groups the weights by pixel. The length of a pixel's vector is its visit count, so comparing
// with a one-element vector checks both the coverage and that the pixel was visited once. Drawing
// order between pixels is lost, so tests that care about it compare the Walk itself.
Coverages ByPosition(const Walk& walk)
{
    Coverages out;
    for (const RecordedPixel& p : walk)
        out[{p.x, p.y}].push_back(p.weight);
    return out;
}

RecordedPixel At(int32_t x, int32_t y, uint32_t coverage)
{
    return RecordedPixel{x, y, kOpaque.value, coverage};
}

// Compares the walk itself, so order counts: the four axis points, then the outer pixels of the
// step x = 1 with their mirrored and swapped places, then the inner ones. At x = 1 the edge lies
// at sqrt(4 - 1) = 1.732, so row 2 gets 0.732 * 255 = 186 and row 1 the remaining 69. The inner
// pixel (1, 1) lies on the diagonal, where swapping x and y gives the same place, hence four
// entries and not eight.
TEST(YCircleWalker, RadiusTwoInDrawingOrder)
{
    const Walk expected = {At(0, 2, 255),   At(0, -2, 255),  At(2, 0, 255),    At(-2, 0, 255),  At(1, 2, 186),
                           At(1, -2, 186),  At(-1, 2, 186),  At(-1, -2, 186),  At(2, 1, 186),   At(2, -1, 186),
                           At(-2, 1, 186),  At(-2, -1, 186), At(1, 1, 69),     At(1, -1, 69),   At(-1, 1, 69),
                           At(-1, -1, 69)};
    EXPECT_EQ(CircleWalk(2), expected);
}

// Each step splits 255 between two neighbouring pixels. Radius 3 at x = 1 has its edge at sqrt(8)
// = 2.828, giving 211 to row 3 and 44 to row 2. Where the root is whole, as for radius 5 at x = 3,
// the inner pixel takes 255 and the outer one is still plotted with 0, so zero-coverage pixels
// belong to the counts.
TEST(YCircleWalker, WorkedCoveragesCountsAndNoPixelTwice)
{
    const struct
    {
        int32_t radius;
        // Radius 3 gives 32: 4 axis points, 8 outer and 8 inner pixels for x = 1, then 8 outer
        // pixels for x = 2 and only 4 for the inner (2, 2), which lies on the diagonal.
        size_t plots;
        // Position and coverage of chosen pixels. The large radii leave this empty and check only
        // the plot count and that no pixel repeats.
        std::vector<std::pair<std::pair<int32_t, int32_t>, uint32_t>> samples;
    } cases[] = {
        {1, 8, {{{0, 1}, 255}, {{1, 1}, 0}, {{-1, -1}, 0}}},
        {3, 32, {{{1, 3}, 211}, {{1, 2}, 44}, {{3, 2}, 60}, {{2, 2}, 195}, {{-3, 0}, 255}}},
        {4, 40, {{{1, 4}, 222}, {{1, 3}, 33}, {{4, 2}, 118}, {{3, 2}, 137}, {{3, 3}, 164}}},
        {5, 56, {{{1, 5}, 229}, {{1, 4}, 26}, {{2, 5}, 148}, {{2, 4}, 107}, {{3, 5}, 0}, {{4, 3}, 255}, {{4, 4}, 0}}},
        {10, 112, {}},
        {100, 1128, {}},
    };
    for (const auto& c : cases)
    {
        const Walk walk = CircleWalk(c.radius);
        EXPECT_EQ(walk.size(), c.plots) << c.radius;
        const Coverages at = ByPosition(walk);
        // The map holds one entry per distinct pixel, so equal sizes mean that no position was
        // recorded twice.
        EXPECT_EQ(at.size(), walk.size()) << "a pixel plotted twice at radius " << c.radius;
        for (const auto& [position, coverage] : c.samples)
            EXPECT_EQ(at.at(position), std::vector<uint32_t>{coverage}) << c.radius;
    }
}

TEST(YCircleWalker, RadiusEdges)
{
    // Radius 0: the centre four times and nothing after its axis points.
    EXPECT_EQ(CircleWalk(0), Walk(4, At(0, 0, 255)));
    // A negative radius is its magnitude, also when the clip cuts the circle.
    EXPECT_EQ(ByPosition(CircleWalk(-3)), ByPosition(CircleWalk(3)));
    // Cuts the circle at x = 2, so its right axis point and the pixels beside it at x = 3 drop
    // out. The results are compared by position, which leaves the drawing order of a negative
    // radius open.
    const YRect cut{-10, -10, 2, 10};
    EXPECT_EQ(ByPosition(CircleWalk(-3, cut)), ByPosition(CircleWalk(3, cut)));
    // Without this, the comparison above would also pass if both walks drew nothing.
    EXPECT_FALSE(CircleWalk(3, cut).empty());
    // One clip pixel on an axis point: only that pixel.
    EXPECT_EQ(CircleWalk(7, YRect{7, 0, 7, 0}), Walk{At(7, 0, 255)});
    // The largest radius still draws; above it nothing runs.
    EXPECT_EQ(CircleWalk(46340, YRect{46340, 0, 46340, 0}), Walk{At(46340, 0, 255)});
    // 46340 squared is 2147395600 and fits a signed 32-bit integer, while 46341 squared is
    // 2147488281 and does not. The clip sits on the axis point that would be drawn, so an empty
    // walk comes from the radius and not from clipping.
    EXPECT_TRUE(CircleWalk(46341, YRect{46341, 0, 46341, 0}).empty());
    // The magnitude of INT32_MIN has no int32_t value, so this negative radius cannot simply be
    // negated like -3 and must draw nothing.
    EXPECT_TRUE(CircleWalk(INT32_MIN).empty());
}

Walk DiscWalk(int32_t radius, YRect clip = kWide)
{
    RecordingSink sink;
    WalkFilledCircle(clip, YPoint{0, 0}, radius, kOpaque, sink);
    return sink.pixels;
}

// The rim values equal 255 * (1 + radius - distance), rounded to nearest. For radius 3, pixel (1,
// 3) is 3.162 from the centre and gets 214, and (2, 3) at 3.606 gets 101. Pixels whose distance is
// at most the radius get 255.
TEST(YFilledCircleWalker, WorkedCoverages)
{
    // One above the largest coverage, so a pixel that must not be visited stays distinct from one
    // visited with coverage 0.
    constexpr uint32_t o = 256; // not visited
    // Indexed as [y + 3][x + 3], with the disc's centre at [3][3]. Only the four corners are
    // unvisited, which leaves 45 pixels.
    const uint32_t radius3[7][7] = {{o, 101, 214, 255, 214, 101, o},       {101, 255, 255, 255, 255, 255, 101},
                                    {214, 255, 255, 255, 255, 255, 214}, {255, 255, 255, 255, 255, 255, 255},
                                    {214, 255, 255, 255, 255, 255, 214}, {101, 255, 255, 255, 255, 255, 101},
                                    {o, 101, 214, 255, 214, 101, o}};
    const Coverages at = ByPosition(DiscWalk(3));
    size_t visited = 0;
    for (int32_t y = -3; y <= 3; ++y)
        for (int32_t x = -3; x <= 3; ++x)
        {
            const uint32_t expected = radius3[y + 3][x + 3];
            if (expected == o)
                EXPECT_FALSE(at.contains({x, y})) << x << "," << y;
            else
            {
                EXPECT_EQ(at.at({x, y}), std::vector<uint32_t>{expected}) << x << "," << y;
                ++visited;
            }
        }
    // The loop looks only inside the 7 x 7 square. Equal totals show that the walk touched nothing
    // outside it.
    EXPECT_EQ(at.size(), visited);

    const Coverages one = ByPosition(DiscWalk(1));
    EXPECT_EQ(one.size(), 9u);
    EXPECT_EQ(one.at({-1, -1}), std::vector<uint32_t>{149});
    EXPECT_EQ(one.at({0, 1}), std::vector<uint32_t>{255});

    const Coverages five = ByPosition(DiscWalk(5));
    const uint32_t top[] = {157, 230, 255, 230, 157};
    for (int32_t x = -2; x <= 2; ++x)
    {
        EXPECT_EQ(five.at({x, -5}), std::vector<uint32_t>{top[x + 2]});
        EXPECT_EQ(five.at({x, 5}), std::vector<uint32_t>{top[x + 2]});
    }
    // The formula would still give (3, -5) a coverage of 43, but it lies beyond the half-width of
    // that row and a disc does not visit it. The rounded rectangle of radius 5 further down does
    // draw its matching pixel with 43.
    EXPECT_FALSE(five.contains({3, -5}));
    EXPECT_EQ(five.at({-4, 4}), std::vector<uint32_t>{88});
    EXPECT_EQ(five.at({4, -4}), std::vector<uint32_t>{88});
    EXPECT_FALSE(five.contains({5, 4}));

    // A filled circle draws nothing for radius 0 or below, unlike the outline, which plots its
    // centre for 0 and takes the magnitude of a negative radius.
    EXPECT_TRUE(DiscWalk(0).empty());
    EXPECT_TRUE(DiscWalk(-4).empty());
    EXPECT_TRUE(DiscWalk(46341).empty());
    // Clipped above the centre: the first visible row is a cap row.
    const Coverages clipped = ByPosition(DiscWalk(3, YRect{-10, -2, 10, 10}));
    // Row -2 is now the first one walked, and it must start with the coverages of its own height,
    // not those of the row -3 that was cut away.
    EXPECT_EQ(clipped.at({-2, -2}), std::vector<uint32_t>{DiscCoverage(3, -2, -2)});
    EXPECT_FALSE(clipped.contains({0, -3}));
}

// Small discs look their spans and coverages up in a table kept per radius, larger ones
// work them out pixel by pixel: on either side of the table's limit, and after switching
// radius back and forth, every row spans its half-width and every end its coverage.
TEST(YFilledCircleWalker, TabledAndComputedDiscsAgree)
{
    // The two values around YDiscTable::MaxRadius take the tabled and the computed path. Radius 7
    // returns after other radii have been drawn, so an entry left over from another radius would
    // show as wrong spans or coverages.
    for (int32_t radius : {2, 7, YDiscTable::MaxRadius, YDiscTable::MaxRadius + 1, 7, 40})
    {
        const Coverages at = ByPosition(DiscWalk(radius));
        // Counts the distinct pixels of each row, keyed by y.
        std::map<int32_t, int32_t> rowWidths;
        for (const auto& [position, weights] : at)
        {
            ++rowWidths[position.second];
            const int32_t x = position.first, y = position.second;
            const int64_t h = DiscHalfWidth(radius, y);
            ASSERT_LE(std::abs(x), h) << radius << ": " << x << "," << y;
            // Partial coverage is expected only at the two ends of a row and along the whole top
            // and bottom rows. In the radius 3 table those rows read 101, 214, 255, 214, 101, so
            // their inner pixels are not simply 255.
            if (std::abs(x) == h || std::abs(y) == radius)
                EXPECT_EQ(weights, std::vector<uint32_t>{DiscCoverage(radius, x, y)}) << radius << ": " << x << "," << y;
            else
                EXPECT_EQ(weights, std::vector<uint32_t>{255}) << radius << ": " << x << "," << y;
        }
        ASSERT_EQ(rowWidths.size(), size_t(2 * radius + 1)) << radius;
        // Each x was already shown to lie within the half-width, so a count of 2 * h + 1 leaves no
        // gap in the row. For radius 3, row 3 has h = 2 and 5 pixels, and row 2 has h = 3 and 7
        // pixels.
        for (const auto& [y, width] : rowWidths)
            EXPECT_EQ(width, 2 * DiscHalfWidth(radius, y) + 1) << radius << ": row " << y;
    }
    // A clip cutting the ends off: the cut ends take the coverage of their own place.
    const Coverages clipped = ByPosition(DiscWalk(6, YRect{-3, -10, 2, 10}));
    // The clip makes x = -3 the first pixel of its row, but it is only about 3.2 from the centre
    // of a disc of radius 6. Being first in the clipped span must not give it a rim weight.
    EXPECT_EQ(clipped.at({-3, 1}), std::vector<uint32_t>{DiscCoverage(6, -3, 1)});
    EXPECT_EQ(clipped.at({2, -2}), std::vector<uint32_t>{DiscCoverage(6, 2, -2)});
}

Walk FillRoundWalk(YRect rect, int32_t radius, YRect clip = kWide)
{
    RecordingSink sink;
    WalkFillRoundRectangle(clip, rect, radius, kOpaque, sink);
    return sink.pixels;
}

Walk RoundOutlineWalk(YRect rect, int32_t radius, YRect clip = kWide)
{
    RecordingSink sink;
    WalkRoundRectangleOutline(clip, rect, radius, kOpaque, sink);
    return sink.pixels;
}

// The corner weights follow the same distance rule as the disc, measured from the corner circle's
// centre at (left + r, top + r). For radius 2 the corner pixel is 2.828 away and gets 44, its
// neighbour 2.236 away gets 195. Which faint pixels are visited is part of the expectation: at
// radius 4, column 0 of row 1 is visited with coverage 0, while its mirror across the diagonal is
// not visited.
TEST(YFillRoundRectangleWalker, WorkedCornerWeights)
{
    constexpr uint32_t o = 256; // not visited
    const struct
    {
        int32_t radius, width, height;
        std::vector<std::vector<uint32_t>> rows; // columns L..L + r of rows T..T + r
    } cases[] = {
        {2, 6, 5, {{44, 195, 255}, {195, 255, 255}, {255, 255, 255}}},
        {3, 10, 8, {{o, 101, 214, 255}, {101, 255, 255, 255}, {214, 255, 255, 255}, {255, 255, 255, 255}}},
        {4, 12, 12, {{o, o, 135, 224, 255}, {0, 255, 255, 255, 255}, {135, 255, 255, 255, 255},
                     {224, 255, 255, 255, 255}, {255, 255, 255, 255, 255}}},
        {5, 14, 14, {{o, o, 43, 157, 230, 255}, {o, 88, 255, 255, 255, 255}, {43, 255, 255, 255, 255, 255},
                     {157, 255, 255, 255, 255, 255}, {230, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 255, 255}}},
    };
    for (const auto& c : cases)
    {
        // Edges are inclusive, so width 6 from x = 3 ends at 8. The rectangle starts away from the
        // origin so that a corner computed from 0 instead of from the rectangle would fail.
        const YRect rect{3, 5, 3 + c.width - 1, 5 + c.height - 1};
        const Walk walk = FillRoundWalk(rect, c.radius);
        const Coverages at = ByPosition(walk);
        EXPECT_EQ(at.size(), walk.size()) << "a pixel visited twice at radius " << c.radius;
        for (int32_t row = 0; row <= c.radius; ++row)
            for (int32_t col = 0; col <= c.radius; ++col)
            {
                const uint32_t expected = c.rows[row][col];
                // The four corners are mirror images.
                for (const auto& [x, y] : {std::pair{rect.left + col, rect.top + row},
                                          std::pair{rect.right - col, rect.top + row},
                                          std::pair{rect.left + col, rect.bottom - row},
                                          std::pair{rect.right - col, rect.bottom - row}})
                    if (expected == o)
                        EXPECT_FALSE(at.contains({x, y})) << c.radius << " " << x << "," << y;
                    else
                        EXPECT_EQ(at.at({x, y}), std::vector<uint32_t>{expected}) << c.radius << " " << x << "," << y;
            }
    }
}

TEST(YFillRoundRectangleWalker, RadiusLimits)
{
    // The radius is limited to (smaller side - 1) / 2 in whole numbers: 9 rows allow 4, and the 3
    // columns of the next line allow 1. A side of 2 gives 0, which is why the two-column rectangle
    // below has no rounded corners.
    EXPECT_EQ(FillRoundWalk({0, 0, 19, 8}, 7), FillRoundWalk({0, 0, 19, 8}, 4));
    EXPECT_EQ(FillRoundWalk({0, 0, 2, 9}, 5), FillRoundWalk({0, 0, 2, 9}, 1));
    // Radius 0 (also every negative radius, and 1 or 2 pixels across): each pixel once.
    for (const auto& [rect, radius] : {std::pair{YRect{0, 0, 6, 4}, 0}, std::pair{YRect{0, 0, 6, 4}, -3},
                                       std::pair{YRect{2, 2, 2, 2}, 5}, std::pair{YRect{0, 0, 1, 7}, 3}})
    {
        const Walk walk = FillRoundWalk(rect, radius);
        const Coverages at = ByPosition(walk);
        EXPECT_EQ(walk.size(), size_t(rect.right - rect.left + 1) * size_t(rect.bottom - rect.top + 1));
        EXPECT_EQ(at.size(), walk.size());
        for (const RecordedPixel& p : walk)
            EXPECT_EQ(p.weight, 255u);
    }
    // 7 x 7 with radius 1 and 3 x 3 with any radius: 149 at the four corners only.
    for (const auto& [rect, radius] : {std::pair{YRect{0, 0, 6, 6}, 1}, std::pair{YRect{0, 0, 2, 2}, 9}})
        for (const RecordedPixel& p : FillRoundWalk(rect, radius))
        {
            // With radius 1 the only partly covered pixel of a corner is 1.414 from the corner
            // centre, giving 0.586 * 255 = 149.
            const bool corner = (p.x == rect.left || p.x == rect.right) && (p.y == rect.top || p.y == rect.bottom);
            EXPECT_EQ(p.weight, corner ? 149u : 255u) << p.x << "," << p.y;
        }
    // Clipped: exactly the unclipped pixels inside the clip.
    const YRect clip{4, -3, 9, 3};
    // Built by filtering the unclipped walk, so the clipped walk must keep the weights of the full
    // shape. The clip reaches above the top edge and cuts through the corner and the body.
    Walk expected;
    for (const RecordedPixel& p : FillRoundWalk({0, 0, 13, 13}, 5))
        if (p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom)
            expected.push_back(p);
    EXPECT_EQ(ByPosition(FillRoundWalk({0, 0, 13, 13}, 5, clip)), ByPosition(expected));
}

// Each corner is a quarter of the circle outline, so its numbers are those of WalkCircle. With
// radius 5 the top-left corner centre is (15, 25), and pixel (14, 20) is the circle's (1, 5) with
// 229, while (14, 21) is its (1, 4) with 26.
TEST(YRoundRectangleOutlineWalker, WorkedCornersAndVisits)
{
    // Radius 5, top-left corner of a large rectangle: the worked coverages.
    const YRect rect{10, 20, 60, 50};
    const Walk walk = RoundOutlineWalk(rect, 5);
    const Coverages at = ByPosition(walk);
    EXPECT_EQ(at.size(), walk.size());
    // The last two entries lie in the bottom-right corner, centred at (55, 45), and check that the
    // mirrored pixels keep the zero coverages of (3, 5) and (4, 4).
    const std::pair<std::pair<int32_t, int32_t>, uint32_t> worked[] = {
        {{15, 20}, 255}, {{10, 25}, 255}, {{14, 20}, 229}, {{14, 21}, 26},  {{10, 24}, 229}, {{11, 24}, 26},
        {{13, 20}, 148}, {{13, 21}, 107}, {{10, 23}, 148}, {{11, 23}, 107}, {{12, 20}, 0},   {{12, 21}, 255},
        {{10, 22}, 0},   {{11, 22}, 255}, {{11, 21}, 0},   {{58, 50}, 0},   {{59, 49}, 0}};
    for (const auto& [position, coverage] : worked)
        EXPECT_EQ(at.at(position), std::vector<uint32_t>{coverage}) << position.first << "," << position.second;
    EXPECT_FALSE(at.contains({10, 20}));
    for (const RecordedPixel& p : walk)
        EXPECT_TRUE(p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom);

    // Radius 2: the corner pixel is left out, its neighbours split 186 / 69.
    const Coverages two = ByPosition(RoundOutlineWalk({0, 0, 9, 9}, 2));
    EXPECT_FALSE(two.contains({0, 0}));
    EXPECT_EQ(two.at({1, 0}), std::vector<uint32_t>{186});
    EXPECT_EQ(two.at({1, 1}), std::vector<uint32_t>{69});
    // The mirrored counterpart of (1, 0): the bottom-right corner centre is (7, 7), so this is
    // again the circle's pixel (1, 2).
    EXPECT_EQ(two.at({8, 9}), std::vector<uint32_t>{186});

    // Radius 0 (and every negative radius): the plain outline, corners visited twice.
    for (int32_t radius : {0, -2, INT32_MIN})
    {
        const Coverages plain = ByPosition(RoundOutlineWalk({0, 0, 5, 4}, radius));
        // A 6 x 5 rectangle has two sides of 6 and two of 5, 22 visits in all. The four corners
        // belong to two sides each, leaving 18 distinct pixels.
        EXPECT_EQ(plain.size(), 18u);
        for (const auto& [position, visits] : plain)
        {
            const bool corner = (position.first == 0 || position.first == 5) &&
                                (position.second == 0 || position.second == 4);
            EXPECT_EQ(visits.size(), corner ? 2u : 1u) << radius;
        }
    }
    // Radii above half the smaller side are clamped.
    EXPECT_EQ(RoundOutlineWalk({10, 10, 40, 30}, 100), RoundOutlineWalk({10, 10, 40, 30}, 10));
    // One pixel: visited four times.
    EXPECT_EQ(RoundOutlineWalk({3, 3, 3, 3}, 4).size(), 4u);
    // A huge rectangle keeps its radius to 46340 and walks only what the clip needs.
    const YRect huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // The one clip pixel is where the left side meets the top-left corner's arc when the radius is
    // 46340, and it must come out exactly once with full coverage. The rectangle is 2^32 pixels
    // wide and high, so its size does not fit in 32 bits, and walking it whole would not be
    // practical.
    const Walk corner = RoundOutlineWalk(huge, INT32_MAX, YRect{INT32_MIN, INT32_MIN + 46340, INT32_MIN, INT32_MIN + 46340});
    EXPECT_EQ(corner, Walk{At(INT32_MIN, INT32_MIN + 46340, 255)});
}

// Each per-mode routine draws what its walker hands the scalar operator.
class RoundShapeRoutineFixture : public RoutineWalkerFixture
{
protected:
    // This clip trims edges of the shapes drawn below, so the routines are compared with their
    // walkers on cut shapes too. The outline at {0, 0, 30, 16}, for one, loses its left and top
    // sides.
    RoundShapeRoutineFixture() : RoutineWalkerFixture(37, 20, 5, YRect{2, 1, 33, 17}) {}

    // A translucent colour, so the weights depend on both alpha and coverage. An opaque one would
    // not show a mistake in combining the two.
    const YColor colour{0x9C3A7FD0u};

    template <YBlendMode M>
    void CheckMode()
    {
        // One sink serves all four shapes because it writes to viaWalker, while the routine draws
        // to viaRoutine. Reset runs before each pair, so a difference belongs to the shape just
        // drawn and is not carried into the next.
        ScalarSink<M> sink{viaWalker};
        Reset();
        viaRoutine.RoundRectangle<M>({0, 0, 30, 16}, 6, colour);
        WalkRoundRectangleOutline(clip, {0, 0, 30, 16}, 6, colour, sink);
        ExpectSame("RoundRectangle", M);
        Reset();
        viaRoutine.FillRoundRectangle<M>({-1, 3, 36, 19}, 7, colour);
        WalkFillRoundRectangle(clip, {-1, 3, 36, 19}, 7, colour, sink);
        ExpectSame("FillRoundRectangle", M);
        Reset();
        viaRoutine.Circle<M>({15, 9}, 9, colour);
        WalkCircle(clip, {15, 9}, 9, colour, sink);
        ExpectSame("Circle", M);
        Reset();
        viaRoutine.FillCircle<M>({20, 8}, 11, colour);
        WalkFilledCircle(clip, {20, 8}, 11, colour, sink);
        ExpectSame("FillCircle", M);
    }
};

TEST_F(RoundShapeRoutineFixture, EveryRoutineIsWalkerAndOperator)
{
// Expands to one CheckMode call per mode in the list, so a mode added to Y_FOR_EACH_BLEND_MODE is
// checked here without editing this test.
#define Y_CHECK(name) CheckMode<name>();
    Y_FOR_EACH_BLEND_MODE(Y_CHECK)
#undef Y_CHECK
}

// Goes through the public drawer calls that take the mode at run time, unlike the fixture above,
// which names it as a template argument.
TEST(YRoundShapeSlots, InvertedRectanglesModesAndNoPixelTwice)
{
    YBitmap a, b, before;
    for (YBlendMode mode : {Invert, Add, Difference})
        for (int slot = 0; slot < 2; ++slot)
        {
            MakeNoiseBitmap(a, 20, 16, 1);
            MakeNoiseBitmap(b, 20, 16, 1);
            YDrawerToYBitmap da(&a, nullptr, nullptr), db(&b, nullptr, nullptr);
            // The same rectangle with its edges swapped. Both bitmaps start from the same noise,
            // so equal bytes afterwards mean that the drawer put the edges in order before
            // rounding the corners.
            const YRect inverted{17, 14, 2, 1}, ordered{2, 1, 17, 14};
            if (slot == 0)
            {
                da.FillRoundRectangle(inverted, 5, kOpaque, mode);
                db.FillRoundRectangle(ordered, 5, kOpaque, mode);
            }
            else
            {
                da.RoundRectangle(inverted, 5, kOpaque, mode);
                db.RoundRectangle(ordered, 5, kOpaque, mode);
            }
            EXPECT_EQ(std::memcmp(a.GetPixels(), b.GetPixels(), 20 * 16 * 4), 0);
        }
    // Invert with an opaque colour: every pixel of the filled shape changes exactly once.
    MakeNoiseBitmap(a, 20, 16, 2);
    MakeNoiseBitmap(before, 20, 16, 2);
    YDrawerToYBitmap drawer(&a, nullptr, nullptr);
    drawer.FillRoundRectangle(YRect{0, 0, 19, 15}, 0, YColor(0xFF000000u), Invert);
    // Only the three colour channels are compared, as the mask drops alpha. A pixel 0x112233 must
    // become 0xEEDDCC, and a second visit would turn it back, so double drawing cannot go
    // unnoticed.
    for (int32_t i = 0; i < 20 * 16; ++i)
        EXPECT_EQ(a.GetPixels()[i].value & 0xFFFFFFu, ~before.GetPixels()[i].value & 0xFFFFFFu);
    // Modes outside 1..26 draw nothing.
    for (YBlendMode mode : {YBlendMode(0), YBlendMode(-1), YBlendMode(27)})
    {
        MakeNoiseBitmap(a, 20, 16, 3);
        MakeNoiseBitmap(before, 20, 16, 3);
        YDrawerToYBitmap d(&a, nullptr, nullptr);
        d.Circle({8, 8}, 5, kOpaque, mode);
        d.FillCircle({8, 8}, 5, kOpaque, mode);
        d.RoundRectangle({1, 1, 15, 12}, 3, kOpaque, mode);
        d.FillRoundRectangle({1, 1, 15, 12}, 3, kOpaque, mode);
        EXPECT_EQ(std::memcmp(a.GetPixels(), before.GetPixels(), 20 * 16 * 4), 0);
    }
    // Radius 0 circle: the centre takes the rule four times (Invert four times: unchanged).
    MakeNoiseBitmap(a, 20, 16, 4);
    MakeNoiseBitmap(before, 20, 16, 4);
    YDrawerToYBitmap d(&a, nullptr, nullptr);
    d.Circle({5, 5}, 0, kOpaque, Invert);
    EXPECT_EQ(std::memcmp(a.GetPixels(), before.GetPixels(), 20 * 16 * 4), 0);
}

// A drawer whose polygon fill records the polygon it is given, or fails.
class PolygonRecordingDrawer : public YDrawerToYBitmap
{
public:
    using YDrawerToYBitmap::YDrawerToYBitmap;
    using YDrawerToYBitmap::FillPolygon;

    std::vector<YPointF> polygon;
    YColor colour;
    YPoint offset;

    // Takes the place of the real fill, so the graph tests can inspect the exact polygon, colour
    // and offset without rasterising. The mode is not recorded.
    void FillPolygon(const YPointArray& points, YColor c, YBlendMode, YPoint o) override
    {
        // Copies the points while the call is running. The graph slots extend the caller's own
        // array and restore it afterwards, so a kept pointer would no longer show the polygon.
        polygon.assign(points.GetData(), points.GetData() + points.GetCount());
        colour = c;
        offset = o;
    }
};

// A colour source that returns one colour everywhere, logs how it was asked and can be made to
// throw. GetBaseColor is const, hence the mutable log fields.
struct FixedColours : YColorSource
{
    YColor colour;
    bool fail = false;
    mutable int calls = 0;
    mutable double position = -1.0;
    bool IsColumnUniform() const override { return true; }
    YColor GetColorAt(double) const override { return colour; }
    YColor GetBaseColor(YColor& out, double at) const override
    {
        // Counted before the possible throw, so a failed request is logged as well.
        ++calls;
        position = at;
        if (fail)
            throw std::runtime_error("no colour");
        return out = colour;
    }
    void ScaleAlpha(double) override {}
};

YPointArray Points(std::initializer_list<YPointF> list)
{
    YPointArray points;
    for (const YPointF& p : list)
        points.Add(p);
    return points;
}

std::vector<YPointF> Vector(const YPointArray& points)
{
    return {points.GetData(), points.GetData() + points.GetCount()};
}

TEST(YGraphSlots, ClosedPolygonsAndTheCallersArraysRestored)
{
    YBitmap bitmap(8, 8);
    PolygonRecordingDrawer drawer(&bitmap, nullptr, nullptr);
    FixedColours colours;
    colours.colour = YColor(0xFF112233u);

    YPointArray curve = Points({{0, 10}, {10, 0}});
    drawer.PaintHorizontalGraph(curve, 20, colours, AlphaBlend, YPoint{0, 5});
    // The curve is followed by its last and first x at the baseline 20, in that order, so the
    // outline runs along the curve and back beneath it without crossing itself.
    EXPECT_EQ(drawer.polygon, (std::vector<YPointF>{{0, 10}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_EQ(drawer.colour, colours.colour);
    // The source was asked for its base colour at position 0.
    EXPECT_EQ(colours.position, 0.0);
    EXPECT_EQ(drawer.offset, (YPoint{0, 5}));
    EXPECT_EQ(Vector(curve), (std::vector<YPointF>{{0, 10}, {10, 0}}));

    // One point: nothing drawn, the colour source not asked.
    drawer.polygon.clear();
    YPointArray single = Points({{1, 1}});
    drawer.PaintHorizontalGraph(single, 4, colours, AlphaBlend, YPoint{});
    EXPECT_TRUE(drawer.polygon.empty());
    // Still 1 from the first graph, so the single point was turned away before the colour was
    // requested.
    EXPECT_EQ(colours.calls, 1);

    // A failing colour source leaves the caller's curve as it was.
    colours.fail = true;
    // The call returns normally although the source throws, so the exception stays inside the
    // slot. What matters to the caller is that the curve has lost any points added for the
    // baseline.
    drawer.PaintHorizontalGraph(curve, 20, colours, AlphaBlend, YPoint{});
    EXPECT_EQ(Vector(curve), (std::vector<YPointF>{{0, 10}, {10, 0}}));

    YPointArray upper = Points({{0, 0}, {10, 0}}), lower = Points({{0, 10}, {10, 10}});
    drawer.PaintHorizontalIntervalGraph(upper, lower, colours.colour, Add, YPoint{});
    // The upper curve runs forwards and the lower one backwards, which closes the band without
    // crossing lines. The slot takes a plain colour, so the source that is still set to fail plays
    // no part.
    EXPECT_EQ(drawer.polygon, (std::vector<YPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(upper.GetCount(), 2);
    EXPECT_EQ(lower.GetCount(), 2);

    // One array as both curves, grown past its inline room while it is read.
    YPointArray both;
    std::vector<YPointF> expected;
    // Appending the lower curve to the upper one here means reading an array while it grows, and a
    // pointer taken before the growth could go stale. The varying y values make a wrong or
    // repeated point visible.
    for (int32_t i = 0; i < 30; ++i)
        both.Add(YPointF{double(i), double(i % 7)});
    // The expected polygon is taken before the call, so it cannot be affected by what the slot
    // does to the array.
    expected = Vector(both);
    for (int32_t i = 29; i >= 0; --i)
        expected.push_back(both[i]);
    drawer.PaintHorizontalIntervalGraph(both, both, colours.colour, Add, YPoint{});
    EXPECT_EQ(drawer.polygon, expected);
    EXPECT_EQ(both.GetCount(), 30);
}

TEST(YGraphSlots, FillsTheAreaUnderTheCurveInThePairsSecondColour)
{
    YBitmap bitmap(12, 12);
    bitmap.GetPixels()[0] = YColor(0);
    YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
    const YColor along(0xFF0000FFu), base(0xFF000000u);
    const YColorPair colours(along, base);
    // Curve and baseline are both at y = 4, so the polygon has no area.
    YPointArray flat = Points({{0, 4}, {8, 4}});
    drawer.PaintHorizontalGraph(flat, 4, colours, Copy, YPoint{});
    for (int32_t i = 0; i < 144; ++i)
        EXPECT_NE(bitmap.GetPixels()[i], base) << "a curve on its baseline draws nothing";
    YPointArray curve = Points({{0, 2}, {8, 2}});
    drawer.PaintHorizontalGraph(curve, 6, colours, Copy, YPoint{1, 1});
    // The area spans x 0..8 and y 2..6, and the offset (1, 1) moves it to x 1..9 and y 3..7. Pixel
    // (4, 5) lies inside it and (4, 1) above it.
    EXPECT_EQ(bitmap.GetPixel(4, 5), base);
    EXPECT_NE(bitmap.GetPixel(4, 1), base);
    // The pair's first colour must appear nowhere, as the fill takes only the base colour.
    for (int32_t i = 0; i < 144; ++i)
        EXPECT_NE(bitmap.GetPixels()[i], along);
    EXPECT_EQ(Vector(curve), (std::vector<YPointF>{{0, 2}, {8, 2}}));
}

// Any centre, radius, rectangle and mode: nothing is written outside the clip.
TEST(YRoundShapeSafety, ExtremeGeometryStaysInsideTheClip)
{
    ExpectExtremeDrawsStayInsideTheClip(7, 400, [](const ExtremeDraw& shape) {
        const YRect& rect = shape.rect;
        // About half of the draws take an arbitrary coordinate as radius, which may be negative or
        // huge, and the rest take 0..19 so that ordinary small shapes are covered too. The radius
        // is drawn from the engine before the colour, and swapping the two would change the
        // sequence of shapes.
        const int32_t radius = shape.engine() % 2 ? shape.Coordinate() : int32_t(shape.engine() % 20);
        const YColor colour{uint32_t(shape.engine())};
        // Alpha is random as well, so transparent, translucent and opaque colours can all occur.
        switch (shape.call % 4)
        {
        case 0: shape.drawer.Circle({rect.left, rect.top}, radius, colour, shape.mode); break;
        case 1: shape.drawer.FillCircle({rect.left, rect.top}, radius, colour, shape.mode); break;
        case 2: shape.drawer.RoundRectangle(rect, radius, colour, shape.mode); break;
        default: shape.drawer.FillRoundRectangle(rect, radius, colour, shape.mode); break;
        }
    });
}
} // namespace
