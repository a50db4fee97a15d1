/*
 * Turns a layer's spectrum into levels from 0 to 1 and looks them up by horizontal position.
 * Update fetches the spectrum, applies the optional decay and post-processing, and leaves the
 * result in displayValues. For a paint, Normalize may scale those values in place, ComputeLevels
 * converts them to levels, and Lookup reads the levels. Settings are reached through pointers,
 * where null stands for a default or for a step left out.
 */
#include "multiband/analyser/YAnalyzerLayer.h"

#include "multiband/analyser/YAnalyzer.h"
#include "multiband/analyser/YSpectrumSmootherBank.h"
#include "simd/YModulationKernels.h"

#include <algorithm>
#include <cmath>

namespace
{
// s dB per octave spread over 1024 points that cover log2(1000) octaves, in nepers per point.
constexpr double SlopePerPoint = 0.0011204639902226592;
// ln(10) / 20: multiplied by 20 dB it gives ln(10), a factor of 10.
constexpr double NepersPerDb = 0.11512925464970228;
} // namespace

YAnalyzerGraphView YAnalyzerGraphView::From(const YGraphView& view, YColor styleColor)
{
    return YAnalyzerGraphView{view.Plot, view.StartX, view.EndX, view.StartY, view.EndY, styleColor};
}

// The full range over 512 pixels gives 2 points per pixel, half the range gives 1. Lookup chooses
// its method by this number.
double YAnalyzerGraphView::GetPointsPerPixel() const
{
    return (MaxX - MinX) * double(YAnalyzerLayer::Points) / double(std::max(Area.GetWidth(), 1));
}

double YAnalyzerGraphView::GetColumnValue(int32_t x) const
{
    const int32_t span = Area.right - Area.left;
    return span > 0 ? MinX + (MaxX - MinX) * double(x - Area.left) / double(span) : MinX;
}

YAnalyzerLayer::YAnalyzerLayer() : displayValues(Points, 0.0f), levels(Points, 0.0f), hold(Points, 0.0f) {}

float YAnalyzerLayer::Update()
{
    float* values = displayValues.data();
    if (!Decay)
    {
        GetSpectrum(values);
        if (Owner)
            Owner->ApplyPrefilter(values);
    }
    else
    {
        float fresh[Points] = {};
        GetSpectrum(fresh);
        if (Owner)
            Owner->ApplyPrefilter(fresh);
        // The square root of the setting is kept per update: with 0.25 a held 0.8 falls to 0.4
        // unless the fresh value is higher. The limit to 1 stops held values from growing.
        const float keep = std::sqrt(float(std::clamp(*Decay, 0.0, 1.0)));
        for (int32_t i = 0; i < Points; ++i)
            hold[size_t(i)] = std::max(hold[size_t(i)] * keep, fresh[i]);
        // The hold keeps the values from before PostProcess; otherwise slope and gain would be
        // applied again at each update.
        std::copy(hold.begin(), hold.end(), values);
    }
    PostProcess(values);
    return *std::max_element(values, values + Points);
}

// A positive explicit count wins over the view type; 0 means a continuous curve.
int32_t YAnalyzerLayer::GetBandCount() const
{
    if (ExplicitBandCount && *ExplicitBandCount > 0)
        return *ExplicitBandCount;
    const int32_t view = ViewType ? *ViewType : 0;
    return view == 1 ? 30 : view == 2 ? 10 : 0;
}

void YAnalyzerLayer::PostProcess(float* values) const
{
    if (Slope && std::fabs(*Slope) >= 1e-4)
    {
        const double ratio = std::exp(*Slope * SlopePerPoint);
        if (std::fabs(ratio - 1.0) >= 1e-10)
            MultiplyByGeometricRamp(values, values, Points, ratio);
    }
    if (Gain)
    {
        const float factor = float(std::exp(*Gain * NepersPerDb));
        for (int32_t i = 0; i < Points; ++i)
            values[i] *= factor;
    }
    if (Smoother)
    {
        if (MaximizedSmoothing && *MaximizedSmoothing)
            Smoother->ApplyMaximum(values, values, Points);
        else
            Smoother->Apply(values, values, Points, true);
    }
    const int32_t bands = GetBandCount();
    for (int32_t k = 0; k < bands; ++k)
    {
        // Integer bounds leave no gap or overlap: ten bands over 1024 points start with 0..101 and
        // end with 921..1023.
        const int32_t from = Points * k / bands;
        const int32_t to = Points * (k + 1) / bands;
        const float top = *std::max_element(values + from, values + to);
        std::fill(values + from, values + to, top);
    }
}

void YAnalyzerLayer::Normalize()
{
    const bool force = NormalizeSwitch && *NormalizeSwitch;
    const bool above = NormalizeAbove0 ? *NormalizeAbove0 : true;
    // A null NormalizeAbove0 counts as on, so loud curves are scaled down by default.
    if (NormalizeAbove0 && !force && !above)
        return;
    float* values = displayValues.data();
    const float level = PeakLevel && (!UsePeakMax || *UsePeakMax) ? *PeakLevel
                                                                   : *std::max_element(values, values + Points);
    if (force || (above && level > 1.0f))
    {
        // A level of 2 halves the values. When forced, 0.25 multiplies them by 4, and the lower
        // limit of 0.0001 caps the gain for near silence.
        const float scale = 1.0f / std::max(level, 0.0001f);
        for (int32_t i = 0; i < Points; ++i)
            values[i] *= scale;
    }
}

void YAnalyzerLayer::ComputeLevels()
{
    // The floor is at most -1 dB, so the division below never meets zero. With -80 dB, a value of
    // 0.1 is -20 dB and gives (-20 + 80) / 80 = 0.75.
    const double floorDb = Owner ? std::min(Owner->GetDisplayFloorDb(), -1.0) : -80.0;
    const float offset = float(-floorDb);
    const float scale = float(-1.0 / floorDb);
    for (int32_t i = 0; i < Points; ++i)
    {
        // Written so that a value that is not a number counts as silence.
        const float value = displayValues[size_t(i)] > 1e-10f ? displayValues[size_t(i)] : 1e-10f;
        const float db = std::log(value) * 8.685889f;
        levels[size_t(i)] = std::clamp((db + offset) * scale, 0.0f, 1.0f);
    }
}

float YAnalyzerLayer::Lookup(double x, double pointsPerPixel) const
{
    const float* l = levels.data();
    if (pointsPerPixel <= 1.0)
    {
        // Stops at 1022 so that i + 1 exists. An x outside 0..1 extrapolates the last segment, so
        // callers must limit the result.
        const int32_t i = std::clamp(int32_t(std::floor(1023.0 * x)), 0, 1022);
        return float(l[i] + (l[i + 1] - l[i]) * (1023.0 * x - i));
    }
    const int32_t i = std::clamp(int32_t(std::floor(1023.0 * x)), 0, 1023);
    if (pointsPerPixel <= 3.0)
        return std::max(l[i], l[std::min(i + 1, 1023)]);
    // Takes the maximum around the column so that a narrow peak does not vanish between columns: 8
    // points per pixel give h = 4 and a window of nine points.
    const int32_t h = int32_t(std::floor(pointsPerPixel)) / 2;
    return *std::max_element(l + std::max(i - h, 0), l + std::min(i + h, 1023) + 1);
}

YColor YAnalyzerLayer::BlendMapColor(const YColor* colors, float level)
{
    // Levels 0, 0.2, 0.4, 0.6 and 0.8 meet the five colours exactly, and higher ones keep the
    // last. A level of 0.25 gives s = 1.25, k = 1 and w = 64, a quarter of the way from colour 1
    // to colour 2.
    const float s = std::clamp(5.0f * (std::isfinite(level) ? level : 0.0f), 0.0f, 4.0f);
    const int32_t k = std::min(int32_t(s), 3);
    const int32_t w = int32_t(std::lround((s - float(k)) * 255.0f));
    // The ends return the map's colour itself, because the weights sum to 255 but are divided by
    // 256, which would turn 255 into 254.
    if (w <= 0)
        return colors[k];
    if (w >= 255)
        return colors[k + 1];
    const YColor a = colors[k];
    const YColor b = colors[k + 1];
    auto mix = [w](uint32_t low, uint32_t high) { return uint32_t((high * uint32_t(w) + low * uint32_t(255 - w)) / 256); };
    return YColor(mix(a.GetAlpha(), b.GetAlpha()) << 24 | mix(a.GetRed(), b.GetRed()) << 16 |
                  mix(a.GetGreen(), b.GetGreen()) << 8 | mix(a.GetBlue(), b.GetBlue()));
}
