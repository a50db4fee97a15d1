#pragma once

#include "core/YCriticalSection.h"
#include "core/YPointerArray.h"
#include "core/YString.h"
#include "dsp/YLabelScale.h"

#include <cstdint>
#include <vector>

// One label of a graph axis: its text and its place on the full axis (0 its start, 1 its
// end), by which the labels of an axis are kept in order, and its detail level: 0 always
// eligible for a text, 1 to 3 only when zoomed in further. Layout writes the rest.
struct YScaleLabel
{
    double Position = 0.0;
    YString Text;
    int8_t Detail = 0;
    int32_t Font = -1;       // the drawer's standard font number to measure with; -1 the default
    double Pixel = 0.0;      // centre along the axis, from the last layout
    double ViewPosition = 0.0;
    int32_t Extent = 0;      // the text's size along the axis
    YRect Box{0, 0, -1, -1};
};

// A label that gets its text drawn: a copy of the scale's label with its box.
struct YPlacedLabel
{
    YString Text;
    int32_t Font = -1;
    double Pixel = 0.0;
    double Position = 0.0;
    double ViewPosition = 0.0;
    int32_t Extent = 0;
    YRect Box{0, 0, -1, -1};
};

// A place that gets a grid mark but no text.
struct YScaleTick
{
    double Pixel = 0.0; // absolute coordinate along the axis
    double Position = 0.0;
};

// The output of one layout of one axis: the labels with text in order along the axis, and
// the ticks in the order found.
struct YScaleLabelLayout
{
    std::vector<YPlacedLabel> Labels;
    std::vector<YScaleTick> Ticks;
};

struct YScaleLabelOptions
{
    int32_t MinGap = 4;       // free pixels between two label texts
    bool MeasureText = true; // false: every extent is 0
};

// The labels of a graph axis, filled by one of the range fillers (each replaces all
// labels) and laid out on every paint for the visible part of the axis. A lock guards the
// labels, so an owner may refill from another thread while the editor paints.
class YGraphScale : public YLabelScale
{
public:
    // Inserts the label into labels, kept in ascending order of position, and returns the
    // index used. Positions closer than 1e-10 count as equal: the new label goes before
    // the equal label it meets, or after the last label when that one is equal. Up to 7
    // labels are scanned from the front; longer arrays are bisected.
    static int32_t InsertLabel(YPointerArray<YScaleLabel>& labels, YScaleLabel* label);
    // Three finer steps s1 >= s2 >= s3 that divide the major step (1, 1, 1 below 10).
    static void GetSubSteps(int32_t step, int32_t& s1, int32_t& s2, int32_t& s3);

    YGraphScale() = default;
    // A linear scale: SetLinearRange with the same arguments.
    YGraphScale(double minimum, double maximum, int32_t step, const YString& unit);
    ~YGraphScale() override;
    YGraphScale(const YGraphScale&) = delete;
    YGraphScale& operator=(const YGraphScale&) = delete;

    // The integers from rint(min) to rint(max) every finest sub-step, with the unit after a
    // space; a range that crosses 0 starts on a multiple of the step so that 0 gets a label.
    // A range of no width or a step below 1 gives no labels.
    void SetLinearRange(double minimum, double maximum, int32_t step, const YString& unit);
    // "-100%" .. "100%", bare integers, and the cells first..end-1 closed by an empty
    // label at 1. A step below 1 gives no labels.
    void SetPercentRange(int32_t minimum, int32_t maximum, int32_t step);
    void SetIntegerRange(int32_t minimum, int32_t maximum, int32_t step);
    void SetStepRange(int32_t first, int32_t end, int32_t step);
    // Time labels in seconds: whole milliseconds every finest sub-step of the step, else
    // every step; labelEnd (when given) is the time at position 1. A range that is not
    // finite, a step that is not positive or a range of more labels than MaxTimeLabels
    // gives no labels.
    void SetTimeRange(double start, double end, double step, double labelEnd = NoLabelEnd);
    // The step (seconds) for SetTimeRange at which a span of time has at most count
    // steps: the least of 1, 2, 5, 10, 20, 50, 100, 200, 500 ms, 1, 2, 5, 10, 15, 30 s, 1,
    // 2, 5, 10, 15, 30 min, 1, 2, 5, 10, 20, 50, 100, 200, 500 h that is at least minimum
    // and gives no more steps (the largest when none does).
    static double FittingTimeStep(double span, double minimum, int32_t count);
    // Time labels of 0 .. duration (seconds) for an axis with room for count labels: on
    // whole milliseconds every FittingTimeStep (with finer ones as the view zooms in),
    // closed by a label of the duration at the end.
    void SetFittingTimeRange(double duration, double minimumStep, int32_t count);
    void ClearLabels();

    static constexpr double NoLabelEnd = 1.7e308;
    static constexpr int64_t MaxTimeLabels = 1 << 20;

    int32_t GetLabelCount();
    // A copy of the label (its layout fields as the last layout left them).
    YScaleLabel GetLabel(int32_t index);
    // Appends a label; fillers of derived scales use it under the scale's lock.
    void AddLabel(double position, const YString& text, int8_t detail);
    YCriticalSection& GetLock() { return lock; }

    bool PaintLabels(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                     const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font) override;

private:
    void AddIntegerLabels(int32_t first, int32_t last, int32_t step, double origin, double span, const YString& suffix);
    // The extents along the axis of the labels up to the detail level (in the font given,
    // unless -1), or 0 without measuring.
    void MeasureLabels(YDrawer& drawer, int32_t level, const YScaleLabelOptions& options, int32_t font,
                       bool horizontal);

    YCriticalSection lock;
    YPointerArray<YScaleLabel> labels;
};

// Value texts of graph axes: "50.0%" (FormatPercent), "+3.00 dB" and the plain number
// with two decimals ("0.25", the custom shape editor's).
YString PercentValueText(double value);
YString DecibelValueText(double value);
YString FormatValueTwoDecimals(double value);
