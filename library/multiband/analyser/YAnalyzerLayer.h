#pragma once

#include "editors/YGraphLayer.h"
#include "graphics/YColor.h"

#include <cstdint>
#include <vector>

class YAnalyzer;
class YAnalyzerFeed;
class YSpectrumSmootherBank;

// A layer of the analyser's graph: a processed display spectrum (1024 linear values) and
// its levels on the 0..1 scale from the dB floor to 0 dB. The post-processing (tilt, gain,
// smoothing, bars) reads settings of the owning analyser through pointers (null: absent),
// so curves and the sonogram share it. Drawing is the graph editor's.
class YAnalyzerLayer : public YGraphLayer
{
public:
    static constexpr int32_t Points = 1024;

    YAnalyzerLayer();

    // Refreshes the display values and returns their maximum.
    virtual float Update();
    // The unprocessed display spectrum of the layer.
    virtual void GetSpectrum(float* out) = 0;
    // Tilt, gain, smoothing and bars, in place on 1024 values.
    void PostProcess(float* values) const;
    // Scales the display values by the peak level (see the settings pointers).
    void Normalize();
    // levels := the display values in dB from the floor (0) to 0 dB (1), clamped.
    void ComputeLevels();
    // The level at horizontal position x (0..1), for a view showing pointsPerPixel points
    // per pixel: interpolated, the larger neighbour, or the maximum under the pixel.
    float Lookup(double x, double pointsPerPixel) const;
    // The bar count of the view type (0: a continuous curve).
    int32_t GetBandCount() const;

    // The colour of a level in a five-colour map: a blend of the two nearest colours,
    // exactly the lower one at weight 0 and the upper one at weight 255.
    static YColor BlendMapColor(const YColor* colors, float level);

    const float* GetDisplayValues() const { return displayValues.data(); }
    float* GetDisplayValues() { return displayValues.data(); }
    const float* GetLevels() const { return levels.data(); }

    // Settings of the owner (null: absent).
    YAnalyzer* Owner = nullptr;
    const double* Slope = nullptr;
    const double* Gain = nullptr;
    const double* Deharmonize = nullptr;
    YSpectrumSmootherBank* Smoother = nullptr;
    const int32_t* ExplicitBandCount = nullptr;
    const int32_t* ViewType = nullptr;
    const bool* MaximizedSmoothing = nullptr;
    const bool* NormalizeSwitch = nullptr;
    const bool* NormalizeAbove0 = nullptr;
    const float* PeakLevel = nullptr;
    const bool* UsePeakMax = nullptr;
    const double* Decay = nullptr;
    bool Visible = false;

protected:
    std::vector<float> displayValues;
    std::vector<float> levels;
    std::vector<float> hold;
};

// A curve of one feed's curve slot.
class YAnalyzerFeedCurve : public YAnalyzerLayer
{
public:
    void GetSpectrum(float* out) override;

    YAnalyzerFeed* Feed = nullptr;
    int32_t Slot = 0;
};

// The stored comparison curve: its own 1024 values.
class YAnalyzerStoredCurve : public YAnalyzerLayer
{
public:
    void GetSpectrum(float* out) override;

    const float* Values = nullptr;
};
