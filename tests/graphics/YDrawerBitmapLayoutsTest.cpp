// Bitmap layouts and fitting, checked as the slot calls they make on a recording drawer.
#include "RecordingDrawer.h"

#include "core/YException.h"
#include "graphics/YBitmapLayout.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;
const YColor kRed{0xFFFF0000u};
const YBlendMode kBlend = YBlendMode::AlphaBlend;

YAlphaMask& Mask16()
{
    static YAlphaMask mask;
    if (mask.IsEmpty())
    {
        mask.SetSize(16, 16);
        mask.Fill(255);
    }
    return mask;
}
} // namespace

TEST(YDrawerBitmapLayouts, StretchBltAspectPlacesShrinksAndPicksUnscaledOrColouredPath)
{
    struct Case
    {
        YRect target;
        uint8_t placement;
        int32_t width, height;
        YRect placed;
        std::string call; // empty: no call
    };
    const Case cases[] = {
        {{0, 0, 31, 31}, 0, -1, 0, {8, 8, 23, 23}, "AlphaMask 8,8,23,23 0,0 FFFF0000 1"},
        {{0, 0, 9, 19}, 0, -1, 0, {0, 5, 9, 14}, "StretchBlt 0,5,9,14 0,0,15,15 255 1"},
        {{0, 0, 39, 39}, PlaceFillWidth | PlaceBottom, -1, 0, {0, 24, 39, 39}, "StretchBlt 0,24,39,39 0,0,15,15 255 1"},
        {{0, 0, 39, 39}, PlaceLeft | PlaceRight | PlaceTop, -1, 0, {0, 0, 15, 15}, "AlphaMask 0,0,15,15 0,0 FFFF0000 1"},
        {{0, 0, 39, 39}, PlaceRight | PlaceFillHeight, -1, 0, {24, 0, 39, 39}, "StretchBlt 24,0,39,39 0,0,15,15 255 1"},
        // A given size of the source's own extents draws unscaled; a smaller one scales.
        {{0, 0, 31, 31}, 0, 16, 16, {8, 8, 23, 23}, "AlphaMask 8,8,23,23 0,0 FFFF0000 1"},
        {{0, 0, 31, 31}, PlaceLeft | PlaceTop, 8, 4, {0, 0, 7, 3}, "StretchBlt 0,0,7,3 0,0,15,15 255 1"},
        {{0, 0, 31, 31}, 0, 1, 1, {0, 0, -1, -1}, ""},
        {{5, 5, 5, 30}, 0, -1, 0, {0, 0, -1, -1}, ""},
    };
    for (const Case& c : cases)
    {
        RecordingDrawer drawer;
        const YRect placed =
            drawer.StretchBltAspect(c.target, Mask16(), YRect{0, 0, 15, 15}, c.placement, kRed, kBlend, c.width, c.height);
        EXPECT_EQ(placed, c.placed) << RecordingDrawer::R(c.target);
        EXPECT_EQ(drawer.calls, c.call.empty() ? Calls{} : Calls{c.call}) << RecordingDrawer::R(c.target);
    }
}

// Bitmaps take the same placement: unscaled through BitBlt from the source's corner,
// shrunk keeping the aspect through StretchBlt, both with the opacity.
TEST(YDrawerBitmapLayouts, BitBltAspectPlacesShrinksAndPicksUnscaledOrStretchedBlit)
{
    struct Case
    {
        YRect target, source;
        uint8_t placement;
        int32_t width, height;
        YRect placed;
        std::string call; // empty: no call
    };
    const YRect wide{0, 0, 100, 50};
    const Case cases[] = {
        // 100 x 50 into 50 x 50: 50 x 25, centred 13 below the top.
        {{0, 0, 50, 50}, wide, 0, -1, 0, {0, 13, 50, 38}, "StretchBlt 0,13,50,38 0,0,100,50 200 1"},
        {{0, 0, 50, 50}, wide, PlaceFillHeight, -1, 0, {0, 0, 50, 50}, "StretchBlt 0,0,50,50 0,0,100,50 200 1"},
        {{20, 30, 70, 80}, {5, 7, 105, 57}, PlaceTop, -1, 0, {20, 30, 70, 55}, "StretchBlt 20,30,70,55 5,7,105,57 200 1"},
        // Room enough: unscaled, centred or at the flags' sides.
        {{0, 0, 200, 100}, wide, 0, -1, 0, {50, 25, 150, 75}, "BitBlt 50,25,150,75 0,0 200 1"},
        {{0, 0, 200, 100}, {5, 7, 105, 57}, PlaceRight | PlaceBottom, -1, 0, {100, 50, 200, 100},
         "BitBlt 100,50,200,100 5,7 200 1"},
        {{0, 0, 200, 100}, wide, PlaceFillWidth | PlaceLeft, -1, 0, {0, 25, 200, 75}, "StretchBlt 0,25,200,75 0,0,100,50 200 1"},
        // A given size (less one) replaces the source's extents.
        {{0, 0, 200, 100}, wide, 0, 11, 6, {95, 48, 105, 53}, "StretchBlt 95,48,105,53 0,0,100,50 200 1"},
        {{0, 0, 200, 100}, wide, 0, 101, 51, {50, 25, 150, 75}, "BitBlt 50,25,150,75 0,0 200 1"},
        // Nothing to place or no room: nothing drawn.
        {{0, 0, 0, 50}, wide, 0, -1, 0, {0, 0, -1, -1}, ""},
        {{0, 0, 50, 50}, {0, 0, 100, 0}, 0, -1, 0, {0, 0, -1, -1}, ""},
        {{0, 0, 50, 50}, wide, 0, 1, 5, {0, 0, -1, -1}, ""},
    };
    const YBitmap picture(120, 60);
    for (const Case& c : cases)
    {
        RecordingDrawer drawer;
        const YRect placed = drawer.BitBltAspect(c.target, picture, c.source, c.placement, 200, kBlend, c.width, c.height);
        EXPECT_EQ(placed, c.placed) << RecordingDrawer::R(c.target) << " " << int(c.placement);
        EXPECT_EQ(drawer.calls, c.call.empty() ? Calls{} : Calls{c.call}) << RecordingDrawer::R(c.target);
    }
}

TEST(YDrawerBitmapLayouts, CentredAndFullWidthBitmaps)
{
    RecordingDrawer drawer;
    const YBitmap picture(100, 50);
    drawer.PaintBitmapCentered(10, 10, picture, 5, 4, 200, kBlend);
    EXPECT_EQ(drawer.Take(), Calls{"StretchBlt 8,8,12,11 0,0,99,49 200 1"});

    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 299}, picture, 10, kRed, 255, kBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBlt 0,0,199,79 0,0,99,39 255 1", "StretchBlt 0,80,199,299 0,40,99,49 255 1"}));

    // Without cut rows the rest is the colour, its alpha scaled by the opacity.
    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 299}, picture, 0, YColor(0x80102030u), 128, kBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBlt 0,0,199,99 0,0,99,49 128 1", "FillRectangle 0,100,199,299 40102030 1"}));
    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 299}, picture, 0, YColor(0x00102030u), 128, kBlend);
    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 50}, picture, 0, kRed, 128, kBlend); // bitmap reaches the bottom
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBlt 0,0,199,99 0,0,99,49 128 1", "StretchBlt 0,0,199,99 0,0,99,49 128 1"}));

    // An empty (failed) bitmap draws nothing instead of dividing by its width.
    const YBitmap empty;
    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 299}, empty, 0, kRed, 255, kBlend);
    drawer.PaintBitmapFullWidth(YRect{0, 0, 199, 299}, empty, 3, kRed, 255, kBlend);
    EXPECT_TRUE(drawer.calls.empty());
}

TEST(YDrawerBitmapLayouts, LayoutsPickTheirSlotDisabledDrawsNothingInvalidThrows)
{
    RecordingDrawer drawer;
    const YBitmap picture(8, 8);
    const YRect target{0, 0, 20, 20}, source{1, 1, 6, 6};
    for (uint8_t layout : {0, 1, 2, 3, 4, 6, 12})
        drawer.PaintBitmapLayout(target, picture, source, layout, 255, kBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBlt 0,0,20,20 1,1,6,6 255 1", "StretchBltV 0,0,20,20 1,1,6,6 255 1",
                                    "StretchBltH 0,0,20,20 1,1,6,6 255 1", "PatBlt 0,0,20,20 1,1,6,6 255 1"}));
    for (uint8_t layout : {8, 9, 16})
    {
        try
        {
            drawer.PaintBitmapLayout(target, picture, source, layout, 255, kBlend);
            ADD_FAILURE() << "layout " << int(layout) << " accepted";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToUtf8(), "Invalid bitmap layout flags specified for processing.");
        }
    }
    drawer.PaintBitmapLayout(target, YBitmap(), source, 8, 255, kBlend); // empty: nothing, no error
    EXPECT_TRUE(drawer.calls.empty());
}

TEST(YDrawerBitmapLayouts, NineSliceBordersClampScaleAndSlice)
{
    const YBitmap picture(30, 30);
    const YRect whole{0, 0, 29, 29};
    RecordingDrawer drawer;

    // Borders 20 x 20 are clamped to 14 x 14; the target is large enough: corners copied.
    EXPECT_EQ(drawer.PaintBitmapWithBorders(YRect{0, 0, 99, 99}, picture, whole, 20, 20, 0, 1, 2, 255, kBlend), 1.0);
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBltV 14,0,85,13 14,0,15,13 255 1",
                                    "StretchBltV 14,86,85,99 14,16,15,29 255 1",
                                    "BitBlt 0,0,13,13 0,0 255 1",
                                    "BitBlt 0,86,13,99 0,16 255 1",
                                    "BitBlt 86,0,99,13 16,0 255 1",
                                    "BitBlt 86,86,99,99 16,16 255 1",
                                    "StretchBltH 0,14,13,85 0,14,13,15 255 1",
                                    "StretchBltH 86,14,99,85 16,14,29,15 255 1",
                                    "StretchBlt 14,14,85,85 14,14,15,15 255 1"}));

    // A 12-pixel-wide target: g = min(1, 11 / 20) = 0.55, M = N = 5, corners stretched.
    EXPECT_DOUBLE_EQ(drawer.PaintBitmapWithBorders(YRect{0, 0, 11, 39}, picture, whole, 10, 10, 0, 0, 0, 255, kBlend),
                     0.55);
    Calls calls = drawer.Take();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "StretchBlt 5,0,6,4 10,0,19,9 255 1");
    EXPECT_EQ(calls[2], "StretchBlt 0,0,4,4 0,0,9,9 255 1");
    EXPECT_EQ(calls[5], "StretchBlt 7,35,11,39 20,20,29,29 255 1");

    // 20 x 40 at scale 1 is not scaled; scale 2 doubles the borders and is returned.
    EXPECT_EQ(drawer.PaintBitmapWithBorders(YRect{0, 0, 19, 39}, picture, whole, 10, 10, 0, 0, 0, 255, kBlend), 1.0);
    EXPECT_EQ(drawer.Take()[2], "BitBlt 0,0,9,9 0,0 255 1");
    EXPECT_EQ(drawer.PaintBitmapWithBorders(YRect{0, 0, 99, 99}, picture, whole, 10, 10, 0, 0, 0, 255, kBlend, 2.0),
              2.0);
    calls = drawer.Take();
    EXPECT_EQ(calls[2], "StretchBlt 0,0,19,19 0,0,9,9 255 1");
    EXPECT_EQ(calls[8], "StretchBlt 20,20,79,79 10,10,19,19 255 1");

    // Equal sizes: one copy; no borders: the centre layout over everything.
    EXPECT_EQ(drawer.PaintBitmapWithBorders(YRect{5, 5, 34, 34}, picture, whole, 4, 4, 0, 0, 0, 99, kBlend), 1.0);
    EXPECT_EQ(drawer.Take(), Calls{"BitBlt 5,5,34,34 0,0 99 1"});
    drawer.PaintBitmapWithBorders(YRect{0, 0, 59, 59}, picture, whole, 0, -3, 3, 0, 0, 255, kBlend);
    EXPECT_EQ(drawer.Take(), Calls{"PatBlt 0,0,59,59 0,0,29,29 255 1"});

    // Only horizontal borders: edges and centre, no corners.
    drawer.PaintBitmapWithBorders(YRect{0, 0, 59, 59}, picture, whole, 5, 0, 0, 0, 0, 255, kBlend);
    EXPECT_EQ(drawer.Take(), (Calls{"StretchBlt 0,0,4,59 0,0,4,29 255 1", "StretchBlt 55,0,59,59 25,0,29,29 255 1",
                                    "StretchBlt 5,0,54,59 5,0,24,29 255 1"}));
    EXPECT_EQ(drawer.PaintBitmapWithBorders(YRect{0, 0, 59, 59}, YBitmap(), whole, 5, 5, 0, 0, 0, 255, kBlend), 1.0);
    EXPECT_TRUE(drawer.calls.empty());
}
