// Where each blit family puts which source pixel, with what weight: the walkers run
// into a recording sink.
#include "RasterTestSupport.h"

#include "raster/YAlphaMaskWalker.h"
#include "raster/YBitBltWalker.h"
#include "raster/YPatBltWalker.h"
#include "raster/YRotatedBltWalker.h"
#include "raster/YStretchBltArcWalker.h"
#include "raster/YStretchBltWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <set>

namespace
{
using Pos = std::pair<int32_t, int32_t>;

// A set loses order and repeats, so a pixel visited twice goes unnoticed here. Tests that care
// compare the recorded list or its size.
std::set<Pos> Targets(const RecordingSink& sink)
{
    std::set<Pos> out;
    for (const auto& p : sink.pixels)
        out.insert({p.x, p.y});
    return out;
}

// The edges are inclusive, as in YRect: Block(2, 1, 3, 3) holds two columns and three rows.
std::set<Pos> Block(int32_t l, int32_t t, int32_t r, int32_t b)
{
    std::set<Pos> out;
    for (int32_t y = t; y <= b; ++y)
        for (int32_t x = l; x <= r; ++x)
            out.insert({x, y});
    return out;
}

// Wide enough that it cuts none of the destinations drawn under it.
const YRect kWide{0, 0, 99, 99};

TEST(YBitBltGeometry, ClipMovesTheSourceStart)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 20, 20);
    RecordingSink sink;
    YRect dst{0, 0, 3, 3};
    // The clip cuts 2 columns and 1 row from the destination, and the source start moves by the
    // same amounts. Since both began at (0, 0), source and target positions stay equal.
    WalkBitBlt(YRect{2, 1, 9, 9}, dst, source, YPoint{0, 0}, 255, sink);
    EXPECT_EQ(Targets(sink), Block(2, 1, 3, 3));
    for (const auto& p : sink.pixels)
        EXPECT_EQ(Pos(SourceX(p), SourceY(p)), Pos(p.x, p.y));
}

TEST(YBitBltGeometry, NegativeSourceStartMovesTheDestination)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 20, 20);
    RecordingSink sink;
    YRect dst{1, 0, 9, 8};
    // Source columns -2 and -1 do not exist, so the first real one falls on 1 + 2 = 3, and the
    // first row on 0 + 1 = 1. The far edges stay, because the source reaches beyond them.
    WalkBitBlt(kWide, dst, source, YPoint{-2, -1}, 255, sink);
    ASSERT_FALSE(sink.pixels.empty());
    EXPECT_EQ(Pos(sink.pixels[0].x, sink.pixels[0].y), Pos(3, 1));
    EXPECT_EQ(Pos(SourceX(sink.pixels[0]), SourceY(sink.pixels[0])), Pos(0, 0));
    EXPECT_EQ(Targets(sink), Block(3, 1, 9, 8));
}

TEST(YBitBltGeometry, BlockIsCutToTheSource)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 4, 5, 128);
    RecordingSink sink;
    YRect dst{0, 0, 9, 9};
    WalkBitBlt(kWide, dst, source, YPoint{1, 2}, 200, sink);
    // From (1, 2) a 4 x 5 source has three columns and three rows left.
    EXPECT_EQ(Targets(sink), Block(0, 0, 2, 2));
    // The weight is (129 * 200) >> 8 = 100.
    EXPECT_EQ(sink.pixels[0].weight, ((128u + 1) * 200) >> 8);
    // Starts equal to the width or height are one past the last pixel and give nothing.
    for (YPoint beyond : {YPoint{4, 0}, YPoint{0, 5}})
    {
        RecordingSink none;
        YRect again{0, 0, 9, 9};
        WalkBitBlt(kWide, again, source, beyond, 255, none);
        EXPECT_TRUE(none.pixels.empty());
    }
}

TEST(YBitBltGeometry, ClipBlitWorkedExamples)
{
    YBitmap target(100, 100);
    YAlphaMask source;
    source.SetSize(8, 8);
    YRect dst{10, 10, 19, 19};
    YPoint pos{-3, 0};
    // The result is false when something is left to draw. The start of -3 moves the left edge to
    // 13 and becomes 0; eight rows from 10 end at 17.
    EXPECT_FALSE(target.ClipBlit(dst, source, pos));
    EXPECT_EQ(dst, (YRect{13, 10, 19, 17}));
    EXPECT_EQ(pos, (YPoint{0, 0}));
    YRect empty{5, 5, 4, 9};
    pos = YPoint{7, 7};
    // An empty rectangle returns true, and both arguments keep their values.
    EXPECT_TRUE(target.ClipBlit(empty, source, pos));
    EXPECT_EQ(empty, (YRect{5, 5, 4, 9}));
    EXPECT_EQ(pos, (YPoint{7, 7}));
    YBitmap clipped(100, 100);
    YRect left{-4, 0, 3, 3};
    pos = YPoint{2, 0};
    clipped.ClipBlit(left, source, pos);
    // The target's left edge cuts four columns, so the source start goes from 2 to 6.
    EXPECT_EQ(pos, (YPoint{6, 0}));
}

TEST(YBitBltGeometry, CopyRectCopiesAlphaAndMarksTheTarget)
{
    YBitmap source, target(6, 6);
    MakeCoordinateBitmap(source, 4, 4, 9);
    target.SetChanged(false);
    YRect dst{1, 1, 2, 2};
    // Blending leaves the changed flag alone, while Copy below sets it.
    target.BitBlt<YBlendMode::AlphaBlend>(dst, source, YPoint{0, 0}, YColor(0xFFFFFFFFu));
    EXPECT_FALSE(target.IsChanged());
    dst = YRect{1, 1, 2, 2};
    // The paint's alpha is 0, yet the pixels arrive whole with their alpha of 9: this copy does
    // not use the opacity.
    target.BitBlt<YBlendMode::Copy>(dst, source, YPoint{1, 1}, YColor(0x00FFFFFFu));
    EXPECT_TRUE(target.IsChanged());
    EXPECT_EQ(target.GetPixel(1, 1), source.GetPixel(1, 1));
    EXPECT_EQ(target.GetPixel(2, 2), source.GetPixel(2, 2));
    EXPECT_EQ(target.GetPixel(3, 3).value, 0xFFFFFFFFu);
    // Rows as wide as both bitmaps go as one block.
    YBitmap narrow(4, 6);
    MakeCoordinateBitmap(source, 4, 5, 9);
    dst = YRect{0, 2, 3, 9};
    narrow.CopyRect(dst, source, YPoint{0, 1});
    // Source rows 1 to 4 remain, four rows from row 2, so the bottom edge is cut from 9 to 5.
    // Target row y then shows source row y - 1.
    EXPECT_EQ(dst, (YRect{0, 2, 3, 5}));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(narrow.GetPixel(x, y).value, y < 2 ? 0xFFFFFFFFu : source.GetPixel(x, y - 1).value);
}

TEST(YPatBltGeometry, TilesRepeatFromTheUnclippedCorner)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 6, 4);
    // The second clip begins at (1, 1), in the middle of a tile. The pattern must still count from
    // the origin passed in, so the first pixel drawn is source pixel (1, 1) and not (0, 0).
    for (YRect clip : {YRect{0, 0, 9, 9}, YRect{1, 1, 4, 4}})
    {
        RecordingSink sink;
        YRect dst{0, 0, 4, 4};
        WalkPatBlt(clip, dst, source, YRect{0, 0, 1, 1}, 255, 0, 0, sink);
        EXPECT_EQ(Targets(sink), Block(clip.left, clip.top, 4, 4));
        for (const auto& p : sink.pixels)
            EXPECT_EQ(Pos(SourceX(p), SourceY(p)), Pos(p.x % 2, p.y % 2));
    }
    // A tile inside a larger source uses only its own columns and rows.
    RecordingSink sink;
    YRect dst{10, 20, 16, 23};
    // The tile covers columns 1 to 3 and rows 0 to 1, with its origin at the destination corner.
    // Column 13 is one period on and shows source column 1 again.
    WalkPatBlt(kWide, dst, source, YRect{1, 0, 3, 1}, 255, 10, 20, sink);
    for (const auto& p : sink.pixels)
        EXPECT_EQ(Pos(SourceX(p), SourceY(p)), Pos(1 + (p.x - 10) % 3, (p.y - 20) % 2));
    // The count shows that none of the 7 x 4 pixels is visited twice, which the position check
    // alone would miss.
    EXPECT_EQ(sink.pixels.size(), 7u * 4u);
}

TEST(YPatBltGeometry, TileIsCutToTheSource)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 3, 3);
    // These tiles are reversed, right of the source and above it.
    for (YRect tile : {YRect{2, 0, 1, 1}, YRect{3, 0, 5, 2}, YRect{0, -4, 2, -1}})
    {
        RecordingSink sink;
        YRect dst{0, 0, 4, 4};
        WalkPatBlt(kWide, dst, source, tile, 255, 0, 0, sink);
        EXPECT_TRUE(sink.pixels.empty());
    }
    RecordingSink sink;
    YRect dst{0, 0, 5, 0};
    // The tile's columns 1 to 9 are cut to 1 and 2, and the pattern repeats with the cut width of
    // 2.
    WalkPatBlt(kWide, dst, source, YRect{1, 0, 9, 0}, 255, 0, 0, sink);
    std::vector<int32_t> columns;
    for (const auto& p : sink.pixels)
        columns.push_back(SourceX(p));
    EXPECT_EQ(columns, (std::vector<int32_t>{1, 2, 1, 2, 1, 2}));
}

TEST(YPatBltGeometry, CopyScalesTheAlphaByTheOpacity)
{
    YBitmap source, target(4, 4);
    MakeCoordinateBitmap(source, 2, 2, 255);
    YRect dst{0, 0, 3, 3};
    target.PatBlt<YBlendMode::Copy>(dst, source, YRect{0, 0, 1, 1}, YColor(0x80FFFFFFu), 0, 0);
    // Unlike the copy in BitBlt, this one applies the paint's alpha: ((255 + 1) * 128) >> 8 = 128.
    EXPECT_EQ(target.GetPixel(3, 3).GetAlpha(), 128);
    // Row 2 and column 3 fall on tile column 3 % 2 = 1, which the blue channel records.
    EXPECT_EQ(target.GetPixel(3, 2).GetBlue(), 1);
}

// A 5 x 4 mask whose cell (x, y) holds 10 + 5y + x, so a recorded coverage names its cell. Draw
// takes the rectangle by value, so the walker cannot change the caller's.
struct MaskFixture : ::testing::Test
{
    YAlphaMask mask;
    void SetUp() override
    {
        mask.SetSize(5, 4);
        for (int32_t i = 0; i < 20; ++i)
            mask.GetCoverage()[i] = uint8_t(10 + i);
    }
    RecordingSink Draw(YRect dst, YPoint pos, YColor colour = YColor(0xFFFFFFFFu), YRect clip = kWide)
    {
        RecordingSink sink;
        WalkAlphaMask(clip, dst, mask, pos, colour, sink);
        return sink;
    }
};

TEST_F(MaskFixture, CoverageFollowsTheClippedBlock)
{
    RecordingSink sink = Draw(YRect{10, 10, 30, 30}, YPoint{-3, 0});
    // Three mask columns are missing on the left, so the five real ones land on 13 to 17 and the
    // four rows on 10 to 13.
    EXPECT_EQ(Targets(sink), Block(13, 10, 17, 13));
    EXPECT_EQ(sink.pixels[0].source, 10u);
    // A clip that cuts the block keeps every visible pixel on its own mask cell.
    RecordingSink clipped = Draw(YRect{0, 0, 4, 3}, YPoint{0, 0}, YColor(0x80FFFFFFu), YRect{2, 1, 9, 9});
    for (const auto& p : clipped.pixels)
    {
        // The first visible pixel, (2, 1), must show coverage 10 + 5 + 2 = 17.
        EXPECT_EQ(p.source, uint32_t(10 + p.y * 5 + p.x));
        EXPECT_EQ(p.weight, ColourWeight(0x80, p.source));
    }
    EXPECT_TRUE(Draw(YRect{0, 0, 9, 9}, YPoint{5, 0}).pixels.empty());
    EXPECT_TRUE(Draw(YRect{0, 0, 9, 9}, YPoint{0, 4}).pixels.empty());
}

TEST_F(MaskFixture, RunListVisitsOnlyItsRuns)
{
    // A run is a row with its first and last column, both inclusive. Runs may pass the mask's
    // edges, and a row may have several.
    mask.SetRuns({{0, 0, 4}, {1, -5, 1}, {1, 3, 9}, {2, 2, 2}, {3, 0, 4}});
    // Block of mask rows 1..2 and columns 1..3.
    RecordingSink sink = Draw(YRect{20, 20, 22, 21}, YPoint{1, 1});
    std::vector<Pos> cells;
    for (const auto& p : sink.pixels)
        cells.push_back({p.x - 20 + 1, p.y - 20 + 1});
    // In row 1 the run -5 to 1 leaves column 1 and the run 3 to 9 leaves column 3. Rows 0 and 3
    // lie outside the block.
    EXPECT_EQ(cells, (std::vector<Pos>{{1, 1}, {3, 1}, {2, 2}}));
    for (const auto& p : sink.pixels)
        EXPECT_EQ(p.source, uint32_t(10 + (p.y - 19) * 5 + (p.x - 19)));
    // An empty list is not the same as no list: it covers nothing, whereas a mask without a list
    // is drawn whole.
    mask.SetRuns({});
    EXPECT_TRUE(Draw(YRect{0, 0, 9, 9}, YPoint{0, 0}).pixels.empty());
}

TEST_F(MaskFixture, CopyWithoutRunsReplacesTheWholeBlock)
{
    YBitmap target(8, 8);
    // With coverage 0 a blend would leave the pixel as it was; Copy must still write it, with
    // alpha 0.
    mask.GetCoverage()[0] = 0;
    YRect dst{0, 0, 7, 7};
    target.AlphaMask<YBlendMode::Copy>(dst, mask, YPoint{0, 0}, YColor(0xFF102030u));
    EXPECT_EQ(target.GetPixel(0, 0).value, 0x00102030u);
    // Cell (4, 3) is the last one, with coverage 10 + 19 = 29 = 0x1D, which becomes the alpha.
    // Column 5 is past the mask and stays white.
    EXPECT_EQ(target.GetPixel(4, 3).value, 0x1D102030u);
    EXPECT_EQ(target.GetPixel(5, 0).value, 0xFFFFFFFFu);
}

// Keeps the order of recording, so callers can check a sequence along a row.
std::vector<int32_t> SourceColumns(const RecordingSink& sink)
{
    std::vector<int32_t> out;
    for (const auto& p : sink.pixels)
        out.push_back(SourceX(p));
    return out;
}

TEST(YStretchBltGeometry, SameSizeReproducesTheSource)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 8, 6);
    RecordingSink sink;
    YRect dst{10, 20, 15, 23};
    // Six columns and four rows go onto as many pixels, so both steps are 1. Target column 10
    // shows source column 1 and row 20 shows row 2, hence the offsets 9 and 18 below.
    WalkStretchBlt(kWide, dst, source, 1, 2, 6, 5, 255, 1, sink);
    EXPECT_EQ(Targets(sink), Block(10, 20, 15, 23));
    for (const auto& p : sink.pixels)
        EXPECT_EQ(p.source, source.GetPixel(p.x - 9, p.y - 18).value);
}

TEST(YStretchBltGeometry, WorkedExamples)
{
    YBitmap wide;
    MakeCoordinateBitmap(wide, 10, 1);
    // A negative source start moves the destination start: step 19/39, first at 20.
    RecordingSink moved;
    YRect dst{0, 0, 39, 0};
    WalkStretchBlt(kWide, dst, wide, -10, 0, 9, 0, 255, 1, moved);
    ASSERT_FALSE(moved.pixels.empty());
    // Column 20 lies at -10 + 20 * 19 / 39, about -0.26, and is read from source column 0.
    EXPECT_EQ(moved.pixels.front().x, 20);
    EXPECT_EQ(SourceX(moved.pixels.front()), 0);
    // A source rectangle beyond the source's right edge shortens the destination.
    RecordingSink cut;
    dst = YRect{0, 0, 9, 0};
    WalkStretchBlt(kWide, dst, wide, 0, 0, 19, 0, 255, 1, cut);
    // The step is 19 / 9: column 4 lies at 8.4, but column 5 at 10.6 is past the last source
    // column, 9.
    EXPECT_EQ(Targets(cut), Block(0, 0, 4, 0));
    // One column wide: step 0, every pixel samples the left edge.
    YBitmap square;
    MakeCoordinateBitmap(square, 6, 6);
    RecordingSink column;
    dst = YRect{3, 0, 3, 5};
    WalkStretchBlt(kWide, dst, square, 2, 0, 5, 5, 255, 1, column);
    // With a single destination column there is no width to divide by, so the step is 0 and six
    // rows read column 2.
    EXPECT_EQ(SourceColumns(column), std::vector<int32_t>(6, 2));
    // Reversed rectangles are not mirrored: nothing.
    RecordingSink reversed;
    dst = YRect{0, 0, 5, 5};
    WalkStretchBlt(kWide, dst, square, 5, 0, 0, 5, 255, 1, reversed);
    EXPECT_TRUE(reversed.pixels.empty());
}

// A one-pixel destination whose source start lies at or past the source's end reads
// nothing (step 0 does not cut it).
TEST(YStretchBltGeometry, StepZeroPastTheSourceDrawsNothing)
{
    YBitmap square;
    MakeCoordinateBitmap(square, 6, 6);
    // The source's last column is 5, so 6 is the first start outside. The result must not depend
    // on the filter.
    for (float start : {6.0f, 7.5f, 1e9f})
        for (int32_t filter : {0, 1, 2})
        {
            RecordingSink sink;
            YRect dst{3, 0, 3, 5};
            WalkStretchBlt(kWide, dst, square, start, 0, start + 3, 5, 255, filter, sink);
            EXPECT_TRUE(sink.pixels.empty()) << start;
            // The same case on the other axis, with one destination row. The sink is reused
            // because it must still be empty.
            YRect row{0, 3, 5, 3};
            WalkStretchBlt(kWide, row, square, 0, start, 5, start, 255, filter, sink);
            EXPECT_TRUE(sink.pixels.empty()) << start;
        }
}

TEST(YStretchBltOneAxisGeometry, BandRepeatsFromTheUnclippedTop)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 8, 5);
    // Draws one column of ten rows and returns the source row of each, so the repeat of the band
    // can be read off directly.
    const auto rows = [&](YRect clip, int32_t top, int32_t bottom) {
        RecordingSink sink;
        YRect dst{0, 0, 0, 9};
        WalkStretchBltOneAxis<true>(clip, dst, source, 2, 2, top, bottom, 255, sink);
        std::vector<int32_t> out;
        for (const auto& p : sink.pixels)
            out.push_back(SourceY(p));
        return out;
    };
    EXPECT_EQ(rows(kWide, 0, 2), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
    // The clip removes four rows, and the band goes on with 4 % 3 = 1 instead of starting again at
    // 0.
    EXPECT_EQ(rows(YRect{0, 4, 99, 99}, 0, 2), (std::vector<int32_t>{1, 2, 0, 1, 2, 0}));
    // The band is first cut to the five rows of the source, and the pattern starts at row 0, not
    // at -2.
    EXPECT_EQ(rows(kWide, -2, 100), (std::vector<int32_t>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(rows(kWide, 5, 9).empty());
    // The vertical form is the transpose.
    RecordingSink sink;
    YRect dst{0, 0, 9, 0};
    // Here the columns repeat the band 0 to 2, and the rows are the stretched axis.
    WalkStretchBltOneAxis<false>(kWide, dst, source, 3, 3, 0, 2, 255, sink);
    EXPECT_EQ(SourceColumns(sink), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
}

TEST(YStretchBltOneAxisGeometry, StretchedAxisWorkedExamples)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 10, 3);
    RecordingSink moved;
    YRect dst{0, 0, 39, 0};
    WalkStretchBltOneAxis<true>(kWide, dst, source, -10, 9, 0, 0, 255, moved);
    // The same figures as for the two-axis stretch above: step 19 / 39 with the start at column
    // 20.
    EXPECT_EQ(moved.pixels.front().x, 20);
    EXPECT_EQ(SourceX(moved.pixels.front()), 0);
    RecordingSink cut;
    dst = YRect{0, 0, 9, 0};
    WalkStretchBltOneAxis<true>(kWide, dst, source, 0, 19, 0, 0, 255, cut);
    EXPECT_EQ(Targets(cut), Block(0, 0, 4, 0));
    // A source one pixel high is sampled by nearest pixel, its row repeated.
    YBitmap flat;
    MakeCoordinateBitmap(flat, 4, 1);
    RecordingSink nearest;
    dst = YRect{0, 0, 6, 2};
    // Seven columns over source columns 0 to 3 give a step of 3 / 6 = 0.5. Column 3 lies at 1.5
    // and column 6 at 3, and three rows of seven pixels make 21.
    WalkStretchBltOneAxis<true>(kWide, dst, flat, 0, 3, 0, 0, 255, nearest);
    EXPECT_EQ(nearest.pixels.size(), 21u);
    EXPECT_EQ(SourceColumns(nearest).front(), 0);
    EXPECT_EQ(SourceX(nearest.pixels[3]), 2); // 1.5 rounds to even
    EXPECT_EQ(SourceX(nearest.pixels[6]), 3);
}

TEST(YRotatedBltGeometry, AngleZeroKeepsEveryPixelInPlace)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 9, 7);
    RecordingSink sink;
    YRect dst{20, 30, 28, 36};
    WalkRotatedBlt(kWide, dst, source, 0, 0, 8, 6, 0.0f, 255, sink);
    // The rectangle has 9 x 7 pixels; the lower bound of 48 lets one edge row and one edge column
    // stay undrawn. Those that are drawn must match exactly.
    EXPECT_GE(sink.pixels.size(), 6u * 8u);
    for (const auto& p : sink.pixels)
        EXPECT_EQ(p.source, source.GetPixel(p.x - 20, p.y - 30).value);
}

TEST(YRotatedBltGeometry, QuarterTurnsAndCorners)
{
    YBitmap source;
    MakeCoordinateBitmap(source, 9, 9);
    const auto draw = [&](float angle, YRect clip = kWide) {
        RecordingSink sink;
        YRect dst{0, 0, 8, 8};
        WalkRotatedBlt(clip, dst, source, 0, 0, 8, 8, angle, 255, sink);
        return sink;
    };
    // Counter-clockwise: the picture's left edge lands on the bottom row.
    for (const auto& p : draw(std::numbers::pi_v<float> / 2).pixels)
    {
        // Row 7 is one in from the bottom edge, so it shows column 1, one in from the picture's
        // left edge. A clockwise turn takes that column to row 1.
        if (p.y == 7)
        {
            EXPECT_EQ(SourceX(p), 1);
        }
    }
    for (const auto& p : draw(-std::numbers::pi_v<float> / 2).pixels)
    {
        if (p.y == 1)
        {
            EXPECT_EQ(SourceX(p), 1);
        }
    }
    const std::set<Pos> turned = Targets(draw(std::numbers::pi_v<float> / 4));
    // The corners are about 5.7 pixels from the centre (4, 4). Turned back by 45 degrees they fall
    // outside the picture, which reaches only 4 pixels along each axis.
    for (Pos corner : {Pos{0, 0}, Pos{8, 0}, Pos{0, 8}, Pos{8, 8}})
        EXPECT_FALSE(turned.contains(corner));
    EXPECT_TRUE(turned.contains(Pos{4, 4}));
    // A clipped call draws exactly the visible part of the unclipped one.
    const RecordingSink whole = draw(0.7f), part = draw(0.7f, YRect{3, 2, 6, 99});
    std::vector<RecordedPixel> expected;
    std::copy_if(whole.pixels.begin(), whole.pixels.end(), std::back_inserter(expected),
                 [](const RecordedPixel& p) { return p.x >= 3 && p.x <= 6 && p.y >= 2; });
    // The lists are compared whole, so order, source and weight must agree too. The clip may
    // therefore not move the centre of the turn.
    EXPECT_EQ(part.pixels, expected);
}

// A one-pixel source with a source rectangle reaching past it: every read stays in the
// pixel (the sampler clamps).
TEST(YRotatedBltGeometry, OnePixelSourceIsReadInside)
{
    YBitmap source(1, 1);
    source.GetPixels()[0] = YColor(0xFF336699u);
    RecordingSink sink;
    YRect dst{0, 0, 7, 7};
    WalkRotatedBlt(kWide, dst, source, 0, 0, 5, 5, 0.3f, 255, sink);
    ASSERT_FALSE(sink.pixels.empty());
    for (const auto& p : sink.pixels)
        EXPECT_EQ(p.source, 0xFF336699u);
}

TEST(YStretchBltArcGeometry, SectorsAroundTheCentre)
{
    constexpr double pi = std::numbers::pi;
    YBitmap source;
    MakeCoordinateBitmap(source, 9, 9);
    // Angles start straight above the centre and grow counter-clockwise, so 0 to pi is the left
    // half.
    const auto draw = [&](double a1, double a2, YRect clip = kWide) {
        RecordingSink sink;
        YRect dst{0, 0, 8, 8};
        WalkStretchBltArc(clip, dst, source, 0, 0, 8, 8, a1, a2, 255, sink);
        return sink;
    };
    EXPECT_EQ(Targets(draw(0, 2 * pi)), Block(0, 0, 8, 8));
    const std::set<Pos> left = Targets(draw(0, pi));
    EXPECT_TRUE(left.contains(Pos{4, 0}));  // straight above the centre
    EXPECT_FALSE(left.contains(Pos{4, 8})); // straight below
    EXPECT_FALSE(left.contains(Pos{4, 4})); // the centre
    EXPECT_TRUE(left.contains(Pos{0, 4}));
    EXPECT_FALSE(left.contains(Pos{8, 4}));
    const std::set<Pos> right = Targets(draw(pi, 2 * pi));
    // The ray straight above belongs to both halves, as angle 0 and as 2 pi. The ray below and the
    // centre belong to the right half only, so a start angle of pi is included and an end angle of
    // pi is not.
    for (Pos p : {Pos{4, 0}, Pos{4, 8}, Pos{4, 4}, Pos{8, 4}})
        EXPECT_TRUE(right.contains(p));
    EXPECT_FALSE(right.contains(Pos{0, 4}));
    // A range that begins past a full turn is not wrapped around and draws nothing.
    EXPECT_TRUE(draw(2 * pi + 0.1, 2 * pi + 1).pixels.empty());
    // A negative start is cut to 0, not wrapped to the end of the circle.
    EXPECT_EQ(draw(-1, 1).pixels, draw(0, 1).pixels);
    // Angles given in falling order are swapped.
    EXPECT_EQ(draw(2, 0.5).pixels, draw(0.5, 2).pixels);
    // Same size: the pixels are the source's, in place; the apex stays at the centre of
    // the rectangle as passed when the clip cuts it.
    for (const auto& p : draw(0, 2 * pi).pixels)
        EXPECT_EQ(p.source, source.GetPixel(p.x, p.y).value);
    const std::set<Pos> clipped = Targets(draw(0, pi, YRect{0, 5, 99, 99}));
    EXPECT_TRUE(clipped.contains(Pos{3, 5}));
    // Pixel (4, 5) is straight below the apex at (4, 4), so it stays out of the left half even
    // though the clip has removed the apex itself.
    EXPECT_FALSE(clipped.contains(Pos{4, 5}));
    // A NaN angle draws nothing.
    EXPECT_TRUE(draw(std::nan(""), 7).pixels.empty());
}
} // namespace
