#include "dsp/YBandGraph.h"

#include "core/YEventDispatcher.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "dsp/YGraphLayerOwner.h"
#include "graphics/YBitmap.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColorHSV.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "params/YGraphParameter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr YBlendMode Blend = YBlendMode::AlphaBlend;

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha & 0xFF));
    return colour;
}

int32_t MaxChannel(YColor c)
{
    return std::max({int32_t(c.GetRed()), int32_t(c.GetGreen()), int32_t(c.GetBlue())});
}

// A coordinate not a number goes to the fallback, anything else into the range.
double Limit(double value, double minimum, double maximum, double fallback)
{
    if (std::isnan(value))
        value = fallback;
    return std::min(std::max(value, minimum), maximum);
}
} // namespace

void YBandGraph::ClampBands()
{
    for (auto& band : Bands)
    {
        band->X = Limit(band->X.load(), MinX, MaxX, MinX);
        band->Y = Limit(band->Y.load(), MinY, MaxY, 0.0);
    }
}

YColor YBandGraph::GetBandColor(int32_t index)
{
    static const std::array<YColor, BandColorCount> table = [] {
        const uint8_t hues[BandColorCount] = {192, 160, 128, 96, 64, 32, 255, 224, 192, 160};
        std::array<YColor, BandColorCount> colours{};
        for (int32_t i = 0; i < BandColorCount; ++i)
        {
            colours[size_t(i)] = YColor(0xFF000000u);
            HSVToRGB(colours[size_t(i)], hues[i], 255, i % 2 ? 60 : 120);
        }
        return colours;
    }();
    return table[uint32_t(index) % BandColorCount];
}

YString YBandGraph::FormatBandQ(double width)
{
    return YFormat(YString("{0;.2}").View()).ArgDouble(YGraphParameter::WidthToQ(width)).GetText();
}

YString YBandGraph::FormatWidthText(const YEqualizerBand& band)
{
    return YString("Q ") + FormatBandQ(band.Width);
}

YString YBandGraph::FormatDynamicGainText(const YEqualizerBand& band)
{
    return YFormat(YString("Dynamic gain {+0.2} dB").View()).ArgDouble(band.DynamicGain).GetText();
}

bool YBandGraph::HasWidth(int32_t type)
{
    return type != YEqualizerBand::LowPass6 && type != YEqualizerBand::HighPass6 && type != 11;
}

bool YBandGraph::HasDynamicGain(int32_t type)
{
    return type >= YEqualizerBand::Peak && type <= YEqualizerBand::HighShelf;
}

void YBandGraph::GetValueRange(double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = MinX;
    xMax = MaxX;
    yMin = MinY;
    yMax = MaxY;
}

void YBandGraph::MapRange(const YGraphView& view)
{
    SetValueRange(MinX, MaxX, MinY, MaxY);
    UpdateMapping(view);
}

void YBandGraph::OnViewChanged(YGraphLayerOwner& editor)
{
    MapRange(editor.GetGraphView());
}

void YBandGraph::PaintGuideLines(YDrawer& drawer, const YRect& frame, YPoint p, YColor line, YColor band)
{
    const YColor colour = (PointFlags & ShowPoints) ? line : band;
    const bool left = PointFlags & GuideLineLeft, right = PointFlags & GuideLineRight;
    if (left || right)
    {
        const int32_t from = left ? frame.left : p.x, to = right ? frame.right : p.x;
        drawer.FillRectangle(YRect{std::min(from, to), p.y, std::max(from, to), p.y}, colour, Blend);
    }
    const bool up = PointFlags & GuideLineUp, down = PointFlags & GuideLineDown;
    if (up || down)
    {
        const int32_t from = up ? frame.top : p.y, to = down ? frame.bottom : p.y;
        drawer.FillRectangle(YRect{p.x, std::min(from, to), p.x, std::max(from, to)}, colour, Blend);
    }
}

void YBandGraph::PaintWidthHandles(YDrawer& drawer, const YEqualizerBand& band, YPoint p, const Sizes& s,
                                   YColor colour)
{
    const double width = band.Width;
    const int32_t span = s.outer - s.inner;
    const int32_t offset = int32_t(std::rint(width * span + s.inner));
    bool left = HandleFlags & WidthHandleLeft, right = HandleFlags & WidthHandleRight;
    int32_t xL = p.x - offset, xR = p.x + offset;
    if ((HandleFlags & WidthSingleHandle) && left && right)
    {
        if (std::abs(width - 0.5) < 0.001)
        {
            xL = p.x - s.inner;
            xR = p.x + s.inner;
        }
        else if (width < 0.5)
        {
            right = false;
            xL = p.x - int32_t(std::rint(s.outer - width * 2 * span));
        }
        else
        {
            left = false;
            xR = p.x + int32_t(std::rint((width - 0.5) * 2 * span + s.inner));
        }
    }
    if (left)
    {
        drawer.FillRectangle(YRect{xL + s.halfBar, p.y - s.halfBar, p.x - s.radius, p.y + s.halfBar}, colour, Blend);
        drawer.FillRectangle(YRect{xL - s.halfBar, p.y - s.halfKnob, xL + s.halfBar, p.y + s.halfKnob}, colour, Blend);
    }
    if (right)
    {
        drawer.FillRectangle(YRect{p.x + s.radius, p.y - s.halfBar, xR - s.halfBar, p.y + s.halfBar}, colour, Blend);
        drawer.FillRectangle(YRect{xR - s.halfBar, p.y - s.halfKnob, xR + s.halfBar, p.y + s.halfKnob}, colour, Blend);
    }
}

void YBandGraph::PaintDynamicHandles(YDrawer& drawer, const YEqualizerBand& band, YPoint p, const Sizes& s,
                                     YColor colour)
{
    const double g = band.DynamicGain / 48.0, t = g + 0.5;
    const int32_t span = s.outer - s.inner;
    const int32_t offset = int32_t(std::rint(t * span + s.inner));
    bool above = HandleFlags & DynamicHandleAbove, below = HandleFlags & DynamicHandleBelow;
    int32_t yT = p.y - offset, yB = p.y + offset;
    if ((HandleFlags & DynamicSingleHandle) && above && below)
    {
        if (std::abs(g) < 0.001)
        {
            yT = p.y - s.inner;
            yB = p.y + s.inner;
        }
        else if (t >= 0.5)
        {
            below = false;
            yT = p.y - int32_t(std::rint(g * 2 * span + s.inner));
        }
        else
        {
            above = false;
            yB = p.y + int32_t(std::rint(s.outer - t * 2 * span));
        }
    }
    if (above)
    {
        drawer.FillRectangle(YRect{p.x - s.halfBar, yT + s.halfBar, p.x + s.halfBar, p.y - s.radius}, colour, Blend);
        drawer.FillRectangle(YRect{p.x - s.halfKnob, yT - s.halfBar, p.x + s.halfKnob, yT + s.halfBar}, colour, Blend);
    }
    if (below)
    {
        drawer.FillRectangle(YRect{p.x - s.halfBar, p.y + s.radius, p.x + s.halfBar, yB - s.halfBar}, colour, Blend);
        drawer.FillRectangle(YRect{p.x - s.halfKnob, yB - s.halfBar, p.x + s.halfKnob, yB + s.halfBar}, colour, Blend);
    }
}

void YBandGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (Bands.empty())
        return;
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    MapRange(view);
    if (!mappingX.IsUsable() || !mappingY.IsUsable())
        return;
    const YColor base = GetColor(drawer);
    const int32_t alpha = base.GetAlpha();
    const int32_t m41 = drawer.GetMetric(41), m42 = drawer.GetMetric(42);
    sizes = Sizes{drawer.ScaleX(PointRadius + 10), drawer.ScaleX(PointRadius + 50), drawer.ScaleX(3) / 2,
                  drawer.ScaleX(6) / 2, drawer.ScaleX(PointRadius)};
    Sizes& s = sizes;
    YScopedLock hold(Lock, true, false);
    const int32_t disabledAlpha = (alpha * 51) >> 8;
    const YColor line = WithAlpha(base, ((alpha + 1) * m42) >> 8);
    const int32_t grey = std::clamp(MaxChannel(drawer.GetStdColor(1)), 50, 200);
    for (int32_t i = int32_t(Bands.size()) - 1; i >= 0; --i)
    {
        const YEqualizerBand& band = *Bands[size_t(i)];
        // An icon sets the point's size: its pixels at the drawer's zoom over its density.
        const YBitmap* icon = band.Bitmap;
        if (icon && (icon->GetWidth() == 0 || icon->GetHeight() == 0))
            icon = nullptr;
        int32_t iconWidth = 0, iconHeight = 0;
        if (icon)
        {
            const int32_t density = std::max<int32_t>(icon->GetDensity(), 1);
            iconWidth = drawer.ScaleX(icon->GetWidth()) / density;
            iconHeight = drawer.ScaleY(icon->GetHeight()) / density;
            s.radius = iconWidth / 2;
        }
        const bool enabled = band.Enabled;
        const int32_t opacity = enabled ? alpha : disabledAlpha;
        const YPoint p{int32_t(std::rint(mappingX.ToPixel(band.X))), int32_t(std::rint(mappingY.ToPixel(band.Y)))};
        const YColor entry = GetBandColor(i);
        YColor colour = base;
        int32_t entryAlpha = alpha;
        if (entry.GetAlpha() != 0)
        {
            const int32_t k = MaxChannel(entry);
            const auto channel = [&](int32_t c) { return uint8_t(k ? c * grey / k : grey); };
            colour = YColor::FromRGBA(channel(entry.GetRed()), channel(entry.GetGreen()), channel(entry.GetBlue()));
            entryAlpha = entry.GetAlpha();
        }
        const int32_t a = ((((opacity * (m41 + 1)) >> 8) & 0xFF) * (entryAlpha + 1)) >> 8;
        colour = WithAlpha(colour, a);
        const int32_t type = band.BandType;
        if (enabled)
        {
            PaintGuideLines(drawer, view.Plot, p, line, colour);
            if ((HandleFlags & ShowWidth) && HasWidth(type))
                PaintWidthHandles(drawer, band, p, s, colour);
            if ((HandleFlags & ShowDynamicGain) && HasDynamicGain(type) && band.DynamicEnabled)
                PaintDynamicHandles(drawer, band, p, s, colour);
        }
        if (!(PointFlags & ShowPoints))
            continue;
        if (band.Selected)
        {
            const int32_t outer = drawer.ScaleX(8) + s.radius;
            const int32_t size = 2 * outer + 1;
            if (ringMask.GetWidth() != size)
            {
                ringMask.SetSize(size, size);
                ringMask.Fill(0);
                ringMask.FillCircle(YPoint{outer, outer}, outer, 255);
                ringMask.FillCircle(YPoint{outer, outer}, s.radius, 0);
            }
            drawer.AlphaMask(YRect{p.x - outer, p.y - outer, p.x + outer, p.y + outer}, ringMask, YPoint{0, 0},
                             WithAlpha(colour, ((a + 1) * 60) >> 8), Blend);
        }
        if (!icon)
            drawer.FillCircle(p, s.radius, colour, Blend);
        else if (icon->GetWidth() == iconWidth && icon->GetHeight() == iconHeight)
            drawer.BitBlt(YRect{p.x - iconWidth / 2, p.y - iconHeight / 2, p.x - iconWidth / 2 + iconWidth - 1,
                                p.y - iconHeight / 2 + iconHeight - 1},
                          *icon, YPoint{0, 0}, uint8_t(opacity), Blend);
        else
            drawer.PaintBitmapCentered(p.x, p.y, *icon, iconWidth, iconHeight, uint8_t(opacity), Blend);
    }
}

void YBandGraph::Announce(YEvent<YBandGraphEventArgs>& event, int32_t band)
{
    YBandGraphEventArgs args;
    args.Graph = this;
    args.Band = band;
    event.ExecuteImmediately(args);
}

void YBandGraph::Post(YEvent<YBandGraphEventArgs>& event, int32_t band)
{
    YBandGraphEventArgs args;
    args.Graph = this;
    args.Band = band;
    event.Post(&GlobalEventDispatcher(), args);
}

void YBandGraph::StoreBands(YStoreContext& context)
{
    StoreBandList(context, Bands, "point", true);
    if (context.IsLoading() && !Bands.empty())
        ClampBands();
}

bool YBandGraph::StoreState(YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    StoreBands(context);
    return true;
}

void YBandGraph::LoadState(YDataNode& node)
{
    YStoreContext context{0, &node};
    StoreBands(context);
}
