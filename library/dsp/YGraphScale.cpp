#include "dsp/YGraphScale.h"

#include "core/YFormat.h"
#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace
{
constexpr double Epsilon = 1e-10;
constexpr int32_t LinearScanLimit = 7;
// Beyond this many labels a filler makes none: a range that large is a fault of its
// caller (a time axis of an unreadable file), not something to label.
constexpr int64_t MaxLabels = YGraphScale::MaxTimeLabels;
// Times whose milliseconds still fit a 32-bit label.
constexpr double MaxSeconds = 2.0e6;
// Pixels of labels far off the axis (a view zoomed to nearly nothing) are held here, so
// they stay integers.
constexpr double FarPixel = 1.0e9;

int32_t Divide(int32_t value)
{
    for (const int32_t divisor : {5, 6, 8, 4, 9, 3, 2})
        if (value % divisor == 0)
            return value / divisor;
    return value;
}

int8_t DetailOf(int64_t value, int32_t step, int32_t s1, int32_t s2)
{
    if (value % step == 0)
        return 0;
    if (value % s1 == 0)
        return 1;
    return value % s2 == 0 ? 2 : 3;
}

bool WholeMilliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    return std::fabs(ms - std::rint(ms)) < Epsilon;
}

// The span of a label's text along the axis.
struct Span
{
    double pixel;
    int32_t start, end;
};

// The part of the full axis a layout shows (all of it unless zoomed) and the finest detail
// level that gets texts there.
struct AxisView
{
    bool zoomed = false;
    double start = 0.0, span = 1.0;
    int32_t level = 0;
};

// None for a zoomed view of no finite width.
std::optional<AxisView> AxisViewOf(double viewStart, double viewEnd)
{
    AxisView view;
    view.zoomed = !(std::fabs(viewStart) < Epsilon && std::fabs(viewEnd - 1.0) < Epsilon);
    if (!view.zoomed)
        return view;
    view.start = viewStart;
    view.span = viewEnd - viewStart;
    if (!(view.span > 0.0) || !std::isfinite(view.start) || !std::isfinite(view.span))
        return std::nullopt;
    view.level = view.span > 0.5 ? 0 : view.span > 0.25 ? 1 : view.span > 0.1 ? 2 : 3;
    return view;
}

// Lays out the labels of one axis along its pixels from low to high: the texts in order
// along the axis, and ticks for the labels in view whose texts find no room.
class LabelPlacement
{
public:
    LabelPlacement(const AxisView& view, int32_t low, int32_t high, YScaleLabelLayout& layout)
        : view(view), low(low), high(high), layout(layout)
    {
    }

    // The first label's text starts at its pixel and the last one's ends there, so that
    // both stay on the axis; they get their texts whatever their detail.
    void PlaceFirst(YScaleLabel& label)
    {
        const int32_t m = Locate(label);
        PlaceEnd(label, Span{label.Pixel, m, m + label.Extent - 1});
    }
    void PlaceLast(YScaleLabel& label)
    {
        const int32_t m = Locate(label);
        PlaceEnd(label, Span{label.Pixel, m - label.Extent + 1, m});
    }
    // A label in view gets its text centred on its pixel where that keeps the gap to the
    // texts on both sides, else a tick.
    void PlaceCentred(YScaleLabel& label, int32_t minGap)
    {
        const int32_t m = Locate(label);
        const int32_t spanStart = m - label.Extent / 2;
        const Span s{label.Pixel, spanStart, spanStart + label.Extent - 1};
        if (!IsVisible(s))
            return;
        ++visible;
        if (FitsBetweenPlaced(s, minGap))
            Place(label, s);
        else
            AddTick(label);
    }
    // A label one level finer than the view's texts gets a tick only.
    void AddFinerTick(YScaleLabel& label)
    {
        Locate(label);
        AddTick(label);
    }
    // Writes the ticks' pixels and the texts' boxes into the layout in the axis rectangle's
    // coordinates (a vertical axis counts up from its bottom).
    void Finish(const YRect& axisRect, bool horizontal)
    {
        layout.Ticks.resize(ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const double along = std::clamp(ticks[i]->ViewPosition * (high - low), -FarPixel, FarPixel);
            layout.Ticks[i] = YScaleTick{horizontal ? along + low : axisRect.bottom - along, ticks[i]->Position};
        }
        for (size_t i = 0; i < placed.size(); ++i)
        {
            YPlacedLabel& copy = layout.Labels[i];
            const Span& s = placed[i];
            if (horizontal)
                copy.Box = YRect{s.start, axisRect.top, s.end, axisRect.bottom};
            else
            {
                copy.Pixel = axisRect.bottom - copy.Pixel;
                copy.Box = YRect{axisRect.left, axisRect.bottom - s.end, axisRect.right, axisRect.bottom - s.start};
            }
        }
    }
    // The labels whose texts lie (partly) on the axis, placed or not.
    int32_t VisibleCount() const { return visible; }

private:
    // The label's place in the view and its pixel; returns the pixel truncated.
    int32_t Locate(YScaleLabel& label) const
    {
        label.ViewPosition = (label.Position - view.start) / view.span;
        label.Pixel = std::clamp(label.ViewPosition * (high - low) + low, -FarPixel, FarPixel);
        return int32_t(label.Pixel);
    }
    bool IsVisible(const Span& s) const { return s.end >= low && s.start <= high; }
    void PlaceEnd(const YScaleLabel& label, const Span& s)
    {
        Place(label, s);
        visible += IsVisible(s);
    }
    // The placed texts whose pixels lie below the pixel (they are kept in order).
    size_t CountPlacedBelow(double pixel) const
    {
        size_t at = 0;
        while (at < placed.size() && placed[at].pixel < pixel - Epsilon)
            ++at;
        return at;
    }
    // Whether the text keeps the gap to the placed texts before and after its pixel.
    bool FitsBetweenPlaced(const Span& s, int32_t minGap) const
    {
        const int32_t below = int32_t(CountPlacedBelow(s.pixel));
        const int32_t a = std::clamp(below - 1, 0, int32_t(placed.size()) - 2);
        return s.start >= placed[size_t(a)].end + minGap && s.end <= placed[size_t(a) + 1].start - minGap;
    }
    void Place(const YScaleLabel& label, const Span& s)
    {
        const size_t at = CountPlacedBelow(s.pixel);
        placed.insert(placed.begin() + std::ptrdiff_t(at), s);
        layout.Labels.insert(layout.Labels.begin() + std::ptrdiff_t(at),
                             YPlacedLabel{label.Text, label.Font, label.Pixel, label.Position, label.ViewPosition,
                                          label.Extent, YRect{}});
    }
    // Ticks of a zoomed view stay on its part of the axis.
    void AddTick(const YScaleLabel& label)
    {
        if (!view.zoomed || (label.ViewPosition >= 0.0 && label.ViewPosition < 1.0))
            ticks.push_back(&label);
    }

    const AxisView view;
    const int32_t low, high;
    YScaleLabelLayout& layout;
    std::vector<Span> placed;
    std::vector<const YScaleLabel*> ticks;
    int32_t visible = 0;
};
} // namespace

int32_t YGraphScale::InsertLabel(YPointerArray<YScaleLabel>& labels, YScaleLabel* label)
{
    const double x = label->Position;
    const int32_t count = labels.GetCount();
    if (count <= LinearScanLimit)
    {
        int32_t index = 0;
        while (index < count && labels[index]->Position < x - Epsilon)
            ++index;
        return labels.InsertAt(index, label);
    }
    if (labels[count - 1]->Position <= x + Epsilon)
        return labels.InsertAt(count, label);
    if (labels[0]->Position >= x - Epsilon)
        return labels.InsertAt(0, label);
    // Here the first label lies below x and the last above it.
    int32_t lower = 0, upper = count - 1;
    while (upper - lower > 1)
    {
        const int32_t middle = lower + (upper - lower) / 2;
        const double value = labels[middle]->Position;
        if (value > x - Epsilon && value < x + Epsilon)
            return labels.InsertAt(middle, label);
        if (value > x)
            upper = middle;
        else
            lower = middle;
    }
    return labels.InsertAt(upper, label);
}

void YGraphScale::GetSubSteps(int32_t step, int32_t& s1, int32_t& s2, int32_t& s3)
{
    s1 = s2 = s3 = 1;
    switch (step)
    {
    case 10: case 12: s1 = 2; return;
    case 20: case 25: s1 = 5; return;
    case 50: s1 = 10; s2 = 2; return;
    case 60: case 100: s1 = 20; s2 = 5; return;
    case 180: s1 = 60; s2 = 10; s3 = 2; return;
    default: break;
    }
    if (step < 10)
        return;
    s1 = Divide(step);
    s2 = Divide(s1);
    s3 = Divide(s2);
}

YGraphScale::YGraphScale(double minimum, double maximum, int32_t step, const YString& unit)
{
    SetLinearRange(minimum, maximum, step, unit);
}

YGraphScale::~YGraphScale()
{
    labels.Truncate(0, false);
}

void YGraphScale::ClearLabels()
{
    YScopedLock hold(lock);
    labels.Truncate(0, false);
}

int32_t YGraphScale::GetLabelCount()
{
    YScopedLock hold(lock);
    return labels.GetCount();
}

YScaleLabel YGraphScale::GetLabel(int32_t index)
{
    YScopedLock hold(lock);
    return *labels[index];
}

void YGraphScale::AddLabel(double position, const YString& text, int8_t detail)
{
    YScopedLock hold(lock);
    labels.Add(new YScaleLabel{position, text, detail});
}

void YGraphScale::AddIntegerLabels(int32_t first, int32_t last, int32_t step, double origin, double span,
                                   const YString& suffix)
{
    int32_t s1 = 1, s2 = 1, s3 = 1;
    GetSubSteps(step, s1, s2, s3);
    if ((int64_t(last) - first) / s3 >= MaxLabels)
        return;
    for (int64_t v = first; v <= last; v += s3)
        AddLabel((double(v) - origin) / span, YString::FromInt(v) + suffix, DetailOf(v, step, s1, s2));
}

void YGraphScale::SetLinearRange(double minimum, double maximum, int32_t step, const YString& unit)
{
    YScopedLock hold(lock);
    ClearLabels();
    if (!(minimum < maximum - Epsilon) || step < 1 || !(std::fabs(minimum) < 1e9 && std::fabs(maximum) < 1e9))
        return;
    const YString suffix = unit.IsEmpty() ? YString() : YString(" ") + unit;
    int32_t first = int32_t(std::rint(minimum));
    const int32_t last = int32_t(std::rint(maximum));
    if (first < 0 && last >= 0)
        first -= first % step;
    AddIntegerLabels(first, last, step, minimum, maximum - minimum, suffix);
}

void YGraphScale::SetPercentRange(int32_t minimum, int32_t maximum, int32_t step)
{
    YScopedLock hold(lock);
    ClearLabels();
    if (step >= 1 && minimum < maximum)
        AddIntegerLabels(minimum, maximum, step, minimum, double(maximum) - minimum, YString("%"));
}

void YGraphScale::SetIntegerRange(int32_t minimum, int32_t maximum, int32_t step)
{
    YScopedLock hold(lock);
    ClearLabels();
    if (step >= 1 && minimum < maximum)
        AddIntegerLabels(minimum, maximum, step, minimum, double(maximum) - minimum, YString());
}

void YGraphScale::SetStepRange(int32_t first, int32_t end, int32_t step)
{
    YScopedLock hold(lock);
    ClearLabels();
    if (step < 1)
        return;
    if (first < end)
        AddIntegerLabels(first, end - 1, step, first, double(end) - first, YString());
    AddLabel(1.0, YString(), 0);
}

void YGraphScale::SetTimeRange(double start, double end, double step, double labelEnd)
{
    YScopedLock hold(lock);
    ClearLabels();
    if (!(start < end) || !(step > 0.0) || !(std::fabs(start) < MaxSeconds && std::fabs(end) < MaxSeconds))
        return;
    const bool preferMs = std::rint(end * 1000.0) < 10001.0;
    if (WholeMilliseconds(end) && WholeMilliseconds(start) && WholeMilliseconds(step) && std::rint(step * 1000.0) >= 1.0)
    {
        const int64_t a = int64_t(std::rint(start * 1000.0));
        const int32_t s = int32_t(std::min(std::rint(step * 1000.0), 2.0e9));
        int32_t s1 = 1, s2 = 1, s3 = 1;
        GetSubSteps(s, s1, s2, s3);
        const double e = (labelEnd == NoLabelEnd ? end : labelEnd) * 1000.0;
        if (!(e > double(a)) || !(e < MaxSeconds * 1000.0))
            return;
        const int64_t last = int64_t(std::rint(e));
        if ((last - a) / s3 >= MaxLabels)
            return;
        for (int64_t v = a; v <= last; v += s3)
            AddLabel((double(v) - double(a)) / (e - double(a)), FormatTimeLabel(int32_t(v), preferMs),
                     DetailOf(v, s, s1, s2));
        return;
    }
    if ((end - start) / step >= double(MaxLabels))
        return;
    for (double t = start; t <= end; t += step)
        AddLabel((t - start) / (end - start), FormatTimeLabel(int32_t(std::rint(t * 1000.0)), true), 0);
}

double YGraphScale::FittingTimeStep(double span, double minimum, int32_t count)
{
    constexpr int32_t Second = 1000, Minute = 60 * Second, Hour = 60 * Minute;
    static constexpr int32_t StepsMs[] = {
        1,          2,          5,          10,          20,          50,          100,         200,
        500,        Second,     2 * Second, 5 * Second,  10 * Second, 15 * Second, 30 * Second, Minute,
        2 * Minute, 5 * Minute, 10 * Minute, 15 * Minute, 30 * Minute, Hour,       2 * Hour,    5 * Hour,
        10 * Hour,  20 * Hour,  50 * Hour,  100 * Hour,  200 * Hour,  500 * Hour};
    const double most = std::max(count, 1);
    for (const int32_t ms : StepsMs)
    {
        const double step = ms / 1000.0;
        if (step >= minimum - Epsilon && span / step <= most)
            return step;
    }
    return StepsMs[std::size(StepsMs) - 1] / 1000.0;
}

void YGraphScale::SetFittingTimeRange(double duration, double minimumStep, int32_t count)
{
    YScopedLock hold(lock);
    const double step = FittingTimeStep(duration, minimumStep, count);
    const double wholeEnd = std::floor(duration * 1000.0) / 1000.0;
    if (!(wholeEnd > 0.0))
        return SetTimeRange(0.0, duration, step);
    SetTimeRange(0.0, wholeEnd, step, duration);
    // The labels end on the last finest step, which may lie short of the end.
    const int32_t labelCount = labels.GetCount();
    if (labelCount > 0 && labels[labelCount - 1]->Position < 1.0 - Epsilon)
        AddLabel(1.0, FormatTimeLabel(int32_t(std::rint(duration * 1000.0)), std::rint(wholeEnd * 1000.0) < 10001.0),
                 0);
}

bool YGraphScale::PaintLabels(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                              const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font)
{
    YScopedLock hold(lock);
    const int32_t count = labels.GetCount();
    if (count == 0)
        return false;
    const std::optional<AxisView> view = AxisViewOf(viewStart, viewEnd);
    if (!view)
        return false;
    const bool horizontal = orientation == 1;
    MeasureLabels(drawer, view->level, options, font, horizontal);
    LabelPlacement placement(*view, horizontal ? axisRect.left : 0,
                             horizontal ? axisRect.right : axisRect.bottom - axisRect.top, layout);
    placement.PlaceFirst(*labels[0]);
    if (count >= 2)
        placement.PlaceLast(*labels[count - 1]);
    // The coarser levels claim their room first.
    for (int32_t detail = 0; detail <= view->level; ++detail)
        for (int32_t i = 1; i < count - 1; ++i)
            if (labels[i]->Detail == detail)
                placement.PlaceCentred(*labels[i], options.MinGap);
    for (int32_t i = 1; i < count - 1; ++i)
        if (labels[i]->Detail == view->level + 1)
            placement.AddFinerTick(*labels[i]);
    placement.Finish(axisRect, horizontal);
    return viewEnd - viewStart >= 0.2 || placement.VisibleCount() >= 4;
}

void YGraphScale::MeasureLabels(YDrawer& drawer, int32_t level, const YScaleLabelOptions& options, int32_t font,
                                bool horizontal)
{
    for (int32_t i = 0; i < labels.GetCount(); ++i)
    {
        YScaleLabel& label = *labels[i];
        if (label.Detail > level)
            continue;
        if (!options.MeasureText)
        {
            label.Extent = 0;
            continue;
        }
        if (font != -1)
            label.Font = font;
        YFont* measuring = drawer.GetStdFont(std::max(label.Font, 0));
        int32_t width = 0, height = 0;
        if (measuring)
            measuring->MeasureText(label.Text, width, height);
        label.Extent = horizontal ? width : height;
    }
}

YString PercentValueText(double value)
{
    return FormatPercent(value);
}

YString DecibelValueText(double value)
{
    return YFormat("{+0.2} dB").ArgDouble(value).GetText();
}

YString FormatValueTwoDecimals(double value) { return YString::FromDouble(value, 2); }
