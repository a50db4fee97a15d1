#include "editors/YGraphEditor.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t SmallFont = 3;
constexpr YTextFlags AlignLeft = 0x18, AlignCentre = 0x19, AlignRight = 0x1A;

// The nearest pixel, held within a billion pixels of the origin.
int32_t NearestPixel(double value)
{
    return value > -1e9 && value < 1e9 ? int32_t(std::lround(value)) : value > 0 ? 1000000000 : -1000000000;
}

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(std::clamp(alpha, 0, 255)));
    return colour;
}

void Text(YDrawer& drawer, YFont* font, const YRect& box, const YString& text, YTextFlags flags, YColor colour)
{
    if (font && !text.IsEmpty())
        drawer.PaintAlignedText(*font, YGraphEditor::ShiftedToOrigin(drawer, box), text, flags, colour,
                                YBlendMode::AlphaBlend);
}

void Line(YDrawer& drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, YColor colour)
{
    drawer.Line(YPoint{x1, y1}, YPoint{x2, y2}, YLinePaint{colour, 1, int32_t(YBlendMode::AlphaBlend)});
}

// The colours of one paint.
struct Palette
{
    YColor label, major, minor;
};

// Grid lines between placed labels or at ticks, and their positions. along(p) draws the
// line at pixel p across the plot.
template <typename DrawLine>
void PaintScaleGrid(const YScaleLabelLayout& layout, bool frame, int32_t divisions, const Palette& colours,
                    std::vector<double>& grid, DrawLine along)
{
    const size_t count = layout.Labels.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (frame && (i == 0 || i + 1 == count))
            continue;
        along(int32_t(layout.Labels[i].Pixel), colours.major);
        grid.push_back(layout.Labels[i].Position);
    }
    if (!layout.Ticks.empty())
    {
        for (const YScaleTick& tick : layout.Ticks)
        {
            along(int32_t(tick.Pixel), colours.minor);
            grid.push_back(tick.Position);
        }
        return;
    }
    if (divisions <= 0)
        return;
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const int32_t a = int32_t(layout.Labels[i].Pixel), b = int32_t(layout.Labels[i + 1].Pixel);
        const double pa = layout.Labels[i].Position, pb = layout.Labels[i + 1].Position;
        for (int32_t j = 1; j < divisions; ++j)
        {
            along(a + j * (b - a) / divisions, colours.minor);
            grid.push_back(pa + j * (pb - pa) / divisions);
        }
    }
}
} // namespace

YColor YGraphEditor::ContrastColor(YColor colour)
{
    const int32_t m = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    if (m >= 128)
        return YColor(colour.value & 0xFF000000u);
    if (m == 0)
        return YColor(colour.value | 0x00FFFFFFu);
    return YColor::FromRGBA(uint8_t(colour.GetRed() * 255 / m), uint8_t(colour.GetGreen() * 255 / m),
                            uint8_t(colour.GetBlue() * 255 / m), colour.GetAlpha());
}

void YGraphEditor::PaintContents(YDrawer& drawer)
{
    if (plot.IsEmpty())
        return;
    YControlEventArgs args;
    args.Control = this;
    OnBeforePaint.ExecuteImmediately(args);
    RunGuarded("YGraphEditor::Paint axes", [&] { PaintAxes(drawer); });
    infoText = YString();
    MousePos = GetCursorPos();
    PaintLayers(drawer);
    PaintDecorations(drawer);
}

void YGraphEditor::PaintAxes(YDrawer& drawer)
{
    const YColor s = drawer.GetStdColor(1);
    Palette colours;
    colours.label = LabelColor.GetAlpha() ? LabelColor : WithAlpha(s, ((s.GetAlpha() + 1) * drawer.GetMetric(40)) >> 8);
    if (GridColor.GetAlpha())
    {
        colours.major = GridColor;
        colours.minor = WithAlpha(GridColor, (GridColor.GetAlpha() + 1) >> 1);
    }
    else
    {
        const YColor contrast = ContrastColor(s);
        colours.major = WithAlpha(contrast, ((s.GetAlpha() + 1) * drawer.GetMetric(38)) >> 8);
        colours.minor = WithAlpha(contrast, ((s.GetAlpha() + 1) * drawer.GetMetric(39)) >> 8);
    }
    if (HasOption(Frame))
    {
        Line(drawer, plot.left, plot.bottom, plot.right, plot.bottom, colours.label);
        Line(drawer, plot.left, plot.top, plot.left, plot.bottom, colours.label);
    }
    gridX.clear();
    gridY.clear();
    gridXComplete = gridYComplete = false;
    YScopedLock hold(ScaleLock);
    PaintHorizontalAxis(drawer, colours.label, colours.major, colours.minor);
    PaintVerticalAxis(drawer, false, colours.label, colours.major, colours.minor);
    PaintVerticalAxis(drawer, true, colours.label, colours.major, colours.minor);
    hold.Unlock();
    const bool up = HasOption(DiagonalUp), down = HasOption(DiagonalDown);
    if (up || down)
    {
        YDrawerClipGuard clip(drawer, plot, true);
        auto diagonal = [&](double y1, double y2) {
            Line(drawer, NearestPixel(PixelX(RangeX.Min)), NearestPixel(PixelY(y1)), NearestPixel(PixelX(RangeX.Max)),
                 NearestPixel(PixelY(y2)), colours.major);
        };
        if (up)
            diagonal(RangeY.Min, RangeY.Max);
        if (down)
            diagonal(RangeY.Max, RangeY.Min);
    }
}

void YGraphEditor::PaintHorizontalAxis(YDrawer& drawer, YColor labelColour, YColor major, YColor minor)
{
    const Palette colours{labelColour, major, minor};
    // Below the plot, above the X zoomer, which would cover the labels.
    const YRect band{plot.left, plot.bottom + 1, plot.right, GetAxesArea().bottom};
    YFont* small = drawer.GetStdFont(SmallFont);
    YLabelScale* scale = LayerScaleX ? LayerScaleX : ScaleX;
    YScaleLabelLayout layout;
    if (scale && scale->PaintLabels(drawer, band, 1, layout, YScaleLabelOptions{4, HasOption(LabelsX)}, view->MinX,
                                    view->MaxX, SmallFont))
    {
        YDrawerClipGuard clip(drawer, YRect{plot.left, plot.top, plot.right, band.bottom}, true);
        if (HasOption(LabelsX))
            for (const YPlacedLabel& label : layout.Labels)
                Text(drawer, drawer.GetStdFont(label.Font < 0 ? SmallFont : label.Font), label.Box, label.Text,
                     AlignCentre, labelColour);
        if (HasOption(GridX))
            PaintScaleGrid(layout, HasOption(Frame), GridDivisionsX, colours, gridX,
                           [&](int32_t x, YColor colour) { Line(drawer, x, plot.top, x, plot.bottom, colour); });
        return;
    }
    // Without a scale: evenly spaced values through the text callback.
    const int32_t sx = std::max(1, GuiScaled(LabelSpacingX)), sy = std::max(1, GuiScaled(LabelSpacingY));
    const int32_t extent = plot.right - plot.left + 1;
    const int32_t n = extent / sx;
    if (HasOption(LabelsX))
    {
        const double from = view->MinX, to = view->MaxX;
        Text(drawer, small, band, xText(*this, RangeX.ValueAt(from)), AlignLeft, labelColour);
        Text(drawer, small, band, xText(*this, RangeX.ValueAt(to)), AlignRight, labelColour);
        for (int32_t k = 1; k < n; ++k)
        {
            const int32_t x = plot.left + extent * k / n;
            Text(drawer, small, YRect{x - LabelSpacingX, band.top, x + LabelSpacingX, band.bottom},
                 xText(*this, RangeX.ValueAt(from + k * (to - from) / n)), AlignCentre, labelColour);
        }
    }
    if (HasOption(GridX) && GridDivisionsX > 0)
    {
        const int32_t m = n * GridDivisionsX * std::max(1, sx / sy);
        for (int32_t l = 1; l < m; ++l)
        {
            const int32_t x = plot.left + extent * l / m;
            Line(drawer, x, plot.top, x, plot.bottom, l % GridDivisionsX == 0 ? major : minor);
        }
    }
}

void YGraphEditor::PaintVerticalAxis(YDrawer& drawer, bool right, YColor labelColour, YColor major, YColor minor)
{
    const Palette colours{labelColour, major, minor};
    const int32_t areaRight = GetAxesArea().right;
    const YRect band = right ? YRect{plot.right + 4, plot.top, areaRight, plot.bottom}
                             : YRect{0, plot.top, plot.left - 4, plot.bottom};
    const bool follows = HasOption(right ? ZoomLabelsY2 : ZoomLabelsY);
    const double from = follows ? view->MinY : 0.0, to = follows ? view->MaxY : 1.0;
    const bool labels = HasOption(right ? LabelsY2 : LabelsY);
    YFont* small = drawer.GetStdFont(SmallFont);
    YLabelScale* scale = right ? (LayerScaleY2 ? LayerScaleY2 : ScaleY2) : (LayerScaleY ? LayerScaleY : ScaleY);
    YScaleLabelLayout layout;
    if (scale && scale->PaintLabels(drawer, band, 2, layout, YScaleLabelOptions{4, right || labels}, from, to,
                                    right ? -1 : SmallFont))
    {
        YDrawerClipGuard clip(drawer,
                              right ? YRect{plot.right, plot.top, areaRight, plot.bottom}
                                    : YRect{0, plot.top, plot.right, plot.bottom},
                              true);
        if (right || labels)
            for (const YPlacedLabel& label : layout.Labels)
                Text(drawer, right ? small : drawer.GetStdFont(label.Font < 0 ? SmallFont : label.Font), label.Box,
                     label.Text, right ? AlignLeft : AlignRight, labelColour);
        if (!right && HasOption(GridY))
            PaintScaleGrid(layout, HasOption(Frame), GridDivisionsY, colours, gridY,
                           [&](int32_t y, YColor colour) { Line(drawer, plot.left, y, plot.right, y, colour); });
        return;
    }
    if (right && !labels)
        return;
    const int32_t sx = std::max(1, GuiScaled(LabelSpacingX)), sy = std::max(1, GuiScaled(LabelSpacingY));
    const int32_t extent = plot.bottom - plot.top + 1;
    const int32_t n = extent / sy;
    const AxisRange& range = right ? RangeY2 : RangeY;
    const ValueText text = right ? y2Text : yText;
    if (labels)
    {
        const double low = range.ValueAt(from), high = range.ValueAt(to);
        Text(drawer, small, band, text(*this, low), right ? YTextFlags(0x14) : YTextFlags(0x16), labelColour);
        Text(drawer, small, band, text(*this, high), right ? YTextFlags(0x10) : YTextFlags(0x12), labelColour);
        for (int32_t k = 1; k < n; ++k)
        {
            const int32_t y = plot.bottom - extent * k / n;
            Text(drawer, small, YRect{band.left, y - 10, band.right, y + 10}, text(*this, low + k * (high - low) / n),
                 right ? AlignLeft : AlignRight, labelColour);
        }
    }
    if (!right && HasOption(GridY) && GridDivisionsY > 0)
    {
        const int32_t m = n * GridDivisionsY * std::max(1, sy / sx);
        for (int32_t l = 1; l < m; ++l)
        {
            const int32_t y = plot.bottom - extent * l / m;
            Line(drawer, plot.left, y, plot.right, y, l % GridDivisionsY == 0 ? major : minor);
        }
    }
}

void YGraphEditor::PaintLayers(YDrawer& drawer)
{
    const YGraphView graphView = GetGraphView();
    bool anyLast = false;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    {
        YGraphLayer& layer = **it;
        if (layer.HasFlag(YGraphLayer::PaintLast))
            anyLast = true;
        else if (layer.HasFlag(YGraphLayer::Visible) && !layer.GetOverlay())
            layer.Paint(graphView, drawer);
    }
    if (!anyLast)
        return;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    {
        YGraphLayer& layer = **it;
        if (layer.HasFlag(YGraphLayer::PaintLast) && layer.HasFlag(YGraphLayer::Visible) && !layer.GetOverlay())
            layer.Paint(graphView, drawer);
    }
}

void YGraphEditor::PaintDecorations(YDrawer& drawer)
{
    const bool inside = MousePos.x >= plot.left && MousePos.x <= plot.right && MousePos.y >= plot.top &&
                        MousePos.y <= plot.bottom;
    if (inside && HasOption(CrosshairX | CrosshairY))
    {
        const YColor s = drawer.GetStdColor(1);
        const YColor colour = WithAlpha(s, (s.GetAlpha() * 80 + 80) >> 8);
        if (HasOption(CrosshairY))
            Line(drawer, plot.left, MousePos.y, plot.right, MousePos.y, colour);
        if (HasOption(CrosshairX))
            Line(drawer, MousePos.x, plot.top, MousePos.x, plot.bottom, colour);
    }
    if (!infoText.IsEmpty())
        PaintInfoBox(drawer, infoText, infoColor, infoPos);
    else if (HasOption(ValueInfo) && inside)
    {
        YColor colour(0);
        PaintInfoBox(drawer,
                     coordinatesText(*this, RangeX.ValueAt(FractionX(MousePos.x)), RangeY.ValueAt(FractionY(MousePos.y))),
                     colour, YPoint{InfoNextToMouse, InfoNextToMouse});
    }
    if (HasOption(ZoomDragActive))
    {
        YRect rect{NearestPixel(PixelX(zoomRect[0])), NearestPixel(PixelY(zoomRect[1])),
                   NearestPixel(PixelX(zoomRect[2])), NearestPixel(PixelY(zoomRect[3]))};
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
        if (rect.top > rect.bottom)
            std::swap(rect.top, rect.bottom);
        const YColor q = drawer.GetStdColor(4);
        drawer.FillRectangle(rect, WithAlpha(q, (q.GetAlpha() * 50 + 50) >> 8), YBlendMode::AlphaBlend);
        drawer.Rectangle(rect, YColor(0xFF040000u), YBlendMode::AlphaBlend);
    }
}

YRect YGraphEditor::PlaceInfoBox(YPoint point, int32_t width, int32_t height, bool offsetX, bool offsetY) const
{
    const int32_t o = GuiScaled(20);
    const int32_t dx = offsetX ? o : 0, dy = offsetY ? o : 0;
    int32_t top = std::max(point.y, plot.top) + dy;
    if (top + height > plot.bottom)
        top = std::max(std::min(point.y, plot.bottom) - height - 1 - dy, plot.top);
    int32_t left = std::max(point.x, plot.left) + dx;
    if (left + width > plot.right)
        left = std::max(std::min(point.x, plot.right) - width - 1 - dx, plot.left);
    return YRect{left, top, left + width - 1, top + height - 1};
}

void YGraphEditor::PaintInfoBox(YDrawer& drawer, const YString& text, YColor& colour, YPoint position)
{
    YFont* font = drawer.GetStdFont(GetFontIndex());
    int32_t width = 0, height = 0;
    if (font)
        font->MeasureText(text, width, height);
    width += 4;
    height += 4;
    const bool nextToMouse = position.x == InfoNextToMouse;
    YRect rect = PlaceInfoBox(nextToMouse ? MousePos : position, width, height,
                              nextToMouse && (GuiScaled(25) & 0xFF) != 0, nextToMouse);
    if (colour.GetAlpha() == 0)
        colour = ContrastColor(drawer.GetStdColor(1));
    const YColor contrast = ContrastColor(colour);
    const uint8_t grey =
        uint8_t((19595 * contrast.GetRed() + 38469 * contrast.GetGreen() + 7471 * contrast.GetBlue()) >> 16);
    const YColor box = YColor::FromRGBA(grey, grey, grey, colour.GetAlpha());
    DrawInfoBox(drawer, text, colour, box, font, rect);
}

void YGraphEditor::DrawInfoBox(YDrawer& drawer, const YString& text, YColor& textColour, YColor boxColour, YFont* font,
                               YRect& rect)
{
    if (textColour.GetAlpha() == 0)
        textColour = ContrastColor(drawer.GetStdColor(1));
    drawer.Rectangle(rect, boxColour, YBlendMode::AlphaBlend);
    rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    drawer.FillRectangle(rect, WithAlpha(boxColour, (boxColour.GetAlpha() * 100 + 100) >> 8), YBlendMode::AlphaBlend);
    rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    Text(drawer, font, rect, text, YTextFlags(0), textColour);
}

void YGraphEditor::PaintSelectionRect(YDrawer& drawer, YRect& rect, int32_t colourNumber)
{
    const YColor q = drawer.GetStdColor(colourNumber);
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    drawer.FillRectangle(rect, WithAlpha(q, (q.GetAlpha() * 50 + 50) >> 8), YBlendMode::AlphaBlend);
    drawer.Rectangle(rect,
                     YColor::FromRGBA(uint8_t(colourNumber), uint8_t(colourNumber >> 8), uint8_t(colourNumber >> 16)),
                     YBlendMode::AlphaBlend);
}

YRect YGraphEditor::ShiftedToOrigin(const YDrawer& drawer, const YRect& rect)
{
    const int32_t x = drawer.GetOriginX(), y = drawer.GetOriginY();
    return YRect{rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}
