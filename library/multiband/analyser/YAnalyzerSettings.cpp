/*
 * Builds the state of a new analyser and bounds settings that came from stored data. The
 * constructor fills the arrays the header leaves without values, the curve styles and the colour
 * map. Clamp works in place and is called by YAnalyzer::Store once a load has read its keys.
 */
#include "multiband/analyser/YAnalyzerSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// Tests finiteness first because std::clamp hands a NaN back unchanged. Infinity takes the
// fallback too, not the nearer limit: a Slope of 250 becomes 100, an infinite one 3.
template <typename T>
void ClampFinite(T& value, T low, T high, T fallback)
{
    value = std::isfinite(double(value)) ? std::clamp(value, low, high) : fallback;
}
} // namespace

YAnalyzerSettings::YAnalyzerSettings()
    : Styles{{1.0f, 1, true, true, YColor::FromRGBA(0, 15, 37), YColor::FromRGBA(0, 52, 127)},
             {1.0f, 1, false, false, YColor::FromRGBA(5, 29, 0), YColor::FromRGBA(27, 127, 0)},
             {1.0f, 1, false, false, YColor::FromRGBA(40, 0, 0), YColor::FromRGBA(191, 0, 0)},
             {1.0f, 1, false, false, YColor::FromRGBA(40, 20, 0), YColor::FromRGBA(191, 80, 0)},
             {0.3f, 2, false, false, YColor::FromRGBA(191, 0, 0), YColor::FromRGBA(191, 0, 0)}}
{
    // StoreSonogram compares with the same constants, so an untouched map is not written.
    std::copy(std::begin(DefaultColors), std::end(DefaultColors), Colors);
}

void YAnalyzerSettings::Clamp()
{
    Source = std::clamp(Source, 0, MaxSource);
    // The value is an exponent: 8 to 16 stand for sizes 256 to 65536.
    FFTSizePow = std::clamp(FFTSizePow, MinFFTSizePow, MaxFFTSizePow);
    OverlapPow = std::clamp(OverlapPow, 0, MaxOverlapPow);
    WindowType = std::clamp(WindowType, 0, 8);
    AnalyzerChannelMode = std::clamp(AnalyzerChannelMode, 0, 3);
    ViewType = std::clamp(ViewType, 0, 2);
    // The floor of the dB scale lies below 0 dB, or levels divide by zero.
    ResolutiondB = std::clamp(ResolutiondB, -400, -1);
    ClampFinite(AverageLength, 0.0, MaxAverageLength, 0.3);
    ClampFinite(TimeResolution, 0.0, 1.0, 0.0);
    ClampFinite(PeakDetection, 0.0, 1.0, 0.0);
    ClampFinite(PeakDetectionThreshold, -400.0, 0.0, -40.0);
    ClampFinite(Deharmonize, 0.0, 1.0, 0.0);
    ClampFinite(Decay, 0.0, 1.0, 0.0);
    // The fallback is the 0.05 of a new analyser, not the 0.01 a load gives to a missing key.
    ClampFinite(Smoothness, 0.0, 1.0, 0.05);
    ClampFinite(MinSmoothness, 0.0, 1.0, 1.0);
    ClampFinite(Slope, -100.0, 100.0, 3.0);
    ClampFinite(Gain, -200.0, 200.0, 0.0);
    ClampFinite(Depth, -100.0, 100.0, 1.0);
    ClampFinite(Alpha, 0.0f, 1.0f, DefaultAlpha);
    ClampFinite(RainbowAlpha, 0.0f, 1.0f, 0.6f);
    ClampFinite(SonogramAlpha, 0.0f, 1.0f, 1.0f);
    for (YAnalyzerCurveStyle& style : Styles)
    {
        ClampFinite(style.Fill, 0.0f, 1.0f, 1.0f);
        ClampFinite(style.Line, 0.0f, 1.0f, 1.0f);
        style.LineWidth = std::clamp(style.LineWidth, 0, 64);
    }
    ClampFinite(Zoom.MinX, 0.0, 1.0, 0.0);
    ClampFinite(Zoom.MaxX, 0.0, 1.0, 1.0);
    ClampFinite(Zoom.MinY, 0.0, 1.0, 0.0);
    ClampFinite(Zoom.MaxY, 0.0, 1.0, 1.0);
}
