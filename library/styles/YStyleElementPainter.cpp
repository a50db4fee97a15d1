/*
 * Turns a state and a rectangle into drawing calls. The draw state picks the element's state and
 * alpha, then the image is painted first and the shape over it. The image takes one of several
 * routes, tested in a fixed order: own size, rotation, plain nine-slice, film-strip frame, arc.
 * The state alpha is multiplied into both image and shape, so a faded state fades as a whole.
 * Value and arc start are read through the state's pointers at paint time.
 */
#include "styles/YStyleElementPainter.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "gui/YControl.h"
#include "styles/YStyleElement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Pi = std::numbers::pi;

uint8_t ScaleAlpha(uint32_t alpha, uint32_t stateAlpha)
{
    // The + 1 makes 255 neutral on either side: alpha 255 with state alpha 128 gives 256 * 128 >>
    // 8 = 128, and 100 with 255 gives 101 * 255 >> 8 = 100.
    return uint8_t(((alpha + 1) * stateAlpha) >> 8);
}

YColor WithAlpha(YColor colour, uint8_t alpha)
{
    return YColor((colour.value & 0x00FFFFFFu) | uint32_t(alpha) << 24);
}

// With op Copy and images below the shape, only an opaque colour in an opaque state is
// copied; anything translucent is blended over the images.
YBlendMode ShapeMode(const YStyleElementState& state, YColor colour, uint8_t stateAlpha)
{
    const YBlendMode op = YBlendMode(state.rectangle.op);
    if (op != YBlendMode::Copy || state.images.empty())
        return op;
    return (((uint32_t(colour.GetAlpha()) + 1) * stateAlpha) & 0xFF00u) == 0xFF00u ? YBlendMode::Copy
                                                                                    : YBlendMode::AlphaBlend;
}

void PaintImage(YStyleElementState& state, YStyleImage& image, const YBitmap& bitmap, YDrawer& drawer,
                const YRect& rect, uint8_t opacity, uint8_t imageMode)
{
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const YRect whole{0, 0, w - 1, h - 1};
    const YBlendMode mode = YBlendMode(state.rectangle.op);
    const YStyleImageLayout& layout = image.layout;
    // Tested before rotation and value, so in this mode a film strip is drawn whole and unturned.
    if (imageMode == 0)
    {
        drawer.BitBltAspect(rect, bitmap, whole, 0, opacity, mode);
        return;
    }
    if (state.rotation)
    {
        // Without a value the picture is not turned.
        const float angle = state.value ? float((2 * state.baseAngle - 2 * Pi) * *state.value) : 0.0f;
        // The angle runs from 0 at value 0 to 2 * baseAngle - 2 * Pi at value 1: a base angle of
        // Pi / 4 with value 0.5 gives -3 * Pi / 4.
        drawer.RotatedBlt(rect, bitmap, whole, angle, opacity, mode);
        return;
    }
    if (!state.value)
    {
        drawer.PaintBitmapWithBorders(rect, bitmap, whole, layout.hcorner, layout.vcorner, layout.fill, layout.hfill,
                                      layout.vfill, opacity, mode, 1.0);
        return;
    }
    const double value = *state.value;
    const YRect frame = YStyleElementPainter::GetFilmStripFrame(w, h, value);
    if (!state.arc)
    {
        drawer.PaintBitmapWithBorders(rect, bitmap, frame, layout.hcorner, layout.vcorner, layout.fill, layout.hfill,
                                      layout.vfill, opacity, mode, 1.0);
        return;
    }
    const double start = state.arcStart ? *state.arcStart : 0.0;
    if (start < 0.0001 && value > 0.9999)
    {
        drawer.StretchBlt(rect, bitmap, frame, opacity, mode);
        return;
    }
    // The arc leaves baseAngle free at each end of the turn: Pi / 4 gives a span of 3 * Pi / 2,
    // and value 0.5 then ends the arc at Pi.
    const double span = 2 * Pi - 2 * state.baseAngle;
    drawer.StretchBltArc(rect, bitmap, frame, state.baseAngle + start * span, state.baseAngle + value * span, opacity,
                         mode);
}
} // namespace

void YStyleElementPainter::PaintElementState(YStyleElement& element, const YControl& control, YDrawer& drawer,
                                             YRect rect, uint8_t drawState, uint8_t imageMode)
{
    uint8_t alpha = 255;
    YStyleElementState& state = element.ChooseState(drawState, alpha);
    PaintElement(state, control, drawer, rect, alpha, imageMode);
}

YStyleImage* YStyleElementPainter::ChooseImage(YStyleElementState& state, int32_t width, int32_t height)
{
    if (state.images.empty())
        return nullptr;
    if (state.images.size() == 1)
        return state.images.front().get();
    // List order decides: an image with small minimums placed first hides larger ones behind it.
    // When none fits, no image is painted, but the shape still can be.
    for (const auto& image : state.images)
        if (image->layout.minw <= width && image->layout.minh <= height)
            return image.get();
    return nullptr;
}

YRect YStyleElementPainter::GetFilmStripFrame(int32_t bitmapWidth, int32_t bitmapHeight, double value)
{
    const int32_t frames = bitmapWidth > 0 ? bitmapHeight / bitmapWidth : 0;
    if (frames <= 0) // a strip lower than wide holds no square frame: the whole picture
        return YRect{0, 0, bitmapWidth - 1, bitmapHeight - 1};
    // A 32 x 128 bitmap has 4 frames; value 0.5 gives 1.5, rounded to 2, so rows 64 to 95 are
    // shown.
    const double position = std::nearbyint(double(frames - 1) * value); // halves to even
    // Clamping comes before the cast because converting an out-of-range or NaN double to int32_t
    // is undefined; a non-finite position shows frame 0.
    const int32_t index =
        std::isfinite(position) ? int32_t(std::clamp(position, 0.0, double(frames - 1))) : 0;
    return YRect{0, index * bitmapWidth, bitmapWidth - 1, index * bitmapWidth + bitmapWidth - 1};
}

YColor YStyleElementPainter::GetGradientColor(YColor fill, int32_t gradient)
{
    if (gradient <= 0)
        return fill;
    const int32_t g = gradient & 255;
    const int32_t m = std::max({fill.GetRed(), fill.GetGreen(), fill.GetBlue()});
    // Scaling the channels by o / m keeps their ratios: (200, 100, 50) with g 40 has m 200 and o
    // 160, giving (160, 80, 40).
    const int32_t o = m >= 128 ? std::max(m - g, 0) : std::min(m + g, 255);
    // Black has no ratios and would divide by zero below, so it becomes a grey of level g.
    if (m == 0)
        return YColor::FromRGBA(uint8_t(o), uint8_t(o), uint8_t(o), fill.GetAlpha());
    const auto scale = [&](int32_t channel) { return uint8_t(channel * o / m); };
    return YColor::FromRGBA(scale(fill.GetRed()), scale(fill.GetGreen()), scale(fill.GetBlue()), fill.GetAlpha());
}

YShape YStyleElementPainter::MakeShape(const YStyleElementState& state, YRect rect, YColor fill, YColor border,
                                       uint8_t stateAlpha)
{
    const YStyleRectangle& r = state.rectangle;
    YShape shape;
    // The border insets both sides while the offset shifts the whole rectangle: 0 to 99 with
    // border 3 and offset 2 becomes 5 to 98.
    shape.rect = YRect{rect.left + r.rectangleBorderX + r.rectangleOfsX, rect.top + r.rectangleBorderY + r.rectangleOfsY,
                       rect.right - r.rectangleBorderX + r.rectangleOfsX,
                       rect.bottom - r.rectangleBorderY + r.rectangleOfsY};
    shape.borderColor = WithAlpha(border, ScaleAlpha(border.GetAlpha(), stateAlpha));
    shape.fillColor = WithAlpha(fill, ScaleAlpha(fill.GetAlpha(), stateAlpha));
    shape.borderMode = ShapeMode(state, border, stateAlpha);
    shape.fillMode = ShapeMode(state, fill, stateAlpha);
    shape.borderWidth = r.lineWidth;
    shape.cornerSize = r.cornerSize;
    shape.gradientType = r.gradientType;
    shape.kind = r.cornerType;
    // Derived from the already faded fill, so both gradient ends carry the same alpha.
    shape.fillColor2 = GetGradientColor(shape.fillColor, r.gradient);
    return shape;
}

void YStyleElementPainter::PaintElement(YStyleElementState& state, const YControl& control, YDrawer& drawer,
                                        YRect rect, uint8_t stateAlpha, uint8_t imageMode)
{
    const YColor colorize = control.GetColorize();
    if (YStyleImage* image = ChooseImage(state, rect.right - rect.left + 1, rect.bottom - rect.top + 1))
    {
        const YStyleColorization& record = state.layout.colorization;
        const YBitmap& bitmap = colorize.GetAlpha() != 0 && record.changeColorByColorize > 0
                                    ? image->GetColorizedCopy(colorize, record)
                                    : image->bitmap;
        PaintImage(state, *image, bitmap, drawer, rect, ScaleAlpha(state.rectangle.alpha, stateAlpha), imageMode);
    }
    // The test uses the stored colours, before recolouring, so a fully transparent pair gets no
    // shape whatever the control's colourise colour is.
    if (state.rectangle.color.GetAlpha() == 0 && state.rectangle.rectangleColor.GetAlpha() == 0)
        return;
    YColor fill;
    YColor border;
    state.ColorizeRectangleColors(control, fill, border);
    drawer.PaintShape(MakeShape(state, rect, fill, border, stateAlpha));
}
