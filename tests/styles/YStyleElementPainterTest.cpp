/*
 * Checks the painter on three levels. The frame, gradient, image-choice and shape helpers are
 * called directly and their results compared. Whole paints go to a recording drawer, which answers
 * the calls as text, with inclusive rectangle edges. The last two tests paint through the software
 * drawer into a bitmap and compare each pixel with a value worked out in the test. States are
 * built by hand, and their value and arcStart are pointers, so the local variables behind them
 * have to live as long as the paint calls that use them.
 */
#include "styles/YStyleElementPainter.h"

#include "graphics/YColorize.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YStyleElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/RecordingDrawer.h"

namespace
{
constexpr double Pi = std::numbers::pi;

YStyleImage& AddImage(YStyleElementState& state, int32_t width, int32_t height, YColor colour = YColor(0xFF336699u))
{
    // The state owns the image, which lives on the heap, so the returned reference stays good
    // while further images are added.
    state.images.Add(std::make_unique<YStyleImage>());
    YStyleImage& image = *state.images.back();
    image.bitmap.SetSize(width, height);
    image.bitmap.Fill(colour);
    return image;
}

struct FrameCase
{
    int32_t width;
    int32_t height;
    double value;
    YRect expected;
};

class FilmStripFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(FilmStripFrame, RoundsHalvesToEvenAndStaysInTheBitmap)
{
    const FrameCase& c = GetParam();
    const YRect frame = YStyleElementPainter::GetFilmStripFrame(c.width, c.height, c.value);
    EXPECT_EQ(RecordingDrawer::R(frame), RecordingDrawer::R(c.expected));
    EXPECT_GE(frame.top, 0);
    EXPECT_LE(frame.bottom, c.height - 1);
}

// A 4 x 44 strip holds 44 / 4 = 11 square frames, numbered 0 to 10. A value of 0.15 gives 1.5,
// rounded to frame 2 at top 8, while 0.05 gives 0.5, rounded to frame 0. Values beyond 0 to 1 are
// clamped and NaN gives the first frame. At 46 rows the last 2 belong to no frame, and a strip
// lower than it is wide is taken whole.
INSTANTIATE_TEST_SUITE_P(Cases, FilmStripFrame,
                         testing::Values(FrameCase{4, 44, 0.0, {0, 0, 3, 3}}, FrameCase{4, 44, 0.05, {0, 0, 3, 3}},
                                         FrameCase{4, 44, 0.15, {0, 8, 3, 11}}, FrameCase{4, 44, 1.0, {0, 40, 3, 43}},
                                         FrameCase{4, 44, 3.0, {0, 40, 3, 43}}, FrameCase{4, 44, -2.0, {0, 0, 3, 3}},
                                         FrameCase{4, 44, std::nan(""), {0, 0, 3, 3}},
                                         FrameCase{4, 46, 1.0, {0, 40, 3, 43}},
                                         FrameCase{10, 4, 0.7, {0, 0, 9, 3}}));

struct GradientCase
{
    YColor fill;
    int32_t gradient;
    YColor expected;
};

class GradientColour : public testing::TestWithParam<GradientCase>
{
};

TEST_P(GradientColour, MovesTheBrightestChannelAwayFromItsEnd)
{
    const GradientCase& c = GetParam();
    EXPECT_EQ(YStyleElementPainter::GetGradientColor(c.fill, c.gradient).value, c.expected.value);
}

// The brightest channel moves by the gradient and the others keep their ratio to it: 200 falls to
// 184, so 100 becomes 92 and 50 becomes 46, with alpha kept. With 256 added, 100 rises to 116.
// Black has no ratio to keep and turns grey, and 240 less 255 stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientColour,
    testing::Values(GradientCase{YColor::FromRGBA(200, 100, 50, 99), 16, YColor::FromRGBA(184, 92, 46, 99)},
                    GradientCase{YColor::FromRGBA(0, 0, 0), 16, YColor::FromRGBA(16, 16, 16)},
                    GradientCase{YColor::FromRGBA(100, 50, 0), 16 + 256, YColor::FromRGBA(116, 58, 0)},
                    GradientCase{YColor::FromRGBA(250, 10, 10), 0, YColor::FromRGBA(250, 10, 10)},
                    GradientCase{YColor::FromRGBA(240, 0, 0), 255, YColor::FromRGBA(0, 0, 0)}));

TEST(YStyleElementPainter, TheFirstFittingImageWinsAndALoneImageAlways)
{
    YStyleElementState state;
    YStyleImage& small = AddImage(state, 2, 2);
    YStyleImage& large = AddImage(state, 2, 2);
    large.layout.minw = 100;
    // The list order decides when an image fits. Once neither fits, with small needing a width of
    // 100 against 80 and large a height of 20 against 10, the answer is null.
    EXPECT_EQ(YStyleElementPainter::ChooseImage(state, 80, 10), &small);
    small.layout.minw = 100;
    large.layout.minw = 0;
    EXPECT_EQ(YStyleElementPainter::ChooseImage(state, 80, 10), &large);
    large.layout.minh = 20;
    EXPECT_EQ(YStyleElementPainter::ChooseImage(state, 80, 10), nullptr);
    // A single image is chosen whatever its minimum size.
    YStyleElementState single;
    YStyleImage& only = AddImage(single, 2, 2);
    only.layout.minw = 100;
    EXPECT_EQ(YStyleElementPainter::ChooseImage(single, 1, 1), &only);
}

// Paints the state into 0,0,3,3 at state alpha 255 and answers the calls.
std::vector<std::string> Paint(YStyleElementState& state, uint8_t imageMode = 1, YRect rect = {0, 0, 3, 3},
                               uint8_t alpha = 255)
{
    YControl control;
    RecordingDrawer drawer;
    YStyleElementPainter::PaintElement(state, control, drawer, rect, alpha, imageMode);
    return drawer.Take();
}

TEST(YStyleElementPainter, FilmStripsPaintTheValuesFrame)
{
    YStyleElementState state;
    AddImage(state, 4, 44);
    double value = 0.15;
    state.value = &value;
    EXPECT_EQ(Paint(state), std::vector<std::string>{"BitBlt 0,0,3,3 0,8 255 1"});
    value = 1;
    state.rectangle.alpha = 127;
    // The rectangle's alpha and the state alpha multiply: 127 * 128 / 255 is 63.7, rounded to 64.
    EXPECT_EQ(Paint(state, 1, {0, 0, 3, 3}, 128), std::vector<std::string>{"BitBlt 0,0,3,3 0,40 64 1"});
}

TEST(YStyleElementPainter, ArcsAndRotations)
{
    YStyleElementState state;
    AddImage(state, 4, 44);
    double value = 1;
    double start = 0;
    state.value = &value;
    state.arcStart = &start;
    state.arc = 1;
    state.baseAngle = Pi / 4;
    // From 0 to 1 the arc covers the whole range, so the full frame is stretched with no arc call.
    EXPECT_EQ(Paint(state, 1, {0, 0, 7, 7}), std::vector<std::string>{"StretchBlt 0,0,7,7 0,40,3,43 255 1"});
    value = 0.5;
    start = 0.25;
    // The arc leaves baseAngle free at both ends: 2 pi less twice pi / 4. Start 0.25 and value 0.5
    // then lie at 5 pi / 8 and pi.
    const double span = 2 * Pi - Pi / 2;
    EXPECT_EQ(Paint(state, 1, {0, 0, 7, 7}),
              std::vector<std::string>{RecordingDrawer::Text("StretchBltArc 0,0,7,7 0,20,3,23 %g %g 255 1",
                                                             Pi / 4 + 0.25 * span, Pi / 4 + 0.5 * span)});

    YStyleElementState turned;
    AddImage(turned, 6, 6);
    value = 1;
    turned.value = &value;
    turned.rotation = 1;
    turned.baseAngle = Pi / 4;
    // The image turns by minus value times that same span, -1 * 3 pi / 2. Its 6 x 6 bitmap is a
    // single frame.
    EXPECT_EQ(Paint(turned, 1, {0, 0, 9, 9}),
              std::vector<std::string>{RecordingDrawer::Text("RotatedBlt 0,0,9,9 0,0,5,5 %g 255 1",
                                                             double(float(-3 * Pi / 2)))});
    // Without a value nothing turns and nothing fails.
    turned.value = nullptr;
    EXPECT_EQ(Paint(turned, 1, {0, 0, 9, 9}), std::vector<std::string>{"RotatedBlt 0,0,9,9 0,0,5,5 0 255 1"});
}

TEST(YStyleElementPainter, ImageModeZeroKeepsTheImageSizeCentred)
{
    YStyleElementState state;
    AddImage(state, 4, 4);
    // (10 - 4) / 2 = 3 pixels are left free on each side, so the image covers 3 to 6.
    EXPECT_EQ(Paint(state, 0, {0, 0, 9, 9}), std::vector<std::string>{"BitBlt 3,3,6,6 0,0 255 1"});
}

TEST(YStyleElementPainter, ControlColoursMakeOneCachedCopyPerColour)
{
    YStyleElementState state;
    YStyleImage& image = AddImage(state, 4, 4);
    state.layout.colorization.changeColorByColorize = 200;
    YControl control;
    RecordingDrawer drawer;
    control.SetColorize(YColor(0x00FF0000u));
    YStyleElementPainter::PaintElement(state, control, drawer, {0, 0, 3, 3}, 255, 1);
    // A control colour with alpha 0 asks for no recolouring, so no copy is made.
    EXPECT_EQ(image.GetCachedCopyCount(), 0);
    control.SetColorize(YColor(0xFFFF0000u));
    YStyleElementPainter::PaintElement(state, control, drawer, {0, 0, 3, 3}, 255, 1);
    YStyleElementPainter::PaintElement(state, control, drawer, {0, 0, 3, 3}, 255, 1);
    EXPECT_EQ(image.GetCachedCopyCount(), 1);
    state.layout.colorization.changeColorByColorize = 0;
    control.SetColorize(YColor(0xFF00FF00u));
    YStyleElementPainter::PaintElement(state, control, drawer, {0, 0, 3, 3}, 255, 1);
    // With the amount at 0 the new control colour has no effect: no copy is added, and the earlier
    // one stays.
    EXPECT_EQ(image.GetCachedCopyCount(), 1);
}

TEST(YStyleElementPainter, ShapesTakeInsetsScaledAlphasAndTheCopyRule)
{
    YStyleElementState state;
    AddImage(state, 2, 2);
    YStyleRectangle& r = state.rectangle;
    r.op = int32_t(YBlendMode::Copy);
    r.rectangleBorderX = 2;
    r.rectangleBorderY = 1;
    r.rectangleOfsX = 1;
    r.rectangleOfsY = -1;
    r.lineWidth = 3;
    r.cornerSize = 4;
    r.cornerType = 9;
    r.gradientType = 5;
    const YColor fill = YColor::FromRGBA(200, 100, 50, 255);
    const YColor border = YColor::FromRGBA(10, 20, 30, 128);
    const YShape shape = YStyleElementPainter::MakeShape(state, {10, 20, 50, 60}, fill, border, 255);
    // x is inset by 2 and moved by 1: 10 + 2 + 1 = 13 and 50 - 2 + 1 = 49. y is inset by 1 and
    // moved by -1, giving 20 and 58.
    EXPECT_EQ(RecordingDrawer::R(shape.rect), "13,20,49,58");
    // When the state has images, Copy lasts only for an opaque colour, so the border with alpha
    // 128 blends instead.
    EXPECT_EQ(shape.fillMode, YBlendMode::Copy);
    EXPECT_EQ(shape.borderMode, YBlendMode::AlphaBlend);
    EXPECT_EQ(shape.fillColor.value, fill.value);
    EXPECT_EQ(shape.borderColor.GetAlpha(), 128);
    // The gradient was not set, so its default of 16 gives the second colour.
    EXPECT_EQ(shape.fillColor2.value, YColor::FromRGBA(184, 92, 46, 255).value);
    EXPECT_EQ(shape.borderWidth, 3);
    EXPECT_EQ(shape.cornerSize, 4);
    EXPECT_EQ(shape.kind, 9);
    EXPECT_EQ(shape.gradientType, 5);

    // A translucent state blends even its opaque fill; without images Copy stays Copy.
    EXPECT_EQ(YStyleElementPainter::MakeShape(state, {0, 0, 9, 9}, fill, border, 200).fillMode, YBlendMode::AlphaBlend);
    EXPECT_EQ(YStyleElementPainter::MakeShape(state, {0, 0, 9, 9}, fill, border, 200).fillColor.GetAlpha(), 200);
    state.images.Clear();
    const YShape bare = YStyleElementPainter::MakeShape(state, {0, 0, 9, 9}, fill, border, 200);
    EXPECT_EQ(bare.fillMode, YBlendMode::Copy);
    EXPECT_EQ(bare.borderMode, YBlendMode::Copy);
}

TEST(YStyleElementPainter, TransparentShapeColoursPaintNoShape)
{
    YStyleElementState state;
    state.rectangle.cornerType = 0;
    // The default colours are transparent, so nothing reaches the drawer, not even a call that
    // would paint nothing.
    EXPECT_TRUE(Paint(state, 1, {0, 0, 9, 9}).empty());
    state.rectangle.color = YColor::FromRGBA(1, 2, 3);
    state.rectangle.gradient = 0;
    EXPECT_EQ(Paint(state, 1, {0, 0, 9, 9}), std::vector<std::string>{"FillRectangle 0,0,9,9 FF010203 1"});
}

TEST(YStyleElementPainter, PaintElementStatePaintsTheChosenStateWithItsAlpha)
{
    YStyleElement element;
    AddImage(element.states[YStyleElement::Normal], 4, 4);
    element.states[YStyleElement::Normal].defined = 1;
    element.alphas[YStyleElement::Focused] = 127;
    YControl control;
    RecordingDrawer drawer;
    // Bits 1 | 2 ask for the focused look. Focused is not defined, so the image of Normal is
    // painted, but with the alpha of Focused, 127.
    YStyleElementPainter::PaintElementState(element, control, drawer, {0, 0, 3, 3}, 1 | 2, 1);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{"BitBlt 0,0,3,3 0,0 127 1"});
}

// A nine-slice painted by the software drawer: corners one to one, edges and centre
// repeated from their tiles.
TEST(YStyleElementPainter, NineSlicePixelsThroughTheSoftwareDrawer)
{
    YStyleElementState state;
    YStyleImage& image = AddImage(state, 6, 6);
    // Red and green hold the column and row of each pixel, at most 40 * 5 = 200, so a wrong source
    // pixel shows in the comparison.
    const auto source = [](int32_t x, int32_t y) { return YColor::FromRGBA(uint8_t(40 * x), uint8_t(40 * y), 77); };
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            image.bitmap.GetPixels()[y * 6 + x] = source(x, y);
    image.layout.hcorner = 2;
    image.layout.vcorner = 2;
    image.layout.fill = image.layout.hfill = image.layout.vfill = 3; // Pattern

    // The target is larger than rect, so the comparison also finds pixels painted outside it.
    YBitmap target(20, 15);
    target.Fill(YColor::FromRGBA(0, 0, 0));
    YControl control;
    YDrawerToYBitmap drawer(&target, &control, nullptr);
    const YRect rect{3, 2, 13, 10}; // 11 x 9
    YStyleElementPainter::PaintElement(state, control, drawer, rect, 255, 1);

    // For a length of 11, offsets 0 and 1 map to themselves, 9 and 10 map to 4 and 5, and the
    // seven between repeat 2, 3 and end on 2, a cut tile.
    const auto sourceIndex = [](int32_t offset, int32_t length) {
        if (offset < 2)
            return offset;
        if (offset >= length - 2)
            return offset - length + 6;
        return 2 + (offset - 2) % 2;
    };
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 20; ++x)
        {
            const bool inside = x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
            const YColor expected =
                inside ? source(sourceIndex(x - rect.left, 11), sourceIndex(y - rect.top, 9)) : YColor::FromRGBA(0, 0, 0);
            ASSERT_EQ(target.GetPixel(x, y).value, expected.value) << x << "," << y;
        }
}
// The value's frame of a film strip, recoloured for the control, in pixels.
TEST(YStyleElementPainter, ColourisedFilmStripFramePixelsThroughTheSoftwareDrawer)
{
    YStyleElementState state;
    YStyleImage& image = AddImage(state, 4, 44);
    // Frames differ only in red, 20 apart. The value 0.15 below picks frame 2, with red 40.
    const auto frameColour = [](int32_t frame) { return YColor::FromRGBA(uint8_t(20 * frame), 90, 200); };
    for (int32_t y = 0; y < 44; ++y)
        for (int32_t x = 0; x < 4; ++x)
            image.bitmap.GetPixels()[y * 4 + x] = frameColour(y / 4);
    double value = 0.15;
    state.value = &value;
    YStyleColorization& record = state.layout.colorization;
    record.changeColorByColorize = 255;
    record.colorizeWithBrightness = 0;

    YControl control;
    const YColor colorize = YColor::FromRGBA(0, 255, 0);
    control.SetColorize(colorize);
    YBitmap target(6, 6);
    target.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap drawer(&target, &control, nullptr);
    YStyleElementPainter::PaintElement(state, control, drawer, {1, 1, 4, 4}, 255, 1);

    YColor expected = frameColour(2);
    YColor source = YStyleColorization::WithAmount(colorize, 255);
    // Recolours expected in place, with the amount of 255 that changeColorByColorize holds, before
    // the loop compares it with the painted pixels.
    ColorizePixel(expected, source, true, false, 0);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
        {
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            ASSERT_EQ(target.GetPixel(x, y).value, (inside ? expected : YColor::FromRGBA(0, 0, 0)).value)
                << x << "," << y;
        }
}
} // namespace
