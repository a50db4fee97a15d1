#pragma once

#include "dsp/YGraphLayer.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <vector>

class YAnalyzer;
class YSpectrumSmootherBank;

// What a layer reads of the graph that shows it: the inclusive pixel rectangle of the
// graph area, the horizontal and vertical zoom ranges (0..1 is the whole axis; x 0 is
// 20 Hz, x 1 is 20 kHz) and the graph control's style colour 1.
struct YAnalyzerGraphView
{
    YRect Area;
    double MinX = 0.0;
    double MaxX = 1.0;
    double MinY = 0.0;
    double MaxY = 1.0;
    YColor StyleColor;

    // The view of a graph editor's plot and zoom, with its style colour.
    static YAnalyzerGraphView From(const YGraphView& view, YColor styleColor);
    // Display points under one pixel column at the horizontal zoom.
    double GetPointsPerPixel() const;
    // The horizontal position (0..1) of a pixel column inside the area.
    double GetColumnValue(int32_t x) const;
};

// A layer of the analyser's graph: a processed display spectrum (1024 linear values) and
// its levels on the 0..1 scale from the dB floor to 0 dB. The post-processing (tilt, gain,
// smoothing, bars) reads settings of the owning analyser through pointers (null: absent),
// so curves and the sonogram share it. The base draws nothing: the curves and the sonogram
// paint themselves.
class YAnalyzerLayer : public YGraphLayer
{
public:
    static constexpr int32_t Points = 1024;
    // Layer flags: follow the graph's horizontal or vertical zoom.
    static constexpr uint8_t FollowHorizontalZoom = 0x20;
    static constexpr uint8_t FollowVerticalZoom = 0x40;

    YAnalyzerLayer();
    ~YAnalyzerLayer() override = default;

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

    // How the layer is coloured: the drawer's indexed standard colour, or the own colour
    // when its alpha is not 0; the alpha scale multiplies the opacity.
    int32_t ColorIndex = 1;
    YColor OwnColor = YColor::FromRGBA(255, 255, 255, 0);
    float AlphaScale = 1.0f;
    uint8_t LayerFlags = FollowHorizontalZoom | FollowVerticalZoom;
    // Peak labels: the switch behind the pointer (null: none).
    const bool* ShowPeaks = nullptr;
    bool ShowColorValues = true;
    bool ShowColorValuesFill = false;
    int32_t ColorValueRow = 0;

protected:
    std::vector<float> displayValues;
    std::vector<float> levels;
    std::vector<float> hold;
};
