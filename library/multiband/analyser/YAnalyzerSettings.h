#pragma once

#include "editors/YGraphRange.h"
#include "graphics/YColor.h"
#include "multiband/analyser/YAnalyzerCurveStyle.h"

#include <cstdint>

// The stored settings of a spectrum analyser with the values a new analyser has (the
// values a load gives to missing keys differ in places; see YAnalyzer::Store).
struct YAnalyzerSettings
{
    static constexpr int32_t PlotCount = 4;
    static constexpr int32_t ColorCount = 5;
    static constexpr int32_t MinFFTSizePow = 8;
    static constexpr int32_t MaxFFTSizePow = 16;
    static constexpr int32_t MaxOverlapPow = 6;
    static constexpr int32_t MaxSource = 5;
    static constexpr double MaxAverageLength = 30.0;

    // The sonogram colour map, quietest to loudest.
    static constexpr YColor DefaultColors[ColorCount] = {
        YColor(0x00000000u), YColor::FromRGBA(20, 60, 120), YColor::FromRGBA(190, 110, 0),
        YColor::FromRGBA(255, 190, 0), YColor::FromRGBA(255, 255, 255)};

    YAnalyzerSettings();

    // Brings every value into the range the analyser works with: shift counts, Source,
    // averaging time, fractions and levels; values that are not finite take their defaults.
    void Clamp();

    bool Enabled = true;
    bool SecondEnabled = true; // the owner's switch beside Enabled
    int32_t Source = 1;
    bool SuperResolution = false;
    int32_t ViewType = 0;
    int32_t ResolutiondB = -60;
    int32_t FFTSizePow = 12;
    int32_t OverlapPow = 2;
    int32_t WindowType = 2; // "Hann"
    double Slope = 3.0;
    double Gain = 0.0;
    double Deharmonize = 0.0;
    double Decay = 0.0;
    double AverageLength = 0.3;
    double Smoothness = 0.05;
    double MinSmoothness = 1.0;
    double TimeResolution = 0.0;
    int32_t AnalyzerChannelMode = 2; // "Mix"
    bool Freeze = false;
    bool Normalize = true;
    bool NormalizeAbove0 = true;
    bool MaximizedSmoothing = false;
    bool LogAveraging = true;
    bool EnableWhenHidden = false;
    bool UsePeakMax = true;
    bool SonogramEnabled = false;
    float SonogramAlpha = 1.0f;
    bool RainbowEnabled = true;
    float RainbowAlpha = 0.6f;
    float Alpha = 0.75f;
    float DefaultAlpha = 0.75f;
    double PeakDetection = 0.0;
    double PeakDetectionThreshold = -40.0;
    double Depth = 1.0;
    bool PlotEnabled[PlotCount] = {true, false, false, false};
    bool ComparisonEnable = false;
    YColor AxisColor;
    YColor GridColor;
    YAnalyzerCurveStyle Styles[PlotCount + 1]; // the plots, then the comparison curve
    YColor Colors[ColorCount];
    // The zoom range of the display ("Zoom").
    YGraphRange Zoom;
};
