// The XY pad's painting: axes, grid, names, the circle, the points with their weighted
// lines, the labels, the handle and the value text.
#include "controls/YXYPad.h"

#include "core/YFormat.h"
#include "graphics/YBitmapLayout.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "params/YValueObject.h"

#include <algorithm>

namespace
{
constexpr YBlendMode Blend = YBlendMode::AlphaBlend;
// Below this weight a point draws no line to the handle.
constexpr double LeastLineWeight = 1e-5;

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha));
    return colour;
}

// The colour's alpha scaled by factor / 256, as (alpha + 1) x factor >> 8.
YColor ScaledAlpha(YColor colour, int32_t factor)
{
    // The +1 lets full alpha reach the factor itself: 255 with factor 50 gives 256 * 50 >> 8 = 50.
    return WithAlpha(colour, ((colour.GetAlpha() + 1) * factor) >> 8);
}

// Callers pass rectangles with two coinciding edges; as edges belong to the rectangle, that fills
// a line one pixel thick.
void FillLine(YDrawer& drawer, YRect rect, YColor colour)
{
    drawer.FillRectangle(rect, colour, Blend);
}
} // namespace

void YXYPad::PaintContents(YDrawer& drawer)
{
    PaintPad(drawer, drawer.GetStdColor(1), true, true);
}

YPoint YXYPad::PaintPad(YDrawer& drawer, YColor lineColor, bool usePointColors, bool drawHandle)
{
    const int32_t n = GetPointCount();
    // Reference points need at least three, and PaintValueText relies on this test for its value
    // objects.
    if (!HasValues() || n <= 2)
        return YPoint{};
    const YRect pad = GetPadRect();
    const YXYPadGeometry geometry(pad);
    const YPointF position = GetPadPosition();
    const YPoint handle = geometry.HandlePixel(position.x, position.y);
    // The weights come normalised to a sum of 1.
    ComputePointWeights(n, position, weights.data(), positions.data(), GetExponent());

    // Circle mode leaves out axes, grid and names together, whatever their flags say.
    if (!(options & CircleMode))
    {
        if (options & DrawAxes)
            PaintAxes(drawer, lineColor, pad);
        PaintGrid(drawer, lineColor, pad);
        if (padFlags & ShowNames)
            PaintNames(drawer, lineColor, pad);
    }
    // The ring depends on the number of points, not on CircleMode: it is the circle the points sit
    // on, while four points sit in the corners.
    if (n != 4)
        drawer.Circle(geometry.GetCircleCentre(), geometry.GetCircleRadius(), ScaledAlpha(lineColor, 50), Blend);

    const int32_t dotRadius = ScaleMetric(6);
    for (int32_t i = 0; i < n; ++i)
    {
        // A point colour with alpha 0 counts as not set and falls back to the line colour.
        const YColor colour = usePointColors && pointColors[i].GetAlpha() != 0 ? pointColors[i] : lineColor;
        const YPoint point = geometry.PointPixel(positions[size_t(i)].x, positions[size_t(i)].y);
        if (n != 4)
            drawer.FillCircle(point, dotRadius, colour, Blend);
        const double weight = weights[size_t(i)];
        if (weight < LeastLineWeight)
            continue;
        // The weight becomes the line's opacity: alpha 255 with weight 0.25 gives 63. Weights just
        // above the limit can still round down to 0, and such a line is skipped.
        const int32_t alpha = int32_t(std::clamp(float(colour.GetAlpha()) * float(weight), 0.0f, 255.0f));
        if (alpha != 0)
            drawer.Line(point, handle, YLinePaint{WithAlpha(colour, alpha), 1, int32_t(Blend)});
    }
    if (n == 4 && (padFlags & ShowPointLabels))
        PaintPointLabels(drawer, pad);

    // The handle comes after the lines, so it covers the spot where they meet.
    const int32_t handleRadius = ScaleMetric(4);
    if (drawHandle)
        drawer.FillCircle(handle, handleRadius, lineColor, Blend);
    if (padFlags & ShowValueText)
        PaintValueText(drawer, lineColor, pad, handle, handleRadius);
    return handle;
}

YFont* YXYPad::GetPadFont(YDrawer& drawer)
{
    return drawer.GetStdFont(-1);
}

void YXYPad::PaintGrid(YDrawer& drawer, YColor color, const YRect& rect)
{
    // Five thirty-seconds of the alpha: 255 gives 256 * 5 >> 5 = 40, and 127 gives 20.
    const YColor grid = WithAlpha(color, (((color.GetAlpha() + 1) * 5) >> 5) & 0x7F);
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int32_t w = rect.GetWidth(), h = rect.GetHeight();
    // Multiplying before dividing keeps the lines evenly spread when the width is not a multiple
    // of 4: for 103 they lie at 25, 51 and 77, where 3 * (w / 4) would give 75.
    for (const int32_t x : {l, l + w / 4, l + 2 * w / 4, l + 3 * w / 4, r + 1})
        FillLine(drawer, YRect{x, t, x, b}, grid);
    // Rows are counted from the bottom edge, where the X axis runs, so rounding remainders gather
    // at the top.
    for (const int32_t y : {b, b - h / 4, b - h / 2, b - 3 * h / 4, t - 1})
        FillLine(drawer, YRect{l, y, r, y}, grid);
}

void YXYPad::PaintAxes(YDrawer& drawer, YColor color, const YRect& pad)
{
    const int32_t l = pad.left, t = pad.top, r = pad.right, b = pad.bottom;
    FillLine(drawer, YRect{l, t, l, b}, color);
    FillLine(drawer, YRect{l, b, r, b}, color);
    // Two short strokes at each axis end form the arrowheads, at the top of the left edge and at
    // the right of the bottom edge.
    const int32_t k = ScaleMetric(2);
    const YLinePaint paint{color, 1, int32_t(Blend)};
    drawer.Line(YPoint{l - k, t + k}, YPoint{l, t}, paint);
    drawer.Line(YPoint{l + k, t + k}, YPoint{l, t}, paint);
    drawer.Line(YPoint{r - k, b - k}, YPoint{r, b}, paint);
    drawer.Line(YPoint{r - k, b + k}, YPoint{r, b}, paint);
}

void YXYPad::PaintNames(YDrawer& drawer, YColor color, const YRect& pad)
{
    YFont* font = GetPadFont(drawer);
    if (!font)
        return;
    // The Y name is rendered into a mask once and reused by later paints. Anything that changes
    // its look has to empty the mask first.
    if (!yName.IsEmpty() && yNameImage.IsEmpty())
        font->RenderToAlphaMask(yName, yNameImage, true);
    const YRect hit = GetControlRect();
    // Inside the pad both names share one inset rectangle and keep apart by alignment, X at the
    // bottom right and Y at the top left.
    YRect xRect{pad.left + 2, pad.top + 2, pad.right - 2, pad.bottom - 2};
    YRect yRect = xRect;
    if (padFlags & NamesOutside)
    {
        // Outside, X takes the strip below the pad and Y the strip to its left, the margins
        // between the pad and the control's rectangle.
        xRect = YRect{pad.left, pad.bottom, hit.right, hit.bottom};
        yRect = YRect{hit.left, hit.top, pad.left, pad.bottom};
    }
    drawer.AlignedTextOut(*font, xRect, xName, TextRight | TextBottom | TextSingleLine, color, Blend);
    if (!yNameImage.IsEmpty())
        drawer.StretchBltAspect(yRect, yNameImage, YRect{0, 0, yNameImage.GetWidth() - 1, yNameImage.GetHeight() - 1},
                                PlaceLeft | PlaceTop, color, Blend);
}

void YXYPad::PaintPointLabels(YDrawer& drawer, const YRect& pad)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        const YItemContentRef& label = pointLabels[size_t(i)];
        int32_t w = 0, h = 0;
        label.GetSize(drawer, w, h);
        // Bit 0 of the index selects the right side and bit 1 the bottom, so 0 to 3 run top left,
        // top right, bottom left, bottom right. The + 1 fits inclusive edges: a label 30 wide at
        // pad.right 199 covers 170 to 199.
        const int32_t left = (i & 1) ? pad.right - w + 1 : pad.left;
        const int32_t top = (i & 2) ? pad.bottom - h + 1 : pad.top;
        label.Paint(drawer, YRect{left, top, left + w - 1, top + h - 1}, -1, 255);
    }
}

void YXYPad::PaintValueText(YDrawer& drawer, YColor color, const YRect& pad, YPoint handle, int32_t handleRadius)
{
    YFont* font = GetPadFont(drawer);
    if (!font)
        return;
    const YString xText = GetValueObject()->GetDisplayText();
    const YString yText = GetMaxValueObject()->GetDisplayText();
    YFormat format(YString((padFlags & ValueTextNames) ? "{0} = {1}\n{2} = {3}" : "{0}\n{1}"));
    // The arguments fill the placeholders by number, so the order of the calls has to match the
    // pattern chosen above.
    if (padFlags & ValueTextNames)
        format.InsertArg(xName).InsertArg(xText).InsertArg(yName).InsertArg(yText);
    else
        format.InsertArg(xText).InsertArg(yText);
    int32_t textWidth = 0, textHeight = 0;
    font->MeasureText(format.GetText(), textWidth, textHeight);
    const int32_t l = pad.left, t = pad.top, r = pad.right, b = pad.bottom;
    const int32_t mid = (t + b) / 2;
    // A quarter of the text height is added as slack, so the rectangle stays tall enough on a
    // small pad.
    const int32_t room = 5 * textHeight / 4;
    YRect rect;
    YTextFlags alignment;
    if (handle.y < mid)
    {
        // With the handle in the upper half, the text goes below the middle. For a pad from 0 to
        // 200, room 50 and handle radius 4 it starts at min(150, 116) = 116; on a pad only 80
        // high, min(30, 56) = 30 keeps the room.
        rect = YRect{l, std::min(b - room, mid + 4 * handleRadius), r, b};
        alignment = TextHCenter;
    }
    else
    {
        // The mirrored case, which also takes a handle exactly on the middle. Bottom alignment
        // keeps the text near the middle rather than at the pad's top edge.
        rect = YRect{l, t, r, std::max(t + room, mid - 4 * handleRadius)};
        alignment = TextHCenter | TextBottom;
    }
    drawer.AlignedTextOut(*font, rect, format.GetText(), alignment, ScaledAlpha(color, 150), Blend);
}
