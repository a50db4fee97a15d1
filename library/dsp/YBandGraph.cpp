/*
 * Paints an equaliser's bands over a graph and stores or loads them. Paint maps the value ranges
 * to pixels, works out sizes and a palette once, then takes the bands from last to first through
 * PaintBand, which draws guide lines and handles first and the ring and point over them. The
 * member sizes is shared by these steps and can change from band to band within one paint. Loading
 * ends in ClampBands, so that stored points come back inside the ranges.
 */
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

// Keeps the low byte of alpha only: 256 would turn into 0, not 255.
YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha & 0xFF));
    return colour;
}

// The largest of the three channels serves as a colour's lightness, both for the palette's grey
// and for the table entries scaled to it.
int32_t MaxChannel(YColor c)
{
    return std::max({int32_t(c.GetRed()), int32_t(c.GetGreen()), int32_t(c.GetBlue())});
}

// A coordinate not a number goes to the fallback, anything else into the range.
double Limit(double value, double minimum, double maximum, double fallback)
{
    // This test has to come first: comparisons with a NaN are false, so the max and min below
    // would let it through. The fallback is limited too, so 0 dB in a range starting at 3 gives 3.
    if (std::isnan(value))
        value = fallback;
    return std::min(std::max(value, minimum), maximum);
}
} // namespace

// Loads, limits and stores each coordinate on its own, so a concurrent reader can see a band with
// its new X and still its old Y.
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
    // Built once, on the first call. Odd entries get half the value of even ones (60 against 120),
    // which sets neighbouring bands apart by lightness as well as hue.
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
    // The unsigned cast keeps the index in the table even for a negative number: -1 becomes
    // 4294967295 and takes entry 5.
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

// Tests a span of enumerators, so the types from Peak to HighShelf have to stay next to each other
// in the enumeration.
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

// Hands over the public limits anew on each call, so that a change to MinX, MaxX, MinY or MaxY
// takes effect at the next paint or view change.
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
    // Without visible points the lines alone mark the band, so they take its own colour instead of
    // the common line colour.
    const YColor colour = (PointFlags & ShowPoints) ? line : band;
    const bool left = PointFlags & GuideLineLeft, right = PointFlags & GuideLineRight;
    if (left || right)
    {
        const int32_t from = left ? frame.left : p.x, to = right ? frame.right : p.x;
        // Rectangles include their right and bottom edges, so equal y values give a line one pixel
        // high. The min and max keep the rectangle ordered when the point lies outside the frame.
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
    // With two handles, both stand at the same distance, growing with the width from inner to
    // outer. With inner 18 and outer 58, width 0.5 gives 0.5 * 40 + 18 = 38 pixels.
    const int32_t offset = int32_t(std::rint(width * span + s.inner));
    bool left = HandleFlags & WidthHandleLeft, right = HandleFlags & WidthHandleRight;
    int32_t xL = p.x - offset, xR = p.x + offset;
    // Single-handle mode needs both side flags and shows the distance from 0.5: narrower goes
    // left, wider right, and the middle keeps both handles at the inner reach. With reaches 18 and
    // 58, width 0.25 puts the left one at 58 - 20 = 38 pixels, and 0.75 the right one at 20 + 18 =
    // 38.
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
        // The bar ends at the point's radius, so that it does not run through the translucent
        // point, and the knob sits across its outer end.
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
    // Maps -24 to 24 dB onto t from 0 to 1, while g keeps the sign and is 0 at no dynamic gain.
    // With reaches 18 and 58, two handles at 12 dB stand 0.75 * 40 + 18 = 48 pixels away.
    const double g = band.DynamicGain / 48.0, t = g + 0.5;
    const int32_t span = s.outer - s.inner;
    const int32_t offset = int32_t(std::rint(t * span + s.inner));
    bool above = HandleFlags & DynamicHandleAbove, below = HandleFlags & DynamicHandleBelow;
    int32_t yT = p.y - offset, yB = p.y + offset;
    // As with the width, one handle shows side and amount: positive gain goes above, negative
    // below, and nearly 0 leaves both at the inner reach. With reaches 18 and 58, 12 dB gives 0.25
    // * 2 * 40 + 18 = 38 pixels above, and -12 dB gives 58 - 20 = 38 below.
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

// A disabled band keeps about a fifth of the alpha: 255 gives 255 * 51 >> 8 = 50. The grey is held
// within 50 to 200, so that the band colours stay clear of both black and full brightness.
YBandGraph::Palette YBandGraph::MakePalette(YDrawer& drawer, YColor base, int32_t m41, int32_t m42)
{
    const int32_t alpha = base.GetAlpha();
    return Palette{base,
                   alpha,
                   (alpha * 51) >> 8,
                   m41,
                   WithAlpha(base, ((alpha + 1) * m42) >> 8),
                   std::clamp(MaxChannel(drawer.GetStdColor(1)), 50, 200)};
}

// An icon sets the point's size: its pixels at the drawer's zoom over its density.
YBandGraph::BandIcon YBandGraph::MeasureIcon(YDrawer& drawer, const YEqualizerBand& band)
{
    const YBitmap* icon = band.Bitmap;
    // An empty bitmap counts as no icon, so the band falls back to the drawn circle.
    if (!icon || icon->GetWidth() == 0 || icon->GetHeight() == 0)
        return BandIcon{};
    // At least 1, as it divides the sizes below. An icon 32 pixels wide with density 2 measures 16
    // at a scale of one.
    const int32_t density = std::max<int32_t>(icon->GetDensity(), 1);
    return BandIcon{icon, drawer.ScaleX(icon->GetWidth()) / density, drawer.ScaleY(icon->GetHeight()) / density};
}

// The band's table entry, brought to the grey's lightness, or the base colour where the
// entry is clear; its alpha scaled by the opacity and metric 41.
YColor YBandGraph::BandPointColour(int32_t index, const Palette& palette, int32_t opacity)
{
    const YColor entry = GetBandColor(index);
    YColor colour = palette.base;
    int32_t entryAlpha = palette.alpha;
    if (entry.GetAlpha() != 0)
    {
        const int32_t k = MaxChannel(entry);
        // Scales the channels so that the largest becomes the grey, which keeps the hue: (60, 120,
        // 0) with grey 200 gives (100, 200, 0). A black entry has no hue to keep and becomes the
        // grey itself, which also avoids dividing by zero.
        const auto channel = [&](int32_t c) { return uint8_t(k ? c * palette.grey / k : palette.grey); };
        colour = YColor::FromRGBA(channel(entry.GetRed()), channel(entry.GetGreen()), channel(entry.GetBlue()));
        entryAlpha = entry.GetAlpha();
    }
    // Adding 1 before each shift by 8 lets a factor of 255 leave the other unchanged: opacity 50
    // with metric 41 and entry alpha at 255 stays 50.
    return WithAlpha(colour, ((((opacity * (palette.m41 + 1)) >> 8) & 0xFF) * (entryAlpha + 1)) >> 8);
}

void YBandGraph::PaintBandHandles(YDrawer& drawer, const YRect& frame, const YEqualizerBand& band, YPoint p,
                                  YColor line, YColor colour)
{
    // Read once, so that both checks below judge the same type.
    const int32_t type = band.BandType;
    PaintGuideLines(drawer, frame, p, line, colour);
    if ((HandleFlags & ShowWidth) && HasWidth(type))
        PaintWidthHandles(drawer, band, p, sizes, colour);
    if ((HandleFlags & ShowDynamicGain) && HasDynamicGain(type) && band.DynamicEnabled)
        PaintDynamicHandles(drawer, band, p, sizes, colour);
}

void YBandGraph::PaintSelectionRing(YDrawer& drawer, YPoint p, YColor colour)
{
    const int32_t radius = sizes.radius;
    const int32_t outer = drawer.ScaleX(8) + radius;
    const int32_t size = 2 * outer + 1;
    // The mask is kept between paints and rebuilt when its size changes. The odd size gives it a
    // centre pixel: radius 8 and a scaled margin of 8 make outer 16 and size 33.
    if (ringMask.GetWidth() != size)
    {
        ringMask.SetSize(size, size);
        ringMask.Fill(0);
        ringMask.FillCircle(YPoint{outer, outer}, outer, 255);
        // Clearing the inner disc leaves a ring that starts where the point ends, so the selection
        // does not tint the point.
        ringMask.FillCircle(YPoint{outer, outer}, radius, 0);
    }
    drawer.AlphaMask(YRect{p.x - outer, p.y - outer, p.x + outer, p.y + outer}, ringMask, YPoint{0, 0},
                     WithAlpha(colour, ((colour.GetAlpha() + 1) * 60) >> 8), Blend);
}

void YBandGraph::PaintPoint(YDrawer& drawer, YPoint p, const BandIcon& icon, YColor colour, int32_t opacity)
{
    const YBitmap* bitmap = icon.bitmap;
    // Without an icon the circle takes the band's colour. An icon keeps its own colours and takes
    // only the opacity, and is copied directly where its measured size equals its pixel size.
    if (!bitmap)
        drawer.FillCircle(p, sizes.radius, colour, Blend);
    else if (bitmap->GetWidth() == icon.width && bitmap->GetHeight() == icon.height)
        drawer.BitBlt(YRect{p.x - icon.width / 2, p.y - icon.height / 2, p.x - icon.width / 2 + icon.width - 1,
                            p.y - icon.height / 2 + icon.height - 1},
                      *bitmap, YPoint{0, 0}, uint8_t(opacity), Blend);
    else
        drawer.PaintBitmapCentered(p.x, p.y, *bitmap, icon.width, icon.height, uint8_t(opacity), Blend);
}

void YBandGraph::PaintBand(YDrawer& drawer, const YRect& frame, int32_t index, const Palette& palette)
{
    const YEqualizerBand& band = *Bands[size_t(index)];
    const BandIcon icon = MeasureIcon(drawer, band);
    // The icon's radius stays for the bands painted after it.
    if (icon.bitmap)
        sizes.radius = icon.width / 2;
    const bool enabled = band.Enabled;
    const int32_t opacity = enabled ? palette.alpha : palette.disabledAlpha;
    const YPoint p{int32_t(std::rint(mappingX.ToPixel(band.X))), int32_t(std::rint(mappingY.ToPixel(band.Y)))};
    const YColor colour = BandPointColour(index, palette, opacity);
    // Handles and guide lines belong to enabled bands; a disabled one still gets its faint point
    // and, if selected, its ring.
    if (enabled)
        PaintBandHandles(drawer, frame, band, p, palette.line, colour);
    // Without points the ring is left out too, though the handles and lines above have been
    // painted.
    if (!(PointFlags & ShowPoints))
        return;
    if (band.Selected)
        PaintSelectionRing(drawer, p, colour);
    PaintPoint(drawer, p, icon, colour, opacity);
}

void YBandGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (Bands.empty())
        return;
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    MapRange(view);
    // The mappings have to be refreshed before this check, and unusable ones would give PaintBand
    // no valid pixel positions.
    if (!mappingX.IsUsable() || !mappingY.IsUsable())
        return;
    const YColor base = GetColor(drawer);
    const int32_t m41 = drawer.GetMetric(41), m42 = drawer.GetMetric(42);
    // Set anew for each paint, which also undoes the radius an icon left behind last time. With
    // PointRadius 8 at a scale of one this gives 18, 58, 1, 3 and 8.
    sizes = Sizes{drawer.ScaleX(PointRadius + 10), drawer.ScaleX(PointRadius + 50), drawer.ScaleX(3) / 2,
                  drawer.ScaleX(6) / 2, drawer.ScaleX(PointRadius)};
    YScopedLock hold(Lock, true, false);
    const Palette palette = MakePalette(drawer, base, m41, m42);
    // The signed index lets the loop run down past 0 and end.
    for (int32_t i = int32_t(Bands.size()) - 1; i >= 0; --i)
        PaintBand(drawer, view.Plot, i, palette);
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

// Serves both directions, so saving and loading share one element name and format; the context
// decides which one runs, and only loading needs the clamp.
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
