#pragma once

#include "editors/YStepValueDisplay.h"
#include "graphics/YAlphaMask.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

// The bar display of a generator's harmonics (magnitudes or phases, 0..1 as floats):
// one bar per harmonic, edited as the step bars are (without step types). The octaves
// of the fundamental (harmonics 1, 2, 4, 8 ...) stand over a highlighted column in a
// colour mixed toward the highlight colour and carry a label read upwards:
// "Fundamental", "+1 oct", "+2 oct" ... Labels are rendered once per harmonic.
class YHarmonicDisplay : public YStepValueDisplay
{
public:
    static constexpr int32_t HighlightColorIndex = 4;

    YHarmonicDisplay();

    // The owner's count and its array of capacity floats.
    void SetData(int32_t* count, float* values, int32_t capacity);

    // Whether harmonic index i (0-based) is an octave of the fundamental, and its label
    // (empty for others).
    static bool IsOctave(int32_t index);
    static YString LabelText(int32_t index);
    // The label masks rendered so far.
    int32_t GetCachedLabelCount() const { return int32_t(labels.size()); }

    double GetValue(int32_t index) const override { return harmonics[index]; }

protected:
    void StoreValue(int32_t index, double value) override { harmonics[index] = float(value); }
    void PaintBars(const YGraphView& view, YDrawer& drawer, const BarGeometry& geometry) override;

private:
    struct LabelMask
    {
        YString Text;
        std::unique_ptr<YAlphaMask> Mask;
    };
    YAlphaMask* GetLabelMask(YDrawer& drawer, int32_t index, const YString& text);

    float* harmonics = nullptr;
    std::unordered_map<int32_t, LabelMask> labels;
};
