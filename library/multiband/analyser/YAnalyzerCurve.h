#pragma once

#include "core/YString.h"
#include "graphics/YGeometry.h"
#include "multiband/analyser/YAnalyzerLayer.h"

#include <array>
#include <cstdint>
#include <vector>

class YAnalyzerFeed;

// An analyser layer drawn as a curve: a filled area with an outline, or bars, with labels
// at its highest peaks and strips of colour that encode the level. Everything a paint
// needs is computed here (axis mapping, levels, peaks, bars, points, colours); the graph
// editor's paint passes it to the drawer.
class YAnalyzerCurve : public YAnalyzerLayer
{
public:
    static constexpr int32_t MaxPeakLabels = 4;

    // A labelled peak: its display point, refined frequency and level, and the pixel
    // position of the mark.
    struct Peak
    {
        int32_t Index = 0;
        float Level = 0.0f;
        double Frequency = 0.0;
        double X = 0.0;
        double Y = 0.0;
        uint8_t TextAlpha = 0;
        YString Label; // the frequency, a line feed, the note name
    };

    // One bar in pixels: from the left to the right edge, from the base to the top.
    struct Bar
    {
        double Left = 0.0;
        double Right = 0.0;
        double Base = 0.0;
        double Top = 0.0;
        float Level = 0.0f;
    };

    struct Point
    {
        double X = 0.0;
        double Y = 0.0;
    };

    YAnalyzerCurve() { foundPeaks.reserve(MaxPeakLabels); }

    // Draws the curve into the graph's plot: the bars, or the labels of its highest peaks
    // (inside a graph editor), the colour strips of its levels, the filled area and its
    // outline. A curve that is not shown draws nothing.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    // The axis mapping for the graph's area and zoom (the zoom only when the layer flags
    // follow it).
    void UpdateAxes(const YAnalyzerGraphView& view);
    double MapX(double value) const { return (value + xOffset) * xScale + xBase; }
    double MapY(double value) const { return (value + yOffset) * yScale + yBase; }

    // The first steps of a paint: normalises, converts to levels, chooses the value
    // lookup for the zoom and the band count.
    void PreparePaint(const YAnalyzerGraphView& view);
    // The level at horizontal position x with the lookup of the last PreparePaint.
    float LookupLevel(double x) const { return Lookup(x, pointsPerPixel); }
    int32_t GetPaintBandCount() const { return bandCount; }

    // The colour of the curve and its opacity (at least 1), from the drawer's standard
    // colour of ColorIndex.
    YColor GetCurveColor(YColor standardColor) const;
    // Up to four labelled peaks, highest first: only for a continuous curve with an
    // owner, with peak labels on, inside 20 Hz .. 20 kHz and inside the area. curveAlpha
    // is the alpha of GetCurveColor. The list is the curve's own, kept for the next call.
    const std::vector<Peak>& FindPeaks(const YAnalyzerGraphView& view, uint8_t curveAlpha);
    // The bars of a banded view, in pixels of the last UpdateAxes.
    std::vector<Bar> GetBars() const;
    // Bar k (1 .. band count) starting at the pixel left.
    Bar GetBar(int32_t k, double left) const;
    // One point per pixel column of the area: the looked-up level, clamped to 0..1.
    void GetCurvePoints(const YAnalyzerGraphView& view, std::vector<Point>& points) const;
    // The outline's opacity from the curve alpha.
    uint8_t GetLineAlpha(uint8_t curveAlpha) const;
    // The colour-value colour of a level: the map blend with its alpha times the curve
    // alpha (halved for the fill form).
    static YColor GetColorValueColor(const YColor* map, float level, uint8_t curveAlpha, bool fill);

    float LineAlpha = 1.0f;
    int32_t LineWidth = 2;
    float FillAlpha = 0.3f;
    uint8_t DrawingFlags = 0;
    double FillBase = 0.0;
    bool Rainbow = false;
    float RainbowAlpha = 1.0f;

private:
    // The horizontal position (0..1) of a pixel column.
    double ColumnValue(int32_t x) const { return (double(x) - xBase) * xInverseScale - xOffset; }
    void PaintPeakLabels(const YAnalyzerGraphView& view, YDrawer& drawer, YColor colour);
    void PaintColorValues(const YAnalyzerGraphView& view, YDrawer& drawer, uint8_t curveAlpha);
    void PaintBars(YDrawer& drawer, YColor colour);
    void PaintContinuous(const YRect& columns, YDrawer& drawer, YColor colour);

    // A point above 10 % of the top level and its four neighbours; at most one in three
    // points is one.
    struct PeakCandidate
    {
        int32_t Index = 0;
        float Level = 0.0f;
        bool Taken = false;
    };
    // The highest candidate not yet taken (the first of equal ones), or null.
    PeakCandidate* TakeHighestCandidate();

    YPointArray points; // one point per pixel column, kept between paints
    std::array<PeakCandidate, Points / 3 + 1> candidates;
    int32_t candidateCount = 0;
    std::vector<Peak> foundPeaks; // room for MaxPeakLabels from the start
    double xOffset = 0.0, xScale = 1.0, xInverseScale = 1.0, xBase = 0.0;
    double yOffset = 0.0, yScale = 1.0, yBase = 0.0;
    double pointsPerPixel = 1.0;
    int32_t bandCount = 0;
};

// A curve of one feed's curve slot: the owner's display spectrum of that slot.
class YAnalyzerFeedCurve : public YAnalyzerCurve
{
public:
    void GetSpectrum(float* out) override;

    YAnalyzerFeed* Feed = nullptr;
    int32_t Slot = 0;
};

// The stored comparison curve: its own 1024 values.
class YAnalyzerStoredCurve : public YAnalyzerCurve
{
public:
    void GetSpectrum(float* out) override;

    const float* Values = nullptr;
};
