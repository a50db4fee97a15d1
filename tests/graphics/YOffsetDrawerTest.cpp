/*
 * Checks that a drawer wrapped around another adds its origin to each destination before
 * forwarding the call, while source positions, sizes and opacities pass through unchanged. Most
 * tests use a recording drawer as the target: it turns the calls it receives into lines of text,
 * which Take() hands back for comparison. Clip, size and colour queries travel the other way, from
 * the inner drawer or a control back to the caller.
 */
#include "graphics/YControlDrawer.h"
#include "graphics/YOffsetDrawer.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include "RecordingDrawer.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;

// Packs the query into the colour it returns: the index from bit 16 up, 0x100 when a control was
// passed, and the draw state in the low byte. One comparison then shows which arguments arrived.
class ColourStyle : public YPlainStyle
{
public:
    YColor GetStdColor(int32_t index, YControl* context, uint8_t state) override
    {
        return YColor(uint32_t(index) << 16 | (context ? 0x100u : 0u) | state);
    }
};
} // namespace

TEST(YOffsetDrawer, ShiftsEveryDestinationAndReadsTheClipBackInItsOwnCoordinates)
{
    RecordingDrawer inner(100, 80);
    YOffsetDrawer drawer(&inner, 10, 20);
    YBitmap bitmap(4, 4);
    YAlphaMask mask;
    YInlineArray32 points;
    points.Add(YPoint{1, 2});
    YPointArray floats;
    const YColor c(0xFF000000);
    drawer.FillRectangle(YRect{0, 0, 4, 4}, c, YBlendMode::AlphaBlend);
    drawer.BitBlt(YRect{0, 0, 1, 1}, bitmap, YPoint{2, 3}, 255, YBlendMode::Copy);
    drawer.AlphaMask(YRect{1, 1, 2, 2}, mask, YPoint{4, 5}, c, YBlendMode::AlphaBlend);
    drawer.StretchBlt(YRectF{0.5, 0.5, 1, 1}, bitmap, YRect{0, 0, 3, 3}, 9, YBlendMode::Copy);
    drawer.Line(YPoint{0, 0}, YPoint{1, 1}, YLinePaint{c, 1, 1});
    drawer.Line(YPointF{0.5, 0}, YPointF{1, 1}, YLinePaint{c, 1, 1});
    drawer.Circle(YPoint{3, 3}, 2, c, YBlendMode::AlphaBlend);
    drawer.FillTriangle(YPoint{0, 0}, YPoint{1, 0}, YPoint{0, 1}, c, YBlendMode::AlphaBlend);
    // The points are forwarded as they are and the offset argument carries the shift, so 1,1
    // becomes 11,21.
    drawer.PolyLine(points, YLinePaint{c, 1, 1}, YPoint{1, 1});
    drawer.FillPolygon(floats, c, YBlendMode::AlphaBlend, YPoint{0, 0});
    drawer.SetPixel(YPoint{0, 0}, c);
    drawer.EndLineToF();
    EXPECT_EQ(inner.Take(), (Calls{"FillRectangle 10,20,14,24 FF000000 1", "BitBlt 10,20,11,21 2,3 255 12",
                                   "AlphaMask 11,21,12,22 4,5 FF000000 1", "StretchBltF 10.5,20.5,11,21 0,0,3,3 9 12",
                                   "Line 10,20 11,21 1", "LineF 10.5,20 11,21 1", "Circle 13,23 2 FF000000 1",
                                   "FillTriangle 10,20 11,20 10,21 FF000000 1",
                                   "PolyLine 1,2 FF000000 1 1 offset 11,21", "FillPolygonF 0 1 offset 10,20",
                                   "SetPixel 10,20 FF000000", "EndLineToF"}));

    drawer.SetClipRect(YRect{0, 0, 9, 9});
    EXPECT_EQ(inner.clip, (YRect{10, 20, 19, 29}));
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 9, 9}));
}

TEST(YOffsetDrawer, ReportsItsFixedSizeOrTheInnerSizeLessTheOrigin)
{
    RecordingDrawer inner(100, 80);
    YOffsetDrawer loose(&inner, 10, 20);
    // With no size given, the width is 100 - 10 and the height 80 - 20.
    EXPECT_EQ(loose.GetWidth(), 90);
    EXPECT_EQ(loose.GetHeight(), 60);
    YOffsetDrawer fixed(&inner, 10, 20, 30, 40);
    EXPECT_EQ(fixed.GetWidth(), 30);
    EXPECT_EQ(fixed.GetHeight(), 40);
}

TEST(YOffsetDrawer, NestedOriginsAddUpOnTheInnermostTarget)
{
    YBitmap target(30, 30);
    YDrawerToYBitmap bitmapDrawer(&target, nullptr, nullptr);
    YOffsetDrawer inner(&bitmapDrawer, 10, 10);
    YOffsetDrawer outer(&inner, 3, 4);
    outer.SetPixel(YPoint{0, 0}, YColor(0xFF112233));
    // The outer origin moves 0,0 to 3,4 and the inner one moves that to 13,14.
    EXPECT_EQ(target.GetPixel(13, 14), YColor(0xFF112233));
}

TEST(YOffsetDrawer, TextSlotMovesByTheInnerOriginsOnlySinceTheEntryAddedItsOwn)
{
    RecordingDrawer target(100, 80);
    YOffsetDrawer inner(&target, 10, 10);
    YOffsetDrawer outer(&inner, 3, 4);
    YFont font;
    // The rectangle already includes the outer origin 3,4, so only the inner 10,10 may be added.
    // Adding both would put its corner at 16,18.
    outer.PaintAlignedText(font, YRect{3, 4, 20, 24}, YString("a"), 0, YColor(0xFF000000), YBlendMode::AlphaBlend);
    EXPECT_EQ(target.Take(), (Calls{"AlignedTextOut 13,14,30,34 a 0 FF000000 1"}));
}

TEST(YControlDrawer, AnswersStyleQueriesFromItsControlWithoutAnInnerDrawer)
{
    ColourStyle style;
    YControl control(nullptr, YString("C"));
    control.SetFocus(); // enabled and focused: draw state 3
    YControlDrawer measuring(nullptr, 0, 0, 0, 0, &control, &style);
    // 0x20103 is index 2 shifted by 16, 0x100 for the control and state 3.
    EXPECT_EQ(measuring.GetStdColor(2), YColor(0x20103));

    RecordingDrawer window;
    window.colours[2] = YColor(0x42);
    YOffsetDrawer plain(&window, 1, 1);
    EXPECT_EQ(plain.GetStdColor(2), YColor(0x42));
}
