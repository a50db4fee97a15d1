/*
 * Checks gradients, shapes and the clip guard through the text lines that a RecordingDrawer keeps
 * of the drawing calls it receives. A test paints, takes the recorded calls and compares them in
 * order, so a change in the sequence of calls fails even where the picture would be the same. Take
 * also empties the record, which lets one drawer serve several checks in a row. Rectangles include
 * their right and bottom edges: 0,0,99,49 is 100 by 50 pixels. The drawer's clip is shared state
 * that the gradient tests narrow and the guard tests expect to find restored.
 */
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YShape.h"

#include "RecordingDrawer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using Calls = std::vector<std::string>;

// The colour that each FillRectangle call of a recorded gradient used, in call order.
std::vector<uint32_t> FillColours(const Calls& calls)
{
    // The colour is the third space-separated word, so "FillRectangle 0,0,0,3 FF000000 12" gives
    // 0xFF000000. A call with fewer words, such as SetClipRect, leaves the colour empty and makes
    // std::stoul throw.
    std::vector<uint32_t> colours;
    for (const std::string& call : calls)
    {
        std::istringstream words(call);
        std::string name, rect, colour;
        words >> name >> rect >> colour;
        colours.push_back(uint32_t(std::stoul(colour, nullptr, 16)));
    }
    return colours;
}

// Border and fill differ in both colour and alpha, so a recorded call shows which of the two it
// painted. Both fill colours are equal here; a test that wants a gradient has to change
// fillColor2.
YShape MakeShape(int32_t kind, int32_t borderWidth, int32_t cornerSize = 0)
{
    YShape shape;
    shape.rect = YRect{0, 0, 99, 49};
    shape.kind = kind;
    shape.borderWidth = borderWidth;
    shape.cornerSize = cornerSize;
    shape.borderColor = YColor(0xFF0000FF);
    shape.fillColor = YColor(0x80FF0000);
    shape.fillColor2 = shape.fillColor;
    return shape;
}
} // namespace

// With 256 columns the weight of the second colour equals x. Both weighted channels are added
// before the shift, so between the ends alpha is (255 * 255) >> 8 = 254. Columns 0 and 255 must
// bypass that sum to keep alpha 255.
TEST(YDrawerGradient, ColumnsRunFromFirstToSecondWithExactEnds)
{
    RecordingDrawer drawer(300, 10);
    drawer.PaintRectangleGradient(YRect{0, 0, 255, 3}, YColor(0xFF000000), YColor(0xFFFFFFFF), 1, YBlendMode::Copy);
    const Calls calls = drawer.Take();
    ASSERT_EQ(calls.size(), 256u);
    EXPECT_EQ(calls[0], "FillRectangle 0,0,0,3 FF000000 12");
    EXPECT_EQ(calls[1], "FillRectangle 1,0,1,3 FE000000 12");
    EXPECT_EQ(calls[255], "FillRectangle 255,0,255,3 FFFFFFFF 12");
    const std::vector<uint32_t> colours = FillColours(calls);
    for (size_t x = 1; x < 255; ++x)
        EXPECT_EQ(colours[x] >> 24, 254u) << x;
}

TEST(YDrawerGradient, TwoColumnsAndClippedRowsKeepTheWholeRectanglesWeights)
{
    // Two columns have an extent of 1, so their weights are 0 and 255 and both show an unmixed end
    // colour.
    RecordingDrawer drawer(300, 300);
    drawer.PaintRectangleGradient(YRect{5, 0, 6, 9}, YColor(0xFF102030), YColor(0xFF405060), 1, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 5,0,5,9 FF102030 1", "FillRectangle 6,0,6,9 FF405060 1"}));

    drawer.PaintRectangleGradient(YRect{0, 0, 9, 100}, YColor(0xFF000000), YColor(0xFFFFFFFF), 0, YBlendMode::AlphaBlend);
    const std::vector<uint32_t> whole = FillColours(drawer.Take());
    // The clip drops rows 0 to 49 and leaves rows 50 to 100, 51 calls. Their colours must equal
    // the tail of the unclipped run: weights counted from the clip's edge would restart the
    // gradient at row 50.
    drawer.clip = YRect{0, 50, 299, 299};
    drawer.PaintRectangleGradient(YRect{0, 0, 9, 100}, YColor(0xFF000000), YColor(0xFFFFFFFF), 0, YBlendMode::AlphaBlend);
    const Calls clipped = drawer.Take();
    ASSERT_EQ(clipped.size(), 51u);
    EXPECT_EQ(clipped[0].substr(0, 23), "FillRectangle 0,50,9,50");
    EXPECT_EQ(FillColours(clipped), std::vector<uint32_t>(whole.begin() + 50, whole.end()));
    // Right 4 lies left of left 5, so the rectangle is empty and no line is drawn.
    drawer.PaintRectangleGradient(YRect{5, 5, 4, 9}, YColor(), YColor(), 1, YBlendMode::AlphaBlend);
    EXPECT_TRUE(drawer.Take().empty());
}

// The extent of these rectangles does not fit in int32_t, so both the offset of a line and its
// product with 255 need wider arithmetic. Weights are rounded down: 2^31 * 255 / (2^32 - 1) is
// just over 127.5 and gives 127.
TEST(YDrawerGradient, RectanglesWiderThanInt32KeepTheirWeights)
{
    // Black to white: a weight t of 1..254 gives channels (255 * t) >> 8 and alpha 254.
    const auto grey = [](uint32_t t) {
        // Weights 0 and 255 are the exact end colours. In between, t = 127 gives (255 * 127) >> 8
        // = 126, hence 0xFE7E7E7E.
        return t == 0 ? 0xFF000000u : t == 255 ? 0xFFFFFFFFu : 0xFE000000u | ((255 * t) >> 8) * 0x010101u;
    };
    const struct
    {
        YRect rect;
        int32_t direction;
        uint32_t firstWeight, lastWeight; // of the drawn lines 0 and 9
    } cases[] = {
        // The whole 32-bit range: the visible lines sit half-way, weight 2^31 * 255 / (2^32 - 1).
        {{INT32_MIN, 0, INT32_MAX, 0}, 1, 127, 127},
        {{0, INT32_MIN, 0, INT32_MAX}, 2, 127, 127},
        // Extent 2^31 + 9: the last visible line is the rectangle's end.
        {{INT32_MIN, 0, 9, 0}, 1, 254, 255},
        {{0, INT32_MIN, 0, 9}, 2, 254, 255},
        // Extent 2^31 + 9 the other way: the visible lines are next to the rectangle's start.
        {{-10, 0, INT32_MAX, 0}, 1, 0, 0},
        {{0, -10, 0, INT32_MAX}, 2, 0, 0},
    };
    for (const auto& c : cases)
    {
        RecordingDrawer drawer(10, 10);
        drawer.PaintRectangleGradient(c.rect, YColor(0xFF000000), YColor(0xFFFFFFFF), c.direction, YBlendMode::Copy);
        const std::vector<uint32_t> colours = FillColours(drawer.Take());
        ASSERT_EQ(colours.size(), 10u) << RecordingDrawer::R(c.rect);
        EXPECT_EQ(colours.front(), grey(c.firstWeight)) << RecordingDrawer::R(c.rect);
        EXPECT_EQ(colours.back(), grey(c.lastWeight)) << RecordingDrawer::R(c.rect);
    }
}

// The sum of the two edges leaves the int32_t range, 2000000000 + 2100000001 = 4100000001, so the
// middle has to be computed in a wider type. Halving rounds towards zero: the negative case has
// its middle at -2050000000, not -2050000001. The second half starts one pixel after the middle,
// so the halves neither overlap nor leave a gap.
TEST(YDrawerGradient, MirroredKindsSplitFarRectanglesAtTheirMiddle)
{
    RecordingDrawer drawer;
    const YColor a(0xFF000001), b(0xFF000002);
    drawer.PaintGradientRect(YRect{0, 2000000000, 9, 2100000001}, a, b, 2, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient 0,2000000000,9,2050000000 FF000001 FF000002 2 1",
                                    "FillRectangleGradient 0,2050000001,9,2100000001 FF000002 FF000001 2 1"}));
    drawer.PaintGradientRect(YRect{-2100000001, 0, -2000000000, 9}, a, b, 6, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient -2100000001,0,-2050000000,9 FF000001 FF000002 1 1",
                                    "FillRectangleGradient -2049999999,0,-2000000000,9 FF000002 FF000001 1 1"}));
    drawer.PaintGradientMirrored(YRect{2000000000, 0, 2100000001, 9}, a, b, 1, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient 2000000000,0,2050000000,9 FF000001 FF000002 1 1",
                                    "FillRectangleGradient 2050000001,0,2100000001,9 FF000002 FF000001 1 1"}));
    drawer.PaintGradientMirrored(YRect{0, 2000000000, 9, 2100000001}, a, b, 2, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient 0,2000000000,9,2050000000 FF000001 FF000002 2 1",
                                    "FillRectangleGradient 0,2050000001,9,2100000001 FF000002 FF000001 2 1"}));
}

// In the kinds listed, an odd number swaps the colours, 2, 3 and 6 mirror the gradient, and 5 and
// 6 run it in direction 1 instead of 2. The middle of 0 to 9 is 4, which belongs to the first
// half. Kinds outside the range draw nothing.
TEST(YDrawerGradient, KindsSplitTheRectangleAtTheMiddle)
{
    RecordingDrawer drawer;
    const YColor a(0xFF000001), b(0xFF000002);
    const std::pair<int32_t, Calls> cases[] = {
        {0, {"FillRectangleGradient 0,0,9,9 FF000001 FF000002 2 1"}},
        {1, {"FillRectangleGradient 0,0,9,9 FF000002 FF000001 2 1"}},
        {2, {"FillRectangleGradient 0,0,9,4 FF000001 FF000002 2 1", "FillRectangleGradient 0,5,9,9 FF000002 FF000001 2 1"}},
        {3, {"FillRectangleGradient 0,0,9,4 FF000002 FF000001 2 1", "FillRectangleGradient 0,5,9,9 FF000001 FF000002 2 1"}},
        {5, {"FillRectangleGradient 0,0,9,9 FF000002 FF000001 1 1"}},
        {6, {"FillRectangleGradient 0,0,4,9 FF000001 FF000002 1 1", "FillRectangleGradient 5,0,9,9 FF000002 FF000001 1 1"}},
        {8, {}},
        {-1, {}}};
    for (const auto& [kind, expected] : cases)
    {
        drawer.PaintGradientRect(YRect{0, 0, 9, 9}, a, b, kind, YBlendMode::AlphaBlend);
        EXPECT_EQ(drawer.Take(), expected) << kind;
    }
    // Direction 0 splits left and right just as direction 1 does, and both halves receive the 0
    // unchanged.
    drawer.PaintGradientMirrored(YRect{0, 0, 9, 9}, a, b, 0, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient 0,0,4,9 FF000001 FF000002 0 1",
                                    "FillRectangleGradient 5,0,9,9 FF000002 FF000001 0 1"}));
}

// The fill comes first and is inset by the border width, so the translucent fill does not mix with
// the border. Kind 5 has only its left and right borders, which leave out the corner squares.
TEST(YDrawerShape, KindsDrawTheirFramesAndFills)
{
    RecordingDrawer drawer;
    drawer.PaintShape(MakeShape(5, 4));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 4,4,95,45 80FF0000 1", "FillRectangle 0,4,3,45 FF0000FF 1",
                                    "FillRectangle 96,4,99,45 FF0000FF 1"}));

    // A border one pixel wide is a single Rectangle call. From the wider one below on, it becomes
    // four bars, with the top and bottom bars fitted between the sides so that no pixel is painted
    // twice.
    drawer.PaintShape(MakeShape(0, 1));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 1,1,98,48 80FF0000 1", "Rectangle 0,0,99,49 FF0000FF 1"}));

    drawer.PaintShape(MakeShape(0, 3));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 3,3,96,46 80FF0000 1", "FillRectangle 0,0,2,49 FF0000FF 1",
                                    "FillRectangle 97,0,99,49 FF0000FF 1", "FillRectangle 3,0,96,2 FF0000FF 1",
                                    "FillRectangle 3,47,96,49 FF0000FF 1"}));

    // Kind 10 builds its top and bottom borders from pairs of one-pixel rows, each pair one pixel
    // longer at both ends: 2 to 96, 1 to 97, 0 to 98. The side bars fill the rows between.
    drawer.PaintShape(MakeShape(10, 3));
    EXPECT_EQ(drawer.Take(),
              (Calls{"FillRectangle 3,3,96,46 80FF0000 1", "FillRectangle 2,0,96,0 FF0000FF 1",
                     "FillRectangle 2,49,96,49 FF0000FF 1", "FillRectangle 1,1,97,1 FF0000FF 1",
                     "FillRectangle 1,48,97,48 FF0000FF 1", "FillRectangle 0,2,98,2 FF0000FF 1",
                     "FillRectangle 0,47,98,47 FF0000FF 1", "FillRectangle 0,3,2,46 FF0000FF 1",
                     "FillRectangle 97,3,99,46 FF0000FF 1"}));

    // A corner size equal to the border width leaves just the inset fill.
    drawer.PaintShape(MakeShape(9, 4, 4));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 4,4,95,45 80FF0000 1"}));

    // Without a corner size kind 1 falls back to the four bars of kind 0. With one, as below, both
    // round calls take the whole rectangle and the fill is not inset.
    drawer.PaintShape(MakeShape(1, 5, 0));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangle 5,5,94,44 80FF0000 1", "FillRectangle 0,0,4,49 FF0000FF 1",
                                    "FillRectangle 95,0,99,49 FF0000FF 1", "FillRectangle 5,0,94,4 FF0000FF 1",
                                    "FillRectangle 5,45,94,49 FF0000FF 1"}));

    drawer.PaintShape(MakeShape(1, 5, 6));
    EXPECT_EQ(drawer.Take(), (Calls{"FillRoundRectangle 0,0,99,49 6 80FF0000 1", "RoundRectangle 0,0,99,49 6 FF0000FF 1"}));

    // Alpha 0 suppresses a call altogether, whatever the other channels hold.
    YShape invisible = MakeShape(2, 5);
    invisible.borderColor = YColor(0x00FFFFFF);
    invisible.fillColor = YColor(0x00FFFFFF);
    drawer.PaintShape(invisible);
    EXPECT_TRUE(drawer.Take().empty());
}

TEST(YDrawerShape, GradientFillAndCutCorners)
{
    RecordingDrawer drawer;
    // The second fill colour now differs from the first, which turns the fill into a gradient;
    // type 4 runs it along x in direction 1. Kind 7 has only its bottom border.
    YShape shape = MakeShape(7, 2);
    shape.fillColor2 = YColor(0xFF00FF00);
    shape.gradientType = 4;
    drawer.PaintShape(shape);
    EXPECT_EQ(drawer.Take(), (Calls{"FillRectangleGradient 2,2,97,47 80FF0000 FF00FF00 1 1",
                                    "FillRectangle 2,48,97,49 FF0000FF 1"}));

    // With a border of one pixel the outline is a line through the same eight points as the fill,
    // and the first point is repeated at the end to close it.
    YShape octagon = MakeShape(9, 1, 3);
    octagon.rect = YRect{0, 0, 9, 9};
    drawer.PaintShape(octagon);
    EXPECT_EQ(drawer.Take(),
              (Calls{"FillPolygon 0,3 0,6 3,9 6,9 9,6 9,3 6,0 3,0 80FF0000 1 offset 0,0",
                     "PolyLine 0,3 0,6 3,9 6,9 9,6 9,3 6,0 3,0 0,3 FF0000FF 1 1 offset 0,0"}));

    // A wider border is pieced together: the fill is call 0, the corner polygons start at call 1
    // and the straight bars at call 5. Corners of size 4 take pixels 0 to 4, so the bars run from
    // 5 to 14.
    YShape framed = MakeShape(9, 2, 4);
    framed.rect = YRect{0, 0, 19, 19};
    drawer.PaintShape(framed);
    const Calls calls = drawer.Take();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "FillPolygon 2,4 2,15 4,17 15,17 18,15 18,4 15,1 4,1 80FF0000 1 offset 0,0");
    EXPECT_EQ(calls[1], "FillPolygon 0,4 2,4 5,2 5,0 FF0000FF 1 offset 0,0");
    EXPECT_EQ(calls[5], "FillRectangle 0,5,1,14 FF0000FF 1");
    EXPECT_EQ(calls[8], "FillRectangle 5,18,14,19 FF0000FF 1");
}

// The 13 calls are a clip and a circle for each of four corners, one call that restores the clip,
// and four bars. Each circle has the border width as its radius and its centre just inside the
// corner square, so the clip leaves a quarter of it. The clip must be back before the bars, which
// lie outside the corner squares.
TEST(YDrawerShape, RoundedOuterCornersPaintCirclesInsideEachCornerSquare)
{
    RecordingDrawer drawer;
    drawer.clip = YRect{0, 0, 99, 79};
    YShape shape = MakeShape(2, 4);
    shape.fillColor = YColor(0);
    drawer.PaintShape(shape);
    const Calls calls = drawer.Take();
    ASSERT_EQ(calls.size(), 13u);
    EXPECT_EQ(calls[0], "SetClipRect 0,0,3,3");
    EXPECT_EQ(calls[1], "FillCircle 4,4 4 FF0000FF 1 clip 0,0,3,3");
    EXPECT_EQ(calls[3], "FillCircle 4,45 4 FF0000FF 1 clip 0,46,3,49");
    EXPECT_EQ(calls[7], "FillCircle 95,4 4 FF0000FF 1 clip 96,0,99,3");
    EXPECT_EQ(calls[8], "SetClipRect 0,0,99,79");
    EXPECT_EQ(calls[9], "FillRectangle 0,4,3,45 FF0000FF 1");
    EXPECT_EQ(drawer.clip, (YRect{0, 0, 99, 79}));
}

// The last argument chooses between intersecting with the current clip (true) and replacing it
// (false). An empty intersection leaves the drawer untouched, so nothing is recorded at either end
// of the scope. After a replacement the guard still returns to the clip found at construction, not
// to its own earlier one.
TEST(YDrawerClipGuard, NarrowsTheClipAndRestoresItOnlyWhenItChangedIt)
{
    RecordingDrawer drawer;
    drawer.clip = YRect{10, 10, 50, 50};
    {
        YDrawerClipGuard guard(drawer, YRect{0, 0, 5, 5}, true);
        EXPECT_TRUE(guard.IsEmpty());
        EXPECT_EQ(drawer.clip, (YRect{10, 10, 50, 50}));
    }
    EXPECT_TRUE(drawer.Take().empty());
    {
        YDrawerClipGuard guard(drawer, YRect{0, 0, 20, 20}, true);
        EXPECT_EQ(drawer.clip, (YRect{10, 10, 20, 20}));
        guard.SetClip(YRect{0, 0, 70, 70}, false);
        EXPECT_EQ(drawer.clip, (YRect{0, 0, 70, 70}));
    }
    EXPECT_EQ(drawer.clip, (YRect{10, 10, 50, 50}));
}

// Restoring early puts the clip back once; the end of the scope then leaves it alone
// until SetClip narrows it again.
TEST(YDrawerClipGuard, RestoresEarlyOnceAndAgainAfterANewClip)
{
    RecordingDrawer drawer;
    {
        YDrawerClipGuard guard(drawer, YRect{10, 10, 40, 40}, true);
        guard.Restore();
        EXPECT_EQ(drawer.clip, (YRect{0, 0, 99, 79}));
        drawer.clip = YRect{1, 2, 3, 4}; // someone else's clip after the guard's work
    }
    EXPECT_EQ(drawer.Take(), (Calls{"SetClipRect 10,10,40,40", "SetClipRect 0,0,99,79"}));
    EXPECT_EQ(drawer.clip, (YRect{1, 2, 3, 4}));
    {
        // The guard saves 1,2,3,4 and sets 2,2,3,3. The three equal calls that follow are the
        // early restore, the new clip (0,0,9,9 cut down to 1,2,3,4) and the restore at the end of
        // the scope.
        YDrawerClipGuard guard(drawer, YRect{2, 2, 3, 3}, false);
        guard.Restore();
        guard.SetClip(YRect{0, 0, 9, 9}, true);
    }
    EXPECT_EQ(drawer.Take(), (Calls{"SetClipRect 2,2,3,3", "SetClipRect 1,2,3,4", "SetClipRect 1,2,3,4",
                                    "SetClipRect 1,2,3,4"}));
}
