/*
 * Edits a curve held as an array of points that the envelope owns, plus a fixed-size copy of its
 * first points, the parameter view. Deleted points go to a second array, from which inserts take
 * objects before allocating new ones. The low-level edits (insert, remove, sort, normalise) touch
 * the points alone, so a caller finishes them with UpdatePoints, which holds the points to the
 * ranges, refreshes the view and advances the change counter. The resets, scales and offsets
 * refresh and advance by themselves. Values between points come from a compiled form built from
 * the points.
 */
#include "data/YEnvelope.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSharedRandom.h"
#include "data/YEnvelopeSegments.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
constexpr double Tolerance = 1e-10;

// Percent of a curvature, rounded to the nearest integer with ties to even.
int64_t Percent(double value)
{
    // A curvature of 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38, under the
    // default rounding mode.
    return static_cast<int64_t>(std::nearbyint(value * 100.0));
}

// Both tables are indexed by Type - 8, so their order must follow point types 8 to 12.
const char* const SingularRepetitionTexts[] = {"1 stair", "1 pulse", "1 tooth", "1 triangle", "1 wave"};
const char* const PluralRepetitionSuffixes[] = {" stairs", " pulses", " teeth", " triangles", " waves"};
}

YEnvelope::Point::Point(double x, double y, double curvature) : X(x), Y(y), Curvature(curvature)
{
}

void YEnvelope::Point::Reset()
{
    // Locked is not in the kept mask, so a reset unlocks the point: flags 0x51 (fixed x, marked,
    // locked) become 0x11 | 0x8C = 0x9D.
    Flags = static_cast<uint8_t>((Flags & (FixedX | FixedY | Marked | 0x20)) | DefaultPointFlags);
    CurvatureX = 0.0;
    Curvature = 0.0;
    SmoothingLeft = 0.0;
    SmoothingRight = 0.0;
    Type = 1;
    SmoothingType = 0;
}

void YEnvelope::Point::CopyFlags(const Point& other)
{
    // The default flags double as the mask, since they are exactly the three bits to copy.
    // Curvatures and smoothing amounts stay the point's own.
    constexpr uint8_t copied = DefaultPointFlags;
    Type = other.Type;
    SmoothingType = other.SmoothingType;
    Flags = static_cast<uint8_t>((Flags & ~copied) | (other.Flags & copied));
}

double YEnvelope::RepetitionCount(double curvature, bool integral)
{
    // Squaring drops the sign, so -0.5 and 0.5 both give 16 repetitions, and 1 gives 64. The lower
    // limits keep the count above zero: a curvature of 0 gives 1 when integral, otherwise 0.5.
    const double t = curvature * curvature * 64.0;
    return integral ? std::max(std::floor(t + 0.5), 1.0) : std::max(t, 0.5);
}

YString YEnvelope::Point::GetCurvatureText() const
{
    switch (Type)
    {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
        return YString::FromInt(Percent(Curvature)) + YString("%");
    case 3:
        return YFormat(YString("{0}% x {1}%")).ArgInt(Percent(CurvatureX)).ArgInt(Percent(Curvature)).GetText();
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    {
        // A fractional count can round to 0 (0.5 does, by ties to even), so everything below 2
        // takes the singular text.
        const double n = std::nearbyint(RepetitionCount(Curvature, (Flags & IntegralCurvature) != 0));
        if (n < 2.0)
            return YString(SingularRepetitionTexts[Type - 8]);
        return YString::FromInt(static_cast<int64_t>(n)) + YString(PluralRepetitionSuffixes[Type - 8]);
    }
    default:
        return YString();
    }
}

int32_t YEnvelope::FreshChangeCounter()
{
    // The draw whose bits would read as -1 is replaced by 0. AdvanceChangeCounter never produces
    // -1 either.
    const uint32_t draw = YSharedRandom::Draw();
    return draw == 0xFFFFFFFFu ? 0 : static_cast<int32_t>(draw);
}

YEnvelope::YEnvelope() : m_ChangeCounter(FreshChangeCounter())
{
    for (Point& point : m_ParameterView)
        point = Point(0.0, 0.0, 0.0);
}

YEnvelope::~YEnvelope()
{
    // An object sits in one of the two arrays at a time, so deleting from both frees each once.
    for (Point* point : m_Points)
        delete point;
    for (Point* point : m_KeptPoints)
        delete point;
}

void YEnvelope::AdvanceChangeCounter()
{
    // Negative counters below -1 restart at 0. The unsigned addition makes the step past the
    // largest value wrap to the smallest without signed overflow, and the next advance then
    // returns to 0.
    const int32_t counter = GetChangeCounter();
    SetChangeCounter(counter < -1 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u));
}

void YEnvelope::DeletePoints()
{
    for (Point* point : m_Points)
        KeepOrDelete(point);
    // Small pointer storage is kept for the next rebuild; larger storage is given back.
    if (m_Points.GetCapacity() <= KeptPointLimit)
        m_Points.Clear();
    else
        m_Points.Free();
}

void YEnvelope::KeepOrDelete(Point* point)
{
    if (m_KeptPoints.GetCount() < KeptPointLimit)
        m_KeptPoints.Add(point);
    else
        delete point;
}

YEnvelope::Point& YEnvelope::AddPoint(const Point& point)
{
    return InsertPoint(m_Points.GetCount(), point);
}

YEnvelope::Point& YEnvelope::InsertPoint(int32_t index, const Point& point)
{
    Point* owned = nullptr;
    if (m_KeptPoints.IsEmpty())
        owned = new Point(point);
    else
    {
        // The assignment overwrites every field, so nothing of the recycled object's former point
        // remains.
        owned = m_KeptPoints[m_KeptPoints.GetCount() - 1];
        m_KeptPoints.RemoveAt(m_KeptPoints.GetCount() - 1, true, false);
        *owned = point;
    }
    try
    {
        // InsertAt may clamp the index, so the result is looked up by the index it returns.
        return *m_Points[m_Points.InsertAt(index, owned)];
    }
    catch (...)
    {
        // The array has not taken the object when the insert throws, so it is put back here or it
        // would leak.
        KeepOrDelete(owned);
        throw;
    }
}

void YEnvelope::ReservePoints(int32_t capacity)
{
    // Points that no longer fit are deleted before the array shrinks, as the array holds bare
    // pointers: with 10 points and a capacity of 4, indexes 4 to 9 go. A negative capacity counts
    // as 0.
    for (int32_t i = std::max(capacity, 0); i < m_Points.GetCount(); ++i)
        delete m_Points[i];
    m_Points.SetCapacity(capacity);
}

void YEnvelope::FitPointStorage(int32_t count)
{
    const int32_t wanted = YArray<Point*, 8>::CapacityFor(count);
    const int32_t capacity = m_Points.GetCapacity();
    // Too little room always grows; spare room is trimmed only above the limit, so a capacity of
    // 64 stays when 16 is wanted, but 512 is cut to 16.
    if (capacity < wanted || (capacity > wanted && capacity > KeptPointLimit))
        m_Points.SetCapacity(wanted);
}

void YEnvelope::CopyPointsFrom(const YEnvelope& other)
{
    // Without this test a self-copy would delete its own source points.
    if (&other == this)
        return;
    DeletePoints();
    FitPointStorage(other.GetPointCount());
    for (const Point* point : other.m_Points)
        AddPoint(*point);
}

void YEnvelope::CopyFrom(const YEnvelope& other)
{
    if (&other == this)
        return;
    CopyPointsFrom(other);
    MinX = other.MinX;
    MaxX = other.MaxX;
    MinY = other.MinY;
    MaxY = other.MaxY;
    StepDefaultLevel = other.StepDefaultLevel;
    OverrideUnitsX = other.OverrideUnitsX;
    OverrideUnitsY = other.OverrideUnitsY;
    DrawingMode = other.DrawingMode;
    SnapToGridX = other.SnapToGridX;
    SnapToGridY = other.SnapToGridY;
    // The view is copied as it stands, not rebuilt from the points, because it may differ from
    // them.
    std::copy(std::begin(other.m_ParameterView), std::end(other.m_ParameterView), std::begin(m_ParameterView));
    // The upper four bits stay this envelope's own and the bits in 0x0E come from the source.
    // ParameterMode is in neither mask, so it is off after a copy.
    EnvelopeFlags = static_cast<uint8_t>((EnvelopeFlags & 0xF0) | (other.EnvelopeFlags & 0x0E));
    Assignable = true;
    SetChangeCounter(FreshChangeCounter());
}

void YEnvelope::RefreshParameterView()
{
    // With fewer points than view entries, the entries past the last point keep their earlier
    // contents.
    const int32_t count = std::min(GetPointCount(), ParameterViewSize);
    for (int32_t i = 0; i < count; ++i)
        m_ParameterView[i] = *m_Points[i];
}

void YEnvelope::ResetTwoPoints(double firstY, double secondY)
{
    DeletePoints();
    // The end points sit on the current x range and are fixed in x, so set MinX and MaxX before
    // calling.
    Point first(MinX, firstY, 0.0);
    Point second(MaxX, secondY, 0.0);
    first.Flags = second.Flags = DefaultPointFlags | FixedX;
    AddPoint(first);
    AdvanceChangeCounter();
    AddPoint(second);
    RefreshParameterView();
    AdvanceChangeCounter();
}

void YEnvelope::ResetToDefaultShape()
{
    DeletePoints();
    AdvanceChangeCounter();
    ResetTwoPoints(0.0, 0.0);
    // The y flags are set while the end points are still at indexes 0 and 1; the inserts below
    // move the second one to index 3.
    GetPoint(0).Flags |= FixedY;
    GetPoint(1).Flags |= FixedY;
    MinY = -1.0;
    // These positions are absolute and only MinY is set here, so the shape fits an x range of 0 to
    // 1 with MaxY at 1.
    InsertPoint(1, Point(0.25, 1.0, 0.0));
    InsertPoint(2, Point(0.75, -1.0, 0.0));
    RefreshParameterView();
    AdvanceChangeCounter();
}

void YEnvelope::SortPoints()
{
    // Only the pointers move: references to points stay valid, but their indexes may change.
    YMergeSortPoints(m_Points.GetData(), m_Points.GetCount(), [](const Point* p) -> const Point& { return *p; });
}

uint64_t YEnvelope::FoldX() const
{
    uint64_t fold = 0;
    for (const Point* point : m_Points)
    {
        uint64_t bits;
        std::memcpy(&bits, &point->X, sizeof bits);
        // The fold depends on order as well as on the values, so swapping two points changes it
        // too.
        fold = (fold - 0x123456789ull) ^ bits;
    }
    return fold;
}

void YEnvelope::HoldToRanges(Point& point) const
{
    point.X = std::max(std::min(point.X, MaxX), MinX);
    point.Y = std::max(std::min(point.Y, MaxY), MinY);
}

void YEnvelope::ClampPoints()
{
    const bool parameterMode = IsParameterMode();
    const uint64_t foldBefore = parameterMode ? FoldX() : 0;
    const int32_t count = GetPointCount();
    bool outOfOrder = false;
    for (int32_t i = 0; i < count; ++i)
    {
        Point& point = *m_Points[i];
        HoldToRanges(point);
        if (i > 0 && point.X < m_Points[i - 1]->X)
            outOfOrder = true;
    }
    constexpr uint8_t pinned = FixedX | Locked;
    if (count >= 2)
    {
        // This pass pushes free points right, up to their predecessor, and the next pulls them
        // left, down to their successor. Fixed or locked points stay put, and a free neighbour
        // keeps 1e-10 away: before a pinned 0.5, a free 0.6 ends at 0.5 - 1e-10.
        for (int32_t i = 1; i < count; ++i)
        {
            Point& point = *m_Points[i];
            const Point& previous = *m_Points[i - 1];
            if (point.Flags & pinned)
                continue;
            const double limit = (previous.Flags & pinned) ? previous.X + Tolerance : previous.X;
            point.X = std::max(point.X, limit);
        }
        for (int32_t i = count - 2; i >= 0; --i)
        {
            Point& point = *m_Points[i];
            const Point& next = *m_Points[i + 1];
            if (point.Flags & pinned)
                continue;
            const double limit = (next.Flags & pinned) ? next.X - Tolerance : next.X;
            point.X = std::min(point.X, limit);
        }
    }
    // The passes cannot reorder pinned points, so those still need the sort.
    if (outOfOrder)
        SortPoints();
    if (parameterMode && FoldX() != foldBefore)
        RefreshParameterView();
}

void YEnvelope::UpdatePoints()
{
    // Clamping comes first so that the view receives the final positions.
    ClampPoints();
    RefreshParameterView();
    AdvanceChangeCounter();
}

void YEnvelope::RemovePoint(int32_t index, bool keepObject, bool shrink)
{
    if (index < 0 || index >= GetPointCount())
        throw YException(YString(), YString("Index out of range."), 0);
    // With keepObject the object is neither deleted nor recycled: the caller must already hold its
    // pointer and owns it from here on.
    Point* point = m_Points[index];
    m_Points.RemoveAt(index, true, false);
    if (!keepObject)
        KeepOrDelete(point);
    if (shrink)
    {
        const int32_t count = GetPointCount();
        // Up to 8 points are stored exactly; beyond that the capacity is the next power of two, so
        // 9 points take 16.
        const int32_t wanted = count < 9 ? count : static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(count)));
        if (wanted != m_Points.GetCapacity())
            m_Points.SetCapacity(wanted);
    }
}

void YEnvelope::RemoveDuplicatePoints()
{
    for (int32_t i = 1; i < GetPointCount();)
    {
        const Point& previous = *m_Points[i - 1];
        const Point& point = *m_Points[i];
        // Both axes must match, so a vertical step (same x, different y) survives. The index stays
        // put after a removal, which compares the next point with the same survivor.
        if (std::fabs(point.X - previous.X) < Tolerance && std::fabs(point.Y - previous.Y) < Tolerance)
            RemovePoint(i, false, true);
        else
            ++i;
    }
}

void YEnvelope::RemoveMarkedPoints()
{
    // Going backwards keeps the indexes still to visit valid. A marked point fixed in either axis
    // stays.
    for (int32_t i = GetPointCount() - 1; i >= 0; --i)
        if ((m_Points[i]->Flags & (Marked | FixedX | FixedY)) == Marked)
            RemovePoint(i, false, true);
}

void YEnvelope::MarkAllPoints()
{
    for (Point* point : m_Points)
        point->Flags |= Marked;
}

void YEnvelope::UnmarkAllPoints()
{
    for (Point* point : m_Points)
        point->Flags &= static_cast<uint8_t>(~Marked);
}

int32_t YEnvelope::CountMarkedPoints() const
{
    return static_cast<int32_t>(std::count_if(m_Points.begin(), m_Points.end(),
                                              [](const Point* p) { return (p->Flags & Marked) != 0; }));
}

bool YEnvelope::IsConstant() const
{
    return GetPointCount() < 2 || IsConstantAt(m_Points[0]->Y);
}

bool YEnvelope::IsConstantAt(double value) const
{
    // With no points this is true for every value. Only the points' y is compared, not the
    // curvature between them.
    return std::all_of(m_Points.begin(), m_Points.end(),
                       [value](const Point* p) { return std::fabs(p->Y - value) < Tolerance; });
}

int32_t YEnvelope::FindSegmentIndex(double x) const
{
    const int32_t count = GetPointCount();
    if (count == 0)
        return 0;
    if (x < m_Points[0]->X)
        return -1;
    // Needs points sorted by x. For x at 0, 0.5 and 1, 0.5 gives 1, and 1 or more gives 3, the
    // point count, not the last index.
    for (int32_t i = 0; i + 1 < count; ++i)
        if (x < m_Points[i + 1]->X)
            return i;
    return count;
}

void YEnvelope::NormalizeY(bool keepFirst)
{
    if (GetPointCount() < 2)
        return;
    double lo = m_Points[0]->Y, hi = lo;
    for (const Point* point : m_Points)
    {
        lo = std::min(lo, point->Y);
        hi = std::max(hi, point->Y);
    }
    // A flat curve is left alone, as its span would make the scale divide by almost zero.
    if (!(lo < hi - Tolerance))
        return;
    const double scale = (MaxY - MinY) / (hi - lo);
    for (int32_t i = keepFirst ? 1 : 0; i < GetPointCount(); ++i)
    {
        Point& point = *m_Points[i];
        point.Y = keepFirst ? (point.Y + (MinY - lo)) * scale : (point.Y - lo) * scale + MinY;
    }
}

void YEnvelope::ApplyToAll(double dx, double dy, double kx, double ky)
{
    for (Point* point : m_Points)
    {
        // Scaling is about zero, not about the range's minimum, and comes before the offset.
        // Nothing is clamped, so points can leave the ranges.
        point->X = point->X * kx + dx;
        point->Y = point->Y * ky + dy;
    }
    RefreshParameterView();
    AdvanceChangeCounter();
}

void YEnvelope::ScaleX(double factor, bool scaleRange)
{
    if (scaleRange)
    {
        MinX *= factor;
        MaxX *= factor;
    }
    ApplyToAll(0.0, 0.0, factor, 1.0);
}

void YEnvelope::ScaleY(double factor, bool scaleRange)
{
    if (scaleRange)
    {
        MinY *= factor;
        MaxY *= factor;
    }
    ApplyToAll(0.0, 0.0, 1.0, factor);
}

void YEnvelope::Offset(double dx, double dy, bool moveRange)
{
    if (moveRange)
    {
        MinX += dx;
        MaxX += dx;
        MinY += dy;
        MaxY += dy;
    }
    ApplyToAll(dx, dy, 1.0, 1.0);
}

double YEnvelope::GetValueAt(double x) const
{
    YEnvelopeSegments segments;
    // The curve is compiled anew on each call, so for many values build the segments once. The
    // cast is there because Build takes a non-const envelope.
    segments.Build(const_cast<YEnvelope&>(*this), false, false);
    return segments.ValueAt(x);
}
