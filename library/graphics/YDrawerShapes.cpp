// YDrawer's gradients and framed shapes, built only on the drawer's slots.
#include "graphics/YDrawer.h"

#include "graphics/YDrawerClipGuard.h"
#include "graphics/YInlineArray32.h"
#include "graphics/YShape.h"

#include <algorithm>

namespace
{
// The colour at weight t of 0..255 between first and second; the ends are exact.
YColor MixGradient(YColor first, YColor second, int32_t t)
{
    if (t == 255)
        return second;
    if (t == 0)
        return first;
    uint32_t word = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
    {
        const uint32_t a = (first.value >> shift) & 0xFF;
        const uint32_t b = (second.value >> shift) & 0xFF;
        word |= ((b * uint32_t(t) + a * uint32_t(255 - t)) >> 8) << shift;
    }
    return YColor(word);
}

// The weight 0..255 of each line between a rectangle's first and last: 255 * offset /
// extent, an extent of 0 counting as 1. In 64 bits, since the extent of a rectangle
// between far-apart 32-bit edges does not fit 32.
class GradientRamp
{
public:
    GradientRamp(int32_t first_, int32_t last) : first(first_), extent(std::max<int64_t>(int64_t(last) - first_, 1)) {}
    // For a position from first to last.
    int32_t WeightAt(int32_t position) const { return int32_t((int64_t(position) - first) * 255 / extent); }

private:
    int64_t first;
    int64_t extent;
};

// The middle line of a rectangle's extent, rounded toward zero; summed in 64 bits.
int32_t Middle(int32_t first, int32_t last)
{
    return int32_t((int64_t(first) + last) / 2);
}

constexpr int32_t LeftToRight = 1;
constexpr int32_t TopToBottom = 2;

bool IsVisible(YColor colour)
{
    return colour.GetAlpha() != 0;
}
} // namespace

void YDrawer::PaintRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode)
{
    if (rect.IsEmpty())
        return;
    const YRect clip = GetClipRect();
    if (direction == LeftToRight)
    {
        const GradientRamp ramp(rect.left, rect.right);
        for (int32_t x = std::max(rect.left, clip.left); x <= std::min(rect.right, clip.right); ++x)
            FillRectangle(YRect{x, rect.top, x, rect.bottom}, MixGradient(first, second, ramp.WeightAt(x)), mode);
        return;
    }
    const GradientRamp ramp(rect.top, rect.bottom);
    for (int32_t y = std::max(rect.top, clip.top); y <= std::min(rect.bottom, clip.bottom); ++y)
        FillRectangle(YRect{rect.left, y, rect.right, y}, MixGradient(first, second, ramp.WeightAt(y)), mode);
}

void YDrawer::PaintGradientRect(YRect rect, YColor first, YColor second, int32_t kind, YBlendMode mode)
{
    const int32_t middleRow = Middle(rect.top, rect.bottom);
    const int32_t middleColumn = Middle(rect.left, rect.right);
    const YRect topHalf{rect.left, rect.top, rect.right, middleRow};
    const YRect bottomHalf{rect.left, middleRow + 1, rect.right, rect.bottom};
    const YRect leftHalf{rect.left, rect.top, middleColumn, rect.bottom};
    const YRect rightHalf{middleColumn + 1, rect.top, rect.right, rect.bottom};
    switch (kind)
    {
    case 0:
        FillRectangleGradient(rect, first, second, TopToBottom, mode);
        break;
    case 1:
        FillRectangleGradient(rect, second, first, TopToBottom, mode);
        break;
    case 2:
    case 3:
    {
        const YColor outer = kind == 2 ? first : second;
        const YColor inner = kind == 2 ? second : first;
        FillRectangleGradient(topHalf, outer, inner, TopToBottom, mode);
        FillRectangleGradient(bottomHalf, inner, outer, TopToBottom, mode);
        break;
    }
    case 4:
        FillRectangleGradient(rect, first, second, LeftToRight, mode);
        break;
    case 5:
        FillRectangleGradient(rect, second, first, LeftToRight, mode);
        break;
    case 6:
    case 7:
    {
        const YColor outer = kind == 6 ? first : second;
        const YColor inner = kind == 6 ? second : first;
        FillRectangleGradient(leftHalf, outer, inner, LeftToRight, mode);
        FillRectangleGradient(rightHalf, inner, outer, LeftToRight, mode);
        break;
    }
    default:
        break;
    }
}

void YDrawer::PaintGradientMirrored(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode)
{
    if (direction == TopToBottom)
    {
        const int32_t middle = Middle(rect.top, rect.bottom);
        FillRectangleGradient(YRect{rect.left, rect.top, rect.right, middle}, first, second, TopToBottom, mode);
        FillRectangleGradient(YRect{rect.left, middle + 1, rect.right, rect.bottom}, second, first, TopToBottom, mode);
        return;
    }
    const int32_t middle = Middle(rect.left, rect.right);
    FillRectangleGradient(YRect{rect.left, rect.top, middle, rect.bottom}, first, second, direction, mode);
    FillRectangleGradient(YRect{middle + 1, rect.top, rect.right, rect.bottom}, second, first, direction, mode);
}

void YDrawer::PaintVerticalBorders(const YShape& shape, int32_t inset, bool left, bool right)
{
    const YRect& r = shape.rect;
    const int32_t bw = shape.borderWidth;
    if (left)
        FillRectangle(YRect{r.left, r.top + inset, r.left + bw - 1, r.bottom - inset}, shape.borderColor,
                      shape.borderMode);
    if (right)
        FillRectangle(YRect{r.right - bw + 1, r.top + inset, r.right, r.bottom - inset}, shape.borderColor,
                      shape.borderMode);
}

void YDrawer::PaintHorizontalBorders(const YShape& shape, int32_t inset, bool top, bool bottom)
{
    const YRect& r = shape.rect;
    const int32_t bw = shape.borderWidth;
    if (top)
        FillRectangle(YRect{r.left + inset, r.top, r.right - inset, r.top + bw - 1}, shape.borderColor,
                      shape.borderMode);
    if (bottom)
        FillRectangle(YRect{r.left + inset, r.bottom - bw + 1, r.right - inset, r.bottom}, shape.borderColor,
                      shape.borderMode);
}

namespace
{
void PaintShapeFill(YDrawer& drawer, const YShape& shape)
{
    if (!IsVisible(shape.fillColor))
        return;
    YRect fill = shape.rect;
    if (IsVisible(shape.borderColor))
        fill = YRect{fill.left + shape.borderWidth, fill.top + shape.borderWidth, fill.right - shape.borderWidth,
                     fill.bottom - shape.borderWidth};
    if (shape.fillColor2 == shape.fillColor)
        drawer.FillRectangle(fill, shape.fillColor, shape.fillMode);
    else
        drawer.PaintGradientRect(fill, shape.fillColor, shape.fillColor2, shape.gradientType, shape.fillMode);
}

// The bars of kinds 3 to 8.
bool PaintKindBars(YDrawer& drawer, const YShape& shape, int32_t inset)
{
    switch (shape.kind)
    {
    case 3:
    case 4:
    case 5:
        drawer.PaintVerticalBorders(shape, inset, shape.kind != 4, shape.kind != 3);
        return true;
    case 6:
    case 7:
    case 8:
        drawer.PaintHorizontalBorders(shape, inset, shape.kind != 7, shape.kind != 6);
        return true;
    default:
        return false;
    }
}

void PaintAllBars(YDrawer& drawer, const YShape& shape, int32_t sideInset, int32_t barInset)
{
    drawer.PaintVerticalBorders(shape, sideInset, true, true);
    drawer.PaintHorizontalBorders(shape, barInset, true, true);
}

void FillPoints(YDrawer& drawer, std::initializer_list<YPoint> points, YColor colour, YBlendMode mode)
{
    YInlineArray32 list;
    for (const YPoint& point : points)
        list.Add(point);
    drawer.FillPolygon(list, colour, mode, YPoint{0, 0});
}

void PaintOctagon(YDrawer& drawer, const YShape& shape)
{
    const int32_t L = shape.rect.left, T = shape.rect.top, R = shape.rect.right, B = shape.rect.bottom;
    const int32_t cs = shape.cornerSize;
    YInlineArray32 outline;
    for (const YPoint& point : {YPoint{L, T + cs}, YPoint{L, B - cs}, YPoint{L + cs, B}, YPoint{R - cs, B},
                                YPoint{R, B - cs}, YPoint{R, T + cs}, YPoint{R - cs, T}, YPoint{L + cs, T}})
        outline.Add(point);
    if (IsVisible(shape.fillColor))
        drawer.FillPolygon(outline, shape.fillColor, shape.fillMode, YPoint{0, 0});
    if (IsVisible(shape.borderColor))
    {
        outline.Add(outline[0]);
        drawer.PolyLine(outline, YLinePaint{shape.borderColor, 1, int32_t(shape.borderMode)}, YPoint{0, 0});
    }
}

void PaintFramedOctagon(YDrawer& drawer, const YShape& shape)
{
    const int32_t L = shape.rect.left, T = shape.rect.top, R = shape.rect.right, B = shape.rect.bottom;
    const int32_t cs = shape.cornerSize, bw = shape.borderWidth;
    if (IsVisible(shape.fillColor))
        FillPoints(drawer,
                   {{L + bw, T + cs}, {L + bw, B - cs}, {L + cs, B - bw}, {R - cs, B - bw}, {R - bw + 1, B - cs},
                    {R - bw + 1, T + cs}, {R - cs, T + bw - 1}, {L + cs, T + bw - 1}},
                   shape.fillColor, shape.fillMode);
    if (!IsVisible(shape.borderColor))
        return;
    const YColor c = shape.borderColor;
    const YBlendMode m = shape.borderMode;
    FillPoints(drawer, {{L, T + cs}, {L + bw, T + cs}, {L + cs + 1, T + bw}, {L + cs + 1, T}}, c, m);
    FillPoints(drawer, {{L, B - cs - 1}, {L + bw, B - cs - 1}, {L + cs + 1, B - bw}, {L + cs + 1, B}}, c, m);
    FillPoints(drawer, {{R, B - cs - 1}, {R - bw, B - cs - 1}, {R - cs, B - bw}, {R - cs, B}}, c, m);
    FillPoints(drawer, {{R, T + cs}, {R - bw, T + cs}, {R - cs, T + bw}, {R - cs, T}}, c, m);
    PaintAllBars(drawer, shape, cs + 1, cs + 1);
}

void PaintRoundedCorners(YDrawer& drawer, const YShape& shape)
{
    const int32_t L = shape.rect.left, T = shape.rect.top, R = shape.rect.right, B = shape.rect.bottom;
    const int32_t bw = shape.borderWidth;
    {
        YDrawerClipGuard guard(drawer, YRect{L, T, L + bw - 1, T + bw - 1}, true);
        const struct
        {
            YRect square;
            YPoint centre;
        } corners[] = {{{L, T, L + bw - 1, T + bw - 1}, {L + bw, T + bw}},
                       {{L, B - bw + 1, L + bw - 1, B}, {L + bw, B - bw}},
                       {{R - bw + 1, B - bw + 1, R, B}, {R - bw, B - bw}},
                       {{R - bw + 1, T, R, T + bw - 1}, {R - bw, T + bw}}};
        for (const auto& corner : corners)
        {
            if (&corner != &corners[0])
                guard.SetClip(corner.square, true);
            if (!guard.IsEmpty())
                drawer.FillCircle(corner.centre, bw, shape.borderColor, shape.borderMode);
        }
    }
    PaintAllBars(drawer, shape, bw, bw);
}

void PaintBevel(YDrawer& drawer, const YShape& shape)
{
    const int32_t L = shape.rect.left, T = shape.rect.top, R = shape.rect.right, B = shape.rect.bottom;
    const int32_t bw = shape.borderWidth;
    for (int32_t k = 0; k < bw; ++k)
    {
        const int32_t p = L + bw - 1 - k;
        const int32_t q = R - bw + k;
        const int32_t from = std::min(p, q), to = std::max(p, q);
        drawer.FillRectangle(YRect{from, T + k, to, T + k}, shape.borderColor, shape.borderMode);
        drawer.FillRectangle(YRect{from, B - k, to, B - k}, shape.borderColor, shape.borderMode);
    }
    drawer.PaintVerticalBorders(shape, bw, true, true);
}
} // namespace

void YDrawer::PaintShape(const YShape& shape)
{
    if (!IsVisible(shape.borderColor) && !IsVisible(shape.fillColor))
        return;
    const int32_t bw = shape.borderWidth;
    const int32_t cs = shape.cornerSize;
    const bool plain = shape.kind == 0 || ((shape.kind == 1 || shape.kind == 9) ? cs <= 0 : bw <= 1);
    if (plain)
    {
        PaintShapeFill(*this, shape);
        if (!IsVisible(shape.borderColor) || PaintKindBars(*this, shape, bw))
            return;
        if (bw > 1)
            PaintAllBars(*this, shape, 0, bw);
        else
            Rectangle(shape.rect, shape.borderColor, shape.borderMode);
        return;
    }
    if (shape.kind == 1)
    {
        if (IsVisible(shape.fillColor))
            FillRoundRectangle(shape.rect, cs, shape.fillColor, shape.fillMode);
        if (IsVisible(shape.borderColor))
            RoundRectangle(shape.rect, cs, shape.borderColor, shape.borderMode);
        return;
    }
    if (shape.kind == 9 && bw < cs)
    {
        if (bw <= 1)
            PaintOctagon(*this, shape);
        else
            PaintFramedOctagon(*this, shape);
        return;
    }
    PaintShapeFill(*this, shape);
    if (!IsVisible(shape.borderColor))
        return;
    if (shape.kind == 2)
        PaintRoundedCorners(*this, shape);
    else if (shape.kind == 10)
        PaintBevel(*this, shape);
    else
        PaintKindBars(*this, shape, bw);
}
