/*
 * Exercises the bitmap drawer, its drawing guard and the blend-mode switch with small bitmaps and
 * two test doubles. One double is a style whose answers encode the arguments it got, so an answer
 * shows whether the drawer passed on the right index, control and state. The other derives from
 * the drawer and records which calls its forwarding overloads end in. Clip and pixels belong to
 * the target bitmap, so results are read from there, even after the drawer is gone.
 */
#include "raster/YDrawerToYBitmap.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "gui/YControl.h"
#include "raster/YDrawingGuard.h"
#include "styles/YPlainStyle.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
// A style that answers every query with something that names the query's arguments.
class AnsweringStyle : public YPlainStyle
{
public:
    YFont fonts[4];
    YControl* lastContext = nullptr;
    uint8_t lastState = 0;

    YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) override
    {
        lastContext = context;
        lastState = state;
        // Index -1 would wrap to slot 3 here, so a drawer that passed -1 through unresolved would
        // return the wrong address.
        return &fonts[index & 3];
    }
    YColor GetStdColor(int32_t index, YControl* context, uint8_t state) override
    {
        lastContext = context;
        // Index above, state in the low byte: index 3 with state 5 gives 0x305.
        return YColor(uint32_t(index) << 8 | state);
    }
    YColor AdjustColor(YColor colour, YControl*, uint8_t state) override { return YColor(colour.value + state); }
    int32_t GetMetric(int32_t index) override { return index * 10; }
    int32_t ScaleX(int32_t value) override { return value * 2; }
    int32_t ScaleY(int32_t value) override { return value * 3; }
    uint8_t GetTextShadowAlpha(YControl*) override { return 77; }
};

// Records which slot 18 and slot 16/17 calls the forwarding slots make.
class ForwardingProbe : public YDrawerToYBitmap
{
public:
    using YDrawerToYBitmap::YDrawerToYBitmap;
    using YDrawerToYBitmap::StretchBlt;
    std::vector<YRect> stretched;
    int32_t masks = 0, blits = 0;
    // Overriding one overload hides the others, hence the using-declaration for StretchBlt; the
    // floating-point overload stays callable and its rounded rectangle arrives here.
    void StretchBlt(YRect dst, const YBitmap&, YRect, uint8_t, YBlendMode) override { stretched.push_back(dst); }
    void AlphaMask(YRect, const YAlphaMask&, YPoint, YColor, YBlendMode) override { ++masks; }
    void BitBlt(YRect, const YBitmap&, YPoint, uint8_t, YBlendMode) override { ++blits; }
};
} // namespace

TEST(YBlendModeSwitch, CallsTheRoutineOfEachDrawingModeOnceAndNothingElse)
{
    // Both ends of the drawing range 1 to 26, one value between them, and values just and far
    // outside it.
    for (int32_t mode : {-1, 0, 1, 12, 26, 27, 1000})
    {
        int32_t calls = 0, seen = -1;
        const bool ran = SwitchBlendMode(YBlendMode(mode), [&](auto constant) {
            ++calls;
            // The mode arrives as a compile-time constant in the argument's type, so this value
            // proves which instantiation ran.
            seen = int32_t(decltype(constant)::value);
        });
        const bool drawing = mode >= 1 && mode <= 26;
        EXPECT_EQ(ran, drawing) << mode;
        EXPECT_EQ(calls, drawing ? 1 : 0) << mode;
        EXPECT_EQ(seen, drawing ? mode : -1);
    }
}

TEST(YDrawerToYBitmap, DrawingGuardLogsFailuresUnderTheOperationName)
{
    SystemExceptionRecorder recorder;
    // The exception stays inside the guard. A YException is logged with its own text after the
    // operation name; the std::runtime_error below is logged by operation name alone, without
    // "boom".
    DrawGuarded("YDrawerToYBitmap::BitBlt", YBlendMode::Copy, [](auto) { throw YException(YString("gone")); });
    EXPECT_EQ(recorder.GetTexts(), std::vector<std::string>{"YDrawerToYBitmap::BitBlt: gone"});
    DrawGuarded("YDrawerToYBitmap::BitBlt", YBlendMode::Copy, [](auto) { throw std::runtime_error("boom"); });
    EXPECT_EQ(recorder.GetTexts(), (std::vector<std::string>{"YDrawerToYBitmap::BitBlt: gone",
                                                             "SYSTEM EXCEPTION! YDrawerToYBitmap::BitBlt"}));
    DrawGuarded("YDrawerToYBitmap::BitBlt", YBlendMode(27), [](auto) { throw std::runtime_error("boom"); });
    EXPECT_EQ(recorder.GetTexts().size(), 2u); // an unknown mode runs no routine
}

TEST(YDrawerToYBitmap, ClipIsTheTargetsClampedAndOutlivesTheDrawer)
{
    YBitmap target(20, 10);
    {
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        drawer.SetClipRect(YRect{-5, -5, 30, 20});
        // Edges are inclusive, so a 20 by 10 bitmap clamps to 19 and 9.
        EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 19, 9}));
        drawer.SetClipRect(YRect{3, 2, 12, 8});
        // A narrower clip leaves the reported size at that of the bitmap.
        EXPECT_EQ(drawer.GetWidth(), 20);
        EXPECT_EQ(drawer.GetHeight(), 10);
    }
    EXPECT_EQ(target.GetClip(), (YRect{3, 2, 12, 8}));
}

TEST(YDrawerToYBitmap, SetPixelStoresTheWordInsideTheClipOnly)
{
    YBitmap target(4, 4);
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    drawer.SetPixel(YPoint{1, 2}, YColor(0x12345678));
    // The alpha of 0x12 is stored as part of the word; nothing is blended with the white beneath.
    EXPECT_EQ(target.GetPixel(1, 2), YColor(0x12345678));
    drawer.SetClipRect(YRect{2, 2, 3, 3});
    drawer.SetPixel(YPoint{1, 1}, YColor(0x01020304));
    // Column 4 lies one past the last column of the bitmap.
    drawer.SetPixel(YPoint{4, 3}, YColor(0x01020304));
    EXPECT_EQ(target.GetPixel(1, 1), YColor(0xFFFFFFFF));
    // Left 10 exceeds right 5 and both lie beyond the bitmap: the clip is empty and rejects (2,
    // 2), too.
    drawer.SetClipRect(YRect{10, 10, 5, 5});
    drawer.SetPixel(YPoint{2, 2}, YColor(0x01020304));
    EXPECT_EQ(target.GetPixel(2, 2), YColor(0xFFFFFFFF));
}

TEST(YDrawerToYBitmap, StyleQueriesGoToTheStyleWithTheControlAndItsState)
{
    AnsweringStyle style;
    YControl control;
    // The font index that GetStdFont(-1) must resolve to.
    control.SetFont(2);
    // Enabled (bit 0) and hot (bit 2): hover-highlighted under the mouse.
    control.SetFlag(YControl::Flag::RepaintOnMouseState, true);
    control.SetFlag(YControl::Flag::Hovered, true);
    control.SetTextShadow(true);
    YDrawerToYBitmap drawer(nullptr, &control, &style);
    EXPECT_EQ(drawer.GetShadowAlpha(), 77);
    EXPECT_EQ(drawer.GetStdFont(-1), &style.fonts[2]);
    EXPECT_EQ(style.lastContext, &control);
    EXPECT_EQ(style.lastState, 5);
    EXPECT_EQ(drawer.GetStdColor(3), YColor(0x305));
    // Explicit flags replace the 5 derived from the control, so AdjustColor then adds 9 to 0x100.
    drawer.SetStateFlags(9);
    EXPECT_EQ(drawer.GetStateFlags(), 9);
    EXPECT_EQ(drawer.AdjustColor(YColor(0x100)), YColor(0x109));
    EXPECT_EQ(drawer.GetMetric(4), 40);
    EXPECT_EQ(drawer.ScaleX(5), 10);
    EXPECT_EQ(drawer.ScaleY(5), 15);

    YDrawerToYBitmap plain(nullptr, nullptr, &style);
    // With no control the shadow alpha is 0 although the style would answer 77; a control whose
    // text shadow is off gives the same below.
    EXPECT_EQ(plain.GetShadowAlpha(), 0);
    EXPECT_EQ(plain.GetStdFont(-1), &style.fonts[0]);
    EXPECT_EQ(style.lastContext, nullptr);
    control.SetTextShadow(false);
    EXPECT_EQ(YDrawerToYBitmap(nullptr, &control, &style).GetShadowAlpha(), 0);
}

TEST(YDrawerToYBitmap, FloatingStretchRoundsHalvesToEvenAndSecondFormsForward)
{
    YBitmap target(8, 8), source(2, 2);
    ForwardingProbe drawer(&target, nullptr, nullptr);
    // Ties go to the even neighbour: 0.5, 1.5, 2.5 and 3.5 become 0, 2, 2 and 4. In the second
    // call -1.5 becomes -2, while 2.49 and 2.51 part to 2 and 3.
    drawer.StretchBlt(YRectF{0.5, 1.5, 2.5, 3.5}, source, YRect{0, 0, 1, 1}, 255, YBlendMode::Copy);
    drawer.StretchBlt(YRectF{-0.5, -1.5, 2.49, 2.51}, source, YRect{0, 0, 1, 1}, 255, YBlendMode::Copy);
    EXPECT_EQ(drawer.stretched, (std::vector<YRect>{{0, 2, 2, 4}, {0, -2, 2, 3}}));
    YAlphaMask mask;
    drawer.AlphaMaskSecondForm(YRect{0, 0, 1, 1}, mask, YPoint{}, YColor(), YBlendMode::AlphaBlend);
    drawer.BitBltSecondForm(YRect{0, 0, 1, 1}, source, YPoint{}, 255, YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.masks, 1);
    EXPECT_EQ(drawer.blits, 1);
}

TEST(YDrawerToYBitmap, BlitPaintIsWhiteWithTheOpacityAsAlpha)
{
    // 128 is 0x80 and lands in the top byte; the colour channels stay white even at opacity 0.
    EXPECT_EQ(YDrawerToYBitmap::BlitPaint(128), YColor(0x80FFFFFF));
    EXPECT_EQ(YDrawerToYBitmap::BlitPaint(0), YColor(0x00FFFFFF));
}
