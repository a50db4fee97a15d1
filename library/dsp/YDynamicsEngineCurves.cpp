#include "dsp/YDynamicsEngine.h"

#include "data/YEnvelope.h"
#include "dsp/YPointList.h"

#include <algorithm>
#include <cmath>

// Builds the transfer curve in decibels, as a list of breakpoints between the floor and
// the top, then converts it to linear points.

namespace
{
constexpr double FloorDb = -140.0;
constexpr double Unlimited = 96.0;
constexpr double InfiniteRatio = 1.7e308;
constexpr double Tolerance = 1e-10;
constexpr double DbPerNeper = 8.685889638065037;     // 20 / ln 10
constexpr double NeperPerDb = 0.11512925464970228;   // ln 10 / 20

double ToDb(double level)
{
    return DbPerNeper * std::log(level);
}

double ToLinear(double db)
{
    return db <= -139.9999999999 ? 0.0 : std::exp(db * NeperPerDb);
}

YCurveBreakpoint Breakpoint(double input, double below, double above, double smoothing, double range, double output)
{
    return YCurveBreakpoint{input, below, above, smoothing, range, output};
}

void Insert(YPointList& list, int32_t index, const YCurveBreakpoint& b)
{
    list.InsertAt(index, b);
}

// Removes the breakpoints from index first up to, not including, index end.
void RemoveRange(YPointList& list, int32_t first, int32_t end)
{
    for (int32_t i = end - 1; i >= first; --i)
        list.RemoveAt(i, false, false);
}

void AddToOutputs(YPointList& list, int32_t end, double shift)
{
    if (shift != 0.0)
        for (int32_t i = 0; i < end; ++i)
            list[i].Output += shift;
}

// The output of the segment a -> b at the input x, linear in dB.
double OutputAt(const YCurveBreakpoint& a, const YCurveBreakpoint& b, double x)
{
    const double span = b.Input - a.Input;
    return std::abs(span) < Tolerance ? b.Output : a.Output + (x - a.Input) * (b.Output - a.Output) / span;
}

// Walks the breakpoints in order, giving each its output from the slope before it and
// turning expansion factors into segments that end at the floor or at their range.
void Sweep(YPointList& list)
{
    for (int32_t m = 1; m < list.GetCount();)
    {
        YCurveBreakpoint& p = list[m - 1];
        YCurveBreakpoint& t = list[m];
        const double delta = (t.Input - p.Input) / p.Above;
        t.Output = p.Output + delta;
        if (t.Below > 0.0)
        {
            const double low = std::abs(t.Range - Unlimited) < Tolerance ? FloorDb : t.Input - t.Range;
            if (p.Input < low - Tolerance || std::abs(p.Above - 1.0) >= Tolerance)
            {
                const double mid = std::max(low, (p.Input + t.Input) / 2.0);
                const double y = t.Output + (mid - t.Input) * t.Below;
                if (y > FloorDb)
                {
                    t.Above = p.Above;
                    const double shift = std::min(0.0, y - p.Output - delta / 2.0);
                    Insert(list, m, Breakpoint(mid, t.Below, t.Below, t.Smoothing, Unlimited, y));
                    AddToOutputs(list, m, shift);
                    m += 2;
                }
                else
                {
                    const YCurveBreakpoint target = t;
                    const double x0 = target.Input + (FloorDb - target.Output) / target.Below;
                    RemoveRange(list, 1, m);
                    Insert(list, 1, Breakpoint(x0, target.Below, target.Above, target.Smoothing, Unlimited, FloorDb));
                    m = 3;
                }
            }
            else
            {
                const double y0 = t.Output - (t.Input - p.Input) * t.Below;
                if (y0 >= FloorDb)
                {
                    p.Above = t.Below;
                    AddToOutputs(list, m, y0 - p.Output);
                    m += 1;
                }
                else
                {
                    const YCurveBreakpoint target = t;
                    Insert(list, m,
                           Breakpoint(target.Input + (FloorDb - target.Output) / target.Below, target.Below,
                                      target.Below, target.Smoothing, target.Range, FloorDb));
                    RemoveRange(list, 1, m);
                    m = 3;
                }
            }
            continue;
        }
        if (t.Above > 0.0 && m + 1 < list.GetCount())
        {
            const double end = t.Input + t.Range;
            if (end < list[m + 1].Input - Tolerance)
            {
                const double previousAbove = p.Above;
                const YCurveBreakpoint target = t;
                Insert(list, m + 1, Breakpoint(end, -1.0, previousAbove, target.Smoothing, Unlimited, target.Output));
            }
        }
        m += 1;
    }
}

// Moves the curve's start up to where it crosses the floor.
void ClampToFloor(YPointList& list)
{
    int32_t k = 0;
    while (k < list.GetCount() && list[k].Output < FloorDb - Tolerance)
        ++k;
    if (k <= 0 || k >= list.GetCount())
        return;
    YCurveBreakpoint& a = list[k - 1];
    const YCurveBreakpoint& b = list[k];
    const double span = b.Output - a.Output;
    if (std::abs(span) >= Tolerance)
        a.Input += (FloorDb - a.Output) * (b.Input - a.Input) / span;
    for (int32_t i = 0; i < k; ++i)
        list[i].Output = FloorDb;
}

void AddGate(YPointList& list, const YCurveGate& gate)
{
    const double g = ToDb(gate.Level);
    const double f = ToDb(std::max(gate.FloorLevel, 1e-40));
    const int32_t count = list.GetCount();
    int32_t j = count - 1;
    if (count <= 2)
        j = 1;
    else
        for (int32_t i = 1; i <= count - 2; ++i)
            if (list[i].Input >= g - Tolerance)
            {
                j = i;
                break;
            }
    const double y = OutputAt(list[j - 1], list[j], g);
    RemoveRange(list, 1, j);
    Insert(list, 1, Breakpoint(g - gate.Range, -1.0, 1.0, gate.Smoothing, Unlimited, f));
    Insert(list, 2, Breakpoint(g, -1.0, 1.0, gate.Smoothing, Unlimited, y));
    list[0].Output = std::min(list[0].Output, f);
}

void AddPoint(YEnvelope& curve, double x, double y, double smoothing)
{
    YEnvelope::Point point(x, y, 0.0);
    point.SmoothingLeft = point.SmoothingRight = smoothing;
    curve.AddPoint(point);
}
}

double YDynamicsEngine::BuildShapeTables(const YCurveSection* sections, int32_t count, const YCurveGate* gate,
                                         YEnvelope& curve, double topDb, bool extrapolate)
{
    YEnvelope::Point origin(0.0, 0.0, 0.0);
    origin.Flags &= uint8_t(~(YEnvelope::FixedX | YEnvelope::FixedY));
    curve.AddPoint(origin);

    YPointList list;
    list.Add(Breakpoint(FloorDb, -1.0, 1.0, 0.0, Unlimited, FloorDb));
    double lowest = 1.7e308;
    for (int32_t i = 0; i < count; ++i)
    {
        const YCurveSection& s = sections[i];
        const double ratio = std::abs(s.Ratio - 20.0) < Tolerance ? InfiniteRatio : s.Ratio;
        list.Add(Breakpoint(ToDb(s.Level), s.RatioAbove ? -1.0 : ratio, s.RatioAbove ? ratio : 1.0, s.Smoothing,
                            s.Range, 0.0));
        lowest = std::min(lowest, s.Level);
    }
    list.Add(Breakpoint(topDb, -1.0, 1.0, 0.0, Unlimited, 0.0));
    list.Sort();
    Sweep(list);
    ClampToFloor(list);
    if (gate)
        AddGate(list, *gate);

    for (const YCurveBreakpoint& b : list)
        AddPoint(curve, ToLinear(b.Input), ToLinear(b.Output), b.Smoothing);
    const int32_t n = list.GetCount();
    if (extrapolate && n >= 2 && std::abs(list[n - 1].Input - list[n - 2].Input) >= Tolerance)
    {
        const double y64 = OutputAt(list[n - 2], list[n - 1], 64.0);
        AddPoint(curve, 1584.893192461113, std::exp(y64 * NeperPerDb), 0.0);
    }
    curve.SortPoints();
    curve.RemoveDuplicatePoints();
    if (curve.GetPointCount() > 0)
    {
        curve.GetPoint(0).Flags |= YEnvelope::FixedX;
        curve.GetPoint(curve.GetPointCount() - 1).Flags |= YEnvelope::FixedX;
    }
    return lowest;
}
