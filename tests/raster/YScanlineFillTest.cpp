// The scanline fill: runs by the non-zero winding rule, inclusive ends, one-pixel
// minimum, overlaps, holes, gaps and far-away vertices; the polygon slots.
#include "RasterTestSupport.h"

#include "graphics/YInlineArray32.h"
#include "raster/YBlendModeNames.h"
#include "raster/YDrawerToYBitmap.h"
#include "raster/YScanlineFillWalker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
using enum YBlendMode;

struct V
{
    int64_t x, y;
};

// The rows of the fill as text: one line per scan line, '#' for a pixel visited once,
// '2' for twice, '.' for none, over the clip (0, 0)..(w - 1, h - 1).
std::string Fill(const std::vector<std::vector<V>>& outlines, int32_t w, int32_t h, YRect clip = YRect{})
{
    if (clip.IsEmpty())
        clip = YRect{0, 0, w - 1, h - 1};
    std::vector<YPolygonEdge> edges;
    for (const auto& outline : outlines)
        YPolygonEdge::AddOutline(edges, outline.data(), int32_t(outline.size()));
    RecordingSink sink;
    YScanlineFill::Walk(clip, edges, YColor(0xFF000000u), sink);
    std::string rows(size_t(w * h), '.');
    for (const auto& p : sink.pixels)
    {
        char& c = rows[size_t(p.y * w + p.x)];
        c = c == '.' ? '#' : '2';
    }
    std::string text;
    for (int32_t y = 0; y < h; ++y)
        text += rows.substr(size_t(y * w), size_t(w)) + "\n";
    return text;
}

TEST(YScanlineFill, RectangleIsInclusiveOnAllSides)
{
    EXPECT_EQ(Fill({{{1, 0}, {4, 0}, {4, 2}, {1, 2}}}, 6, 4), ".####.\n.####.\n.####.\n......\n");
    EXPECT_EQ(Fill({}, 3, 1), "...\n");
}

TEST(YScanlineFill, NarrowRunsDrawOnePixelAndTwoPointOutlinesALine)
{
    // Crossings 1.5 and 1.75 on row 1 lie between columns 1 and 2: one pixel at 2.
    EXPECT_EQ(Fill({{{0, 0}, {2, 2}, {3, 2}, {1, 0}}}, 4, 3), "##..\n.##.\n..##\n");
    EXPECT_EQ(Fill({{{1, 0}, {3, 2}}}, 4, 3), ".#..\n..#.\n...#\n");
}

TEST(YScanlineFill, WindingHolesOverlapsAndGaps)
{
    const std::vector<V> outer{{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    const std::vector<V> innerReversed{{2, 2}, {2, 4}, {4, 4}, {4, 2}};
    const std::vector<V> innerSame{{2, 2}, {4, 2}, {4, 4}, {2, 4}};
    // Winding 0 inside the hole; its first and last rows are crossed from side to side
    // and its crossings belong to the runs on either side.
    EXPECT_EQ(Fill({outer, innerReversed}, 7, 7), "#######\n#######\n#######\n###.###\n#######\n#######\n#######\n");
    EXPECT_EQ(Fill({outer, innerSame}, 7, 7), Fill({outer}, 7, 7));
    EXPECT_EQ(Fill({outer, outer}, 7, 7), Fill({outer}, 7, 7));
    // A row without edges ends the walk: the lower square is not drawn.
    EXPECT_EQ(Fill({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 3}, {1, 3}, {1, 4}, {0, 4}}}, 2, 5), "##\n##\n..\n..\n..\n");
}

TEST(YScanlineFill, PentagramFillsItsCentre)
{
    const std::vector<V> star{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const std::string text = Fill({star}, 21, 20);
    EXPECT_EQ(text[size_t(11 * 22 + 10)], '#'); // the inner pentagon, winding 2
    EXPECT_EQ(text[size_t(17 * 22 + 10)], '.'); // between the two lower points
    EXPECT_EQ(text.find('2'), std::string::npos);
}

TEST(YScanlineFill, FarVerticesAndTheClipCostNothingExtra)
{
    // A triangle from far above: the walk starts at the clip's top; crossings exact.
    const std::vector<V> far{{-3000000000LL, -4000000000LL}, {3000000000LL, 4000000000LL}, {3000000000LL, -4000000000LL}};
    const std::string text = Fill({far}, 5, 5);
    EXPECT_EQ(text, "#####\n.####\n..###\n...##\n...##\n"); // right of x = 0.75 y
    EXPECT_EQ(Fill({{{0, 0}, {9, 0}, {9, 9}, {0, 9}}}, 6, 6, YRect{2, 1, 3, 2}),
              "......\n..##..\n..##..\n......\n......\n......\n");
}

TEST(YPolygonSlots, TriangleAndPolygonOverloadsAgree)
{
    YBitmap a(12, 12), b(12, 12), c(12, 12);
    YDrawerToYBitmap da(&a, nullptr, nullptr), db(&b, nullptr, nullptr), dc(&c, nullptr, nullptr);
    const YColor colour(0x80336699u);
    da.FillTriangle(YPoint{3, 1}, YPoint{10, 8}, YPoint{1, 10}, colour, Invert);
    YInlineArray32 ints;
    for (YPoint p : {YPoint{1, 0}, YPoint{8, 7}, YPoint{-1, 9}})
        ints.Add(p);
    db.FillPolygon(ints, colour, Invert, YPoint{2, 1});
    YPointArray doubles;
    for (YPointF p : {YPointF{1.9, 0.5}, YPointF{8.2, 7.9}, YPointF{-1.5, 9.1}})
        doubles.Add(p);
    dc.FillPolygon(doubles, colour, Invert, YPoint{2, 1}); // 2 + -1.5 truncates to 0, not -0
    EXPECT_EQ(std::memcmp(a.GetPixels(), b.GetPixels(), 12 * 12 * 4), 0);
    YBitmap reference(12, 12);
    YDrawerToYBitmap dr(&reference, nullptr, nullptr);
    dr.FillTriangle(YPoint{3, 1}, YPoint{10, 8}, YPoint{0, 10}, colour, Invert);
    EXPECT_EQ(std::memcmp(c.GetPixels(), reference.GetPixels(), 12 * 12 * 4), 0);
    // A non-finite vertex draws nothing.
    doubles.Add(YPointF{std::numeric_limits<double>::quiet_NaN(), 1});
    YBitmap untouched(12, 12);
    YDrawerToYBitmap du(&untouched, nullptr, nullptr);
    du.FillPolygon(doubles, colour, Copy, YPoint{});
    EXPECT_EQ(untouched.GetPixel(4, 5), YColor(0xFFFFFFFFu));
}
} // namespace
