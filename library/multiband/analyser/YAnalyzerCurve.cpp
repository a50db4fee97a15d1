/*
 * Computes the geometry and colours of one analyser layer and draws it, either as bars or as a
 * continuous curve. A paint runs in a fixed order: UpdateAxes sets the pixel mapping, PreparePaint
 * turns the display values into levels and fixes the lookup and band count, and the drawing steps
 * then read that state. FindPeaks, GetBars and GetCurvePoints depend on the same members, so both
 * calls must have run for the same view first. The two GetSpectrum overrides at the end supply the
 * values that the base class's Update processes.
 */
#include "multiband/analyser/YAnalyzerCurve.h"

#include "core/YNumberTexts.h"
#include "editors/YGraphEditor.h"
#include "graphics/YColorGradient.h"
#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"
#include "multiband/analyser/YAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace
{
// log10(20) / 3: where 20 Hz lies on the 0..1 axis of three decades.
constexpr double AxisOrigin = 0.4336766652213271;
// Indexed by a label's place in foundPeaks, so the highest peak gets the strongest text and each
// further one a fainter text.
constexpr uint8_t LabelTextAlphas[YAnalyzerCurve::MaxPeakLabels] = {255, 224, 193, 162};

// A fill or outline opacity at or below this skips that drawing step altogether.
constexpr double Tolerance = 1e-10;
constexpr YPoint NoOffset{0, 0};
// Drawing flag: the colour goes through the drawer's colour adjustment.
constexpr uint8_t AdjustsColor = 0x02;
// The height of one colour strip before the drawer's scaling.
constexpr int32_t ColorStripHeight = 10;

// The fraction is cut, not rounded: 76.5 gives 76. Infinities and values that are not numbers give
// 0.
uint8_t ClampToByte(double value)
{
    return uint8_t(std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 255.0));
}

// The nearest whole pixel, kept where pixel arithmetic cannot overflow.
int32_t RoundPixel(double pixel)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. With the limit at 1e9 even
    // the sum of two such pixels fits in int32_t.
    return int32_t(std::lround(std::clamp(std::isfinite(pixel) ? pixel : 0.0, -1e9, 1e9)));
}

// Takes a wide alpha so that a result outside 0..255 is limited here; a direct cast to a byte
// would wrap it.
YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(std::clamp(alpha, 0, 255)));
    return colour;
}
} // namespace

void YAnalyzerCurve::Paint(const YGraphView& graphView, YDrawer& drawer)
{
    const YAnalyzerGraphView view = YAnalyzerGraphView::From(graphView, drawer.GetStdColor(1));
    if (!Visible || view.Area.IsEmpty())
        return;
    // Both steps come before any drawing: the map functions, the level lookup and the choice
    // between bars and curve all read what they store.
    UpdateAxes(view);
    PreparePaint(view);
    YDrawerClipGuard clip(drawer, view.Area, true);
    if (clip.IsEmpty())
        return;
    YColor colour = GetCurveColor(drawer.GetStdColor(ColorIndex));
    if (DrawingFlags & AdjustsColor)
        colour = drawer.AdjustColor(colour);
    if (bandCount > 0)
        PaintBars(drawer, colour);
    else
    {
        // The labels and colour strips come first, so the filled area and the outline lie over
        // them.
        if (Owner)
            PaintPeakLabels(view, drawer, colour);
        if (Owner && (ShowColorValues || ShowColorValuesFill))
            PaintColorValues(view, drawer, colour.GetAlpha());
        // Only columns inside both the area and the current clip get a point, so a partial repaint
        // does not look up levels for the rest.
        PaintContinuous(YDrawerClipGuard::Intersect(view.Area, drawer.GetClipRect()), drawer, colour);
    }
    clip.Restore();
}

void YAnalyzerCurve::PaintPeakLabels(const YAnalyzerGraphView& view, YDrawer& drawer, YColor colour)
{
    // Placing the boxes is the graph editor's work, so a curve inside another kind of control gets
    // no labels. This owner is the control, while the member Owner is the analyser.
    auto* editor = dynamic_cast<YGraphEditor*>(GetOwner());
    if (!editor || !ShowPeaks || !*ShowPeaks)
        return;
    const std::vector<Peak>& peaks = FindPeaks(view, colour.GetAlpha());
    YFont* font = drawer.GetStdFont(editor->GetFontIndex());
    const YLinePaint line{colour, 1, int32_t(YBlendMode::AlphaBlend)};
    // The lowest first, so that the highest peak's label lies on top.
    for (auto peak = peaks.rbegin(); peak != peaks.rend(); ++peak)
    {
        const YPoint mark{RoundPixel(peak->X), RoundPixel(peak->Y)};
        int32_t width = 0, height = 0;
        if (font)
            font->MeasureText(peak->Label, width, height);
        YRect box = editor->PlaceInfoBox(mark, width + 4, height + 4, true, true);
        drawer.FillCircle(mark, 2, colour, YBlendMode::AlphaBlend);
        // Clamping the mark to the box gives the box's nearest point. A mark at (100, 50) and a
        // box spanning 110..160 by 20..44 give (110, 44); a mark inside the box gives a line of no
        // length.
        const YPoint corner{std::clamp(mark.x, box.left, box.right), std::clamp(mark.y, box.top, box.bottom)};
        drawer.Line(mark, corner, line);
        // The text in the graph's label colour, so that it reads on a box of any curve colour.
        YColor text = drawer.GetStdColor(1);
        text.SetAlpha(peak->TextAlpha);
        YGraphEditor::DrawInfoBox(drawer, peak->Label, text, colour, font, box);
    }
}

void YAnalyzerCurve::PaintColorValues(const YAnalyzerGraphView& view, YDrawer& drawer, uint8_t curveAlpha)
{
    const YColor* map = Owner->Settings.Colors;
    const int32_t height = drawer.ScaleY(ColorStripHeight);
    // Rows stack upwards from the bottom edge, and rectangles include their last pixel. With a
    // height of 10 and the area's bottom at 200, row 0 covers 191..200 and row 1 covers 181..190.
    // The fill form runs from the row's bottom to the top of the area.
    const int32_t bottom = view.Area.bottom - ColorValueRow * height;
    const int32_t top = ShowColorValuesFill ? view.Area.top : bottom - height + 1;
    for (int32_t x = view.Area.left; x <= view.Area.right; ++x)
    {
        const YColor colour = GetColorValueColor(map, LookupLevel(ColumnValue(x)), curveAlpha, ShowColorValuesFill);
        drawer.FillRectangle(YRect{x, top, x, bottom}, colour, YBlendMode::AlphaBlend);
    }
}

void YAnalyzerCurve::PaintBars(YDrawer& drawer, YColor colour)
{
    const YColorGradient rainbow(colour, AlphaScale, RainbowAlpha);
    double left = MapX(0.0);
    for (int32_t k = 1; k <= bandCount; ++k)
    {
        const Bar bar = GetBar(k, left);
        // Leaves two pixels between bars. GetBars advances in the same way, so the two must change
        // together.
        left = bar.Right + 2.0;
        // The place in the gradient stays below 1: ten bands use 0, 0.1 and so on up to 0.9.
        const YColor full = Rainbow ? rainbow.GetColorAt(double(k - 1) / double(bandCount)) : colour;
        // The faint end has about 100/256 of the full opacity: 255 gives (25500 + 100) / 256 =
        // 100.
        const YColor faint = WithAlpha(full, (full.GetAlpha() * 100 + 100) / 256);
        // Pixel y grows downwards, and a level below FillBase puts the bar's top under its base;
        // taking the minimum and maximum keeps the rectangle upright.
        const YRect rect{RoundPixel(bar.Left), RoundPixel(std::min(bar.Top, bar.Base)), RoundPixel(bar.Right),
                         RoundPixel(std::max(bar.Top, bar.Base))};
        drawer.FillRectangleGradient(rect, faint, full, 0, YBlendMode::AlphaBlend);
    }
}

void YAnalyzerCurve::PaintContinuous(const YRect& columns, YDrawer& drawer, YColor colour)
{
    // The array keeps its storage: only a wider area than before grows it.
    while (points.GetCount() > 0)
        points.RemoveAt(points.GetCount() - 1, false, false);
    for (int32_t x = columns.left; x <= columns.right; ++x)
    {
        const double level = std::clamp(LookupLevel(ColumnValue(x)), 0.0f, 1.0f);
        points.Add(YPointF{double(x), MapY(level)});
    }
    if (FillAlpha > Tolerance)
    {
        const int32_t baseline = RoundPixel(MapY(FillBase));
        if (Rainbow)
        {
            YColorGradient fill(colour, AlphaScale, RainbowAlpha);
            fill.ScaleAlpha(FillAlpha);
            drawer.PaintHorizontalGraph(points, baseline, fill, YBlendMode::AlphaBlend, NoOffset);
        }
        else
        {
            YColorPair fill(colour);
            fill.ScaleAlpha(FillAlpha);
            drawer.PaintHorizontalGraph(points, baseline, fill, YBlendMode::AlphaBlend, NoOffset);
        }
    }
    if (LineAlpha > Tolerance)
    {
        // A width of 1 or less is passed on unscaled, so a thin line stays thin at any drawer
        // scale.
        const int32_t width = LineWidth > 1 ? drawer.ScaleX(LineWidth) : LineWidth;
        const YLinePaint line{WithAlpha(colour, GetLineAlpha(colour.GetAlpha())), width,
                              int32_t(YBlendMode::AlphaBlend)};
        drawer.PaintHorizontalPolyLine(points, line, NoOffset);
    }
}

// Stores the terms of pixel = (value + offset) * scale + base. An area from 10 to 510 with the
// range 0..1 gives a scale of 500 and puts 0.5 at 260; zoomed to 0.25..0.75 the scale is 1000 and
// 0.5 is still at 260.
void YAnalyzerCurve::UpdateAxes(const YAnalyzerGraphView& view)
{
    const bool zoomX = (LayerFlags & FollowHorizontalZoom) != 0;
    const bool zoomY = (LayerFlags & FollowVerticalZoom) != 0;
    const double minX = zoomX ? view.MinX : 0.0, maxX = zoomX ? view.MaxX : 1.0;
    const double minY = zoomY ? view.MinY : 0.0, maxY = zoomY ? view.MaxY : 1.0;
    // A range of no width would divide by zero, so it counts as 1. A reversed range keeps its
    // sign.
    const double spanX = std::fabs(maxX - minX) > 1e-12 ? maxX - minX : 1.0;
    const double spanY = std::fabs(maxY - minY) > 1e-12 ? maxY - minY : 1.0;
    xOffset = -minX;
    xBase = view.Area.left;
    xScale = double(view.Area.right - view.Area.left) / spanX;
    // For an area one column wide the inverse is 0, and ColumnValue then returns the start of the
    // range.
    xInverseScale = std::fabs(xScale) > 1e-12 ? 1.0 / xScale : 0.0;
    yOffset = -minY;
    yBase = view.Area.bottom;
    // Negative, because top is the smaller pixel: the lowest value lies on the bottom edge and
    // larger values lie higher.
    yScale = double(view.Area.top - view.Area.bottom) / spanY;
}

void YAnalyzerCurve::PreparePaint(const YAnalyzerGraphView& view)
{
    // Must precede ComputeLevels: it scales the display values in place, and the levels are
    // derived from the scaled ones and limited to 1.
    Normalize();
    ComputeLevels();
    pointsPerPixel = view.GetPointsPerPixel();
    bandCount = GetBandCount();
}

YColor YAnalyzerCurve::GetCurveColor(YColor standardColor) const
{
    const bool own = OwnColor.GetAlpha() != 0;
    YColor color = own ? OwnColor : standardColor;
    int32_t alpha = ClampToByte(double(color.GetAlpha()) * AlphaScale);
    // An own colour is also weighted by the standard colour's alpha. An own alpha of 200 with
    // AlphaScale 0.5 is 100, and a standard alpha of 128 makes it 101 * 128 / 256 = 50. The added
    // 1 lets a standard alpha of 255 leave the value unchanged.
    if (own)
        alpha = ((alpha + 1) * standardColor.GetAlpha()) / 256;
    color.SetAlpha(uint8_t(std::max(alpha, 1)));
    return color;
}

const std::vector<YAnalyzerCurve::Peak>& YAnalyzerCurve::FindPeaks(const YAnalyzerGraphView& view,
                                                                    uint8_t curveAlpha)
{
    foundPeaks.clear();
    candidateCount = 0;
    if (!Owner || bandCount > 0 || !ShowPeaks || !*ShowPeaks)
        return foundPeaks;
    const float* l = levels.data();
    const float top = *std::max_element(l, l + Points);
    if (!(top > 1e-10f))
        return foundPeaks;
    // The bounds leave two neighbours on either side, so the comparisons below stay inside the
    // array.
    for (int32_t i = 2; i <= Points - 3 && candidateCount < int32_t(candidates.size()); ++i)
    {
        const float v = l[i] - 1e-10f;
        // The comparisons are strict, so a flat top of two equal points yields no candidate.
        if (v > 0.1f * top && v > l[i - 2] && v > l[i - 1] && v > l[i + 1] && v > l[i + 2])
            candidates[size_t(candidateCount++)] = {i, l[i], false};
    }
    const float* frequencies = Owner->GetBinMap().GetFrequencies();
    // The frequencies are indexed by curve point, so a bin map of another size cannot label these
    // peaks.
    if (Owner->GetBinMap().GetPointCount() != Points)
        return foundPeaks;
    while (int32_t(foundPeaks.size()) < MaxPeakLabels)
    {
        // A candidate is used up even when a later test rejects it, so each pass moves on and the
        // loop ends at four labels or when none is left.
        const PeakCandidate* candidate = TakeHighestCandidate();
        if (!candidate)
            break;
        Peak peak;
        peak.Index = candidate->Index;
        peak.Level = candidate->Level;
        const int32_t i = peak.Index;
        const double below = std::exp(double(l[i - 1])), at = std::exp(double(l[i])), above = std::exp(double(l[i + 1]));
        const double d = above + below - 2.0 * at;
        // The vertex of a parabola through the three values, as a fraction of a point. Values 1, 2
        // and 1.5 give d = -1.5 and t = 0.17, towards the larger neighbour. A nearly straight run
        // would divide by almost zero and keeps t at 0.
        const double t = std::fabs(d / 2.0) < 1e-10 ? 0.0 : ((below - at) - d / 2.0) / d;
        const int32_t next = t >= 0.0 ? i + 1 : i - 1;
        const double logAt = std::log10(double(frequencies[i]));
        // Interpolates the logarithm of the frequency: halfway between 1000 and 1210 Hz gives 1100
        // Hz.
        peak.Frequency = std::pow(10.0, logAt + std::fabs(t) * (std::log10(double(frequencies[next])) - logAt));
        // Written as a negated range test so that a frequency that is not a number is rejected
        // too.
        if (!(peak.Frequency >= 20.0 && peak.Frequency <= 20000.0))
            continue;
        peak.X = MapX(std::log10(peak.Frequency) / 3.0 - AxisOrigin);
        peak.Y = MapY(double(l[i]));
        if (peak.X < view.Area.left || peak.X > view.Area.right || peak.Y < view.Area.top || peak.Y > view.Area.bottom)
            continue;
        // Must run before the push: the current size is this peak's place. For the second peak and
        // a curve alpha of 128 the result is 224 * 128 / 256 = 112.
        peak.TextAlpha = uint8_t(LabelTextAlphas[foundPeaks.size()] * curveAlpha / 256);
        peak.Label = FormatFrequency(peak.Frequency) + YString(u"\n") + FormatNoteName(peak.Frequency);
        foundPeaks.push_back(std::move(peak));
    }
    return foundPeaks;
}

YAnalyzerCurve::PeakCandidate* YAnalyzerCurve::TakeHighestCandidate()
{
    // Levels closer than 1e-10 count as equal: the first in index order wins, as in a
    // stable sort from the highest down.
    PeakCandidate* best = nullptr;
    for (int32_t k = 0; k < candidateCount; ++k)
    {
        PeakCandidate& c = candidates[size_t(k)];
        if (!c.Taken && (!best || c.Level > best->Level + 1e-10f))
            best = &c;
    }
    if (best)
        best->Taken = true;
    return best;
}

std::vector<YAnalyzerCurve::Bar> YAnalyzerCurve::GetBars() const
{
    std::vector<Bar> bars;
    double left = MapX(0.0);
    for (int32_t k = 1; k <= bandCount; ++k)
    {
        bars.push_back(GetBar(k, left));
        left = bars.back().Right + 2.0;
    }
    return bars;
}

YAnalyzerCurve::Bar YAnalyzerCurve::GetBar(int32_t k, double left) const
{
    const double b = double(bandCount);
    Bar bar;
    // Samples the middle of the band, where PostProcess has written the band's maximum: with ten
    // bands, bar 1 reads at 0.05 and bar 10 at 0.95.
    bar.Level = std::clamp(LookupLevel((double(k) - 0.5) / b), 0.0f, 1.0f);
    bar.Left = left;
    bar.Right = MapX(double(k) / b);
    bar.Base = MapY(FillBase);
    bar.Top = MapY(double(bar.Level));
    return bar;
}

// Replaces the contents of points and covers the whole area, whereas PaintContinuous stops at the
// clip.
void YAnalyzerCurve::GetCurvePoints(const YAnalyzerGraphView& view, std::vector<Point>& points) const
{
    points.clear();
    for (int32_t x = view.Area.left; x <= view.Area.right; ++x)
    {
        points.push_back({double(x), MapY(double(std::clamp(LookupLevel(ColumnValue(x)), 0.0f, 1.0f)))});
    }
}

uint8_t YAnalyzerCurve::GetLineAlpha(uint8_t curveAlpha) const
{
    return ClampToByte(double(LineAlpha) * curveAlpha);
}

// The map must hold five colours. A blended alpha of 255 with a curve alpha of 200 gives 200, or
// 100 for the fill form.
YColor YAnalyzerCurve::GetColorValueColor(const YColor* map, float level, uint8_t curveAlpha, bool fill)
{
    YColor color = BlendMapColor(map, level);
    int32_t alpha = color.GetAlpha() * curveAlpha / 255;
    if (fill)
        alpha /= 2;
    color.SetAlpha(uint8_t(alpha));
    return color;
}

void YAnalyzerFeedCurve::GetSpectrum(float* out)
{
    // Without an analyser or a feed the curve is silent; out still receives all its values,
    // because Update reads every one.
    if (!Owner || !Feed)
    {
        std::fill(out, out + Points, 0.0f);
        return;
    }
    Owner->ComputeDisplaySpectrum(*Feed, out, Slot, Deharmonize ? *Deharmonize : 0.0);
}

// Values is borrowed and must point to at least Points floats while it is set; null draws silence.
void YAnalyzerStoredCurve::GetSpectrum(float* out)
{
    if (Values)
        std::copy(Values, Values + Points, out);
    else
        std::fill(out, out + Points, 0.0f);
}
