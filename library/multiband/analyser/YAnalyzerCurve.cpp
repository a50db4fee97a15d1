#include "multiband/analyser/YAnalyzerCurve.h"

#include "core/YNumberTexts.h"
#include "multiband/analyser/YAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace
{
// log10(20) / 3: where 20 Hz lies on the 0..1 axis of three decades.
constexpr double AxisOrigin = 0.4336766652213271;
constexpr uint8_t LabelTextAlphas[YAnalyzerCurve::MaxPeakLabels] = {255, 224, 193, 162};

uint8_t ClampToByte(double value)
{
    return uint8_t(std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 255.0));
}
} // namespace

void YAnalyzerCurve::UpdateAxes(const YAnalyzerGraphView& view)
{
    const bool zoomX = (LayerFlags & FollowHorizontalZoom) != 0;
    const bool zoomY = (LayerFlags & FollowVerticalZoom) != 0;
    const double minX = zoomX ? view.MinX : 0.0, maxX = zoomX ? view.MaxX : 1.0;
    const double minY = zoomY ? view.MinY : 0.0, maxY = zoomY ? view.MaxY : 1.0;
    const double spanX = std::fabs(maxX - minX) > 1e-12 ? maxX - minX : 1.0;
    const double spanY = std::fabs(maxY - minY) > 1e-12 ? maxY - minY : 1.0;
    xOffset = -minX;
    xBase = view.Area.left;
    xScale = double(view.Area.right - view.Area.left) / spanX;
    xInverseScale = std::fabs(xScale) > 1e-12 ? 1.0 / xScale : 0.0;
    yOffset = -minY;
    yBase = view.Area.bottom;
    yScale = double(view.Area.top - view.Area.bottom) / spanY;
}

void YAnalyzerCurve::PreparePaint(const YAnalyzerGraphView& view)
{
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
    if (own)
        alpha = ((alpha + 1) * standardColor.GetAlpha()) / 256;
    color.SetAlpha(uint8_t(std::max(alpha, 1)));
    return color;
}

std::vector<YAnalyzerCurve::Peak> YAnalyzerCurve::FindPeaks(const YAnalyzerGraphView& view, uint8_t curveAlpha) const
{
    std::vector<Peak> peaks;
    if (!Owner || bandCount > 0 || !ShowPeaks || !*ShowPeaks)
        return peaks;
    const float* l = levels.data();
    const float top = *std::max_element(l, l + Points);
    if (!(top > 1e-10f))
        return peaks;
    std::vector<Peak> candidates;
    for (int32_t i = 2; i <= Points - 3; ++i)
    {
        const float v = l[i] - 1e-10f;
        if (v > 0.1f * top && v > l[i - 2] && v > l[i - 1] && v > l[i + 1] && v > l[i + 2])
        {
            Peak candidate;
            candidate.Index = i;
            candidate.Level = l[i];
            candidates.push_back(std::move(candidate));
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Peak& a, const Peak& b) { return a.Level > b.Level + 1e-10f; });
    const float* frequencies = Owner->GetBinMap().GetFrequencies();
    if (Owner->GetBinMap().GetPointCount() != Points)
        return peaks;
    for (Peak& peak : candidates)
    {
        if (int32_t(peaks.size()) == MaxPeakLabels)
            break;
        const int32_t i = peak.Index;
        const double below = std::exp(double(l[i - 1])), at = std::exp(double(l[i])), above = std::exp(double(l[i + 1]));
        const double d = above + below - 2.0 * at;
        const double t = std::fabs(d / 2.0) < 1e-10 ? 0.0 : ((below - at) - d / 2.0) / d;
        const int32_t next = t >= 0.0 ? i + 1 : i - 1;
        const double logAt = std::log10(double(frequencies[i]));
        peak.Frequency = std::pow(10.0, logAt + std::fabs(t) * (std::log10(double(frequencies[next])) - logAt));
        if (!(peak.Frequency >= 20.0 && peak.Frequency <= 20000.0))
            continue;
        peak.X = MapX(std::log10(peak.Frequency) / 3.0 - AxisOrigin);
        peak.Y = MapY(double(l[i]));
        if (peak.X < view.Area.left || peak.X > view.Area.right || peak.Y < view.Area.top || peak.Y > view.Area.bottom)
            continue;
        peak.TextAlpha = uint8_t(LabelTextAlphas[peaks.size()] * curveAlpha / 256);
        peak.Label = FormatFrequency(peak.Frequency) + YString(u"\n") + FormatNoteName(peak.Frequency);
        peaks.push_back(std::move(peak));
    }
    return peaks;
}

std::vector<YAnalyzerCurve::Bar> YAnalyzerCurve::GetBars() const
{
    std::vector<Bar> bars;
    const int32_t b = bandCount;
    double left = MapX(0.0);
    for (int32_t k = 1; k <= b; ++k)
    {
        Bar bar;
        bar.Level = std::clamp(LookupLevel((double(k) - 0.5) / double(b)), 0.0f, 1.0f);
        bar.Left = left;
        bar.Right = MapX(double(k) / double(b));
        bar.Base = MapY(FillBase);
        bar.Top = MapY(double(bar.Level));
        bars.push_back(bar);
        left = bar.Right + 2.0;
    }
    return bars;
}

void YAnalyzerCurve::GetCurvePoints(const YAnalyzerGraphView& view, std::vector<Point>& points) const
{
    points.clear();
    for (int32_t x = view.Area.left; x <= view.Area.right; ++x)
    {
        const double value = (double(x) - xBase) * xInverseScale - xOffset;
        points.push_back({double(x), MapY(double(std::clamp(LookupLevel(value), 0.0f, 1.0f)))});
    }
}

uint8_t YAnalyzerCurve::GetLineAlpha(uint8_t curveAlpha) const
{
    return ClampToByte(double(LineAlpha) * curveAlpha);
}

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
    if (!Owner || !Feed)
    {
        std::fill(out, out + Points, 0.0f);
        return;
    }
    Owner->ComputeDisplaySpectrum(*Feed, out, Slot, Deharmonize ? *Deharmonize : 0.0);
}

void YAnalyzerStoredCurve::GetSpectrum(float* out)
{
    if (Values)
        std::copy(Values, Values + Points, out);
    else
        std::fill(out, out + Points, 0.0f);
}
