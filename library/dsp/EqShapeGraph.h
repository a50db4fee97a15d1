#pragma once

#include "dsp/YGraphLayer.h"
#include "graphics/YGeometry.h"

#include <cstdint>
#include <vector>

class YBandEqualizer;
class YEqualizerBand;

// The layer that knows an equaliser's magnitude response: at each paint it copies the
// sections it shows (all bands' sections shown in graph GraphIndex, or Band's alone)
// and the cut cascades under the equaliser's lock, so that the audio thread keeps its
// live filters while the curve is evaluated from the copy without the lock.
class EqShapeGraph : public YGraphLayer
{
public:
    static constexpr int32_t CutRecordCount = 10;

    // One copied section: the coefficients of H(z) = (B0 + B1 z^-1 + B2 z^-2) /
    // (1 - F1 z^-1 - F2 z^-2), where it is shown and its band.
    struct Section
    {
        double B0 = 1.0, B1 = 0.0, B2 = 0.0, F1 = 0.0, F2 = 0.0;
        bool ShownInGraph[2] = {false, false};
        const YEqualizerBand* Band = nullptr;
    };

    // Copies the sections as the equaliser's last update designed them (the audio thread
    // rebuilds them when they are dirty: it processes them without the lock, so the GUI
    // must not rewrite them); a rate below 1 Hz keeps the previous copy. The lock is held
    // only while copying; the copy grows outside it, so nothing is allocated under it.
    void Refresh();
    // The gain in dB of the copy at 10^logFrequency Hz: -200 at or above the Nyquist
    // frequency, 0 for a single band without sections. Throws YException "Complex
    // division by zero." on a section whose denominator vanishes there.
    double GetResponseDb(double logFrequency) const;
    // Refreshes only; the curve class draws.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    int32_t GetSectionCount() const { return sectionCount; }
    double GetSampleRate() const { return sampleRate; }

    YBandEqualizer* Equalizer = nullptr;
    YEqualizerBand* Band = nullptr;
    int32_t GraphIndex = 0;

private:
    // Copies under the lock while the copy has room; answers the count needed otherwise.
    int32_t CopySections();
    static void AccumulateCascade(const Section* records, int32_t count, const struct YComplex& z1,
                                  const struct YComplex& z2, double& numerator, double& denominator);

    std::vector<Section> sections;
    int32_t sectionCount = 0;
    double sampleRate = 0.0;
    double logNyquist = 0.0;
    int32_t combineMode = 0;
    bool parallel = false;
    bool lowCutActive = false, highCutActive = false;
    Section lowCut[CutRecordCount], highCut[CutRecordCount];
    int32_t lowCutCount = CutRecordCount, highCutCount = CutRecordCount;
};

// The response drawn as a filled curve between it and 0 dB over log10 20 .. log10 20000
// Hz and -24 .. +24 dB, one point per visible pixel column.
class EqShapeCurveGraph : public EqShapeGraph
{
public:
    static constexpr double MinDb = -24.0;
    static constexpr double MaxDb = 24.0;

    EqShapeCurveGraph();

    void OnViewChanged(YGraphLayerOwner& editor) override;
    // Maps the view, refreshes and draws the clipped part of the plot.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    // The points of the last paint (x pixel, y pixel).
    const YPointArray& GetCurve() const { return curve; }

    float LineAlpha = 1.0f;
    int32_t LineWidth = 2;
    float FillAlpha = 0.3f;

private:
    YPointArray curve;
};
