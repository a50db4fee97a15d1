#pragma once

#include "core/YArray.h"
#include "core/YEvent.h"
#include "core/YString.h"

class YDataNode;

#include <atomic>
#include <cstdint>

class YLock;
class YEnvelope;
struct YStoreContext;

struct YEnvelopeEventArgs : YEventArgs
{
    YEnvelope* Envelope = nullptr;
    int32_t PointIndex = -1; // the point an edit changed; -1 for any
};

// The editable curve of the framework: control points over an x range and a y range,
// each point giving the shape of the segment that starts at it. Editors, menus and point
// parameters edit it (under the owner's lock); its compiled form (YEnvelopeSegments)
// evaluates it. Every finished edit advances the change counter, which tells compiled
// forms to compile again.
class YEnvelope
{
public:
    // Point flag bits.
    static constexpr uint8_t FixedX = 0x01;
    static constexpr uint8_t FixedY = 0x02;
    static constexpr uint8_t LockSides = 0x04;
    static constexpr uint8_t Proportional = 0x08;
    static constexpr uint8_t Marked = 0x10;
    static constexpr uint8_t Locked = 0x40;
    static constexpr uint8_t IntegralCurvature = 0x80;
    static constexpr uint8_t DefaultPointFlags = LockSides | Proportional | IntegralCurvature;

    // Envelope flag bits.
    static constexpr uint8_t ParameterMode = 0x01;
    static constexpr uint8_t StoredRanges = 0x04;
    // Writes and edits of the real points leave the parameter view alone.
    static constexpr uint8_t ViewApart = 0x08;
    static constexpr uint8_t DefaultEnvelopeFlags = 0x0A;

    static constexpr int32_t ParameterViewSize = 32;
    static constexpr int32_t PointTypeCount = 13;
    // The most points a load takes; stored points beyond it are ignored.
    static constexpr int32_t MaxStoredPoints = 16384;

    struct Point
    {
        Point() = default;
        Point(double x, double y, double curvature);

        // Back to the default shape; keeps x, y and the fixed, marked and spare flag bits.
        void Reset();
        // Takes type, smoothing type and the lock-sides, proportional and integral bits.
        void CopyFlags(const Point& other);
        // The short text that editors show for the curvature.
        YString GetCurvatureText() const;
        // The right smoothing in effect: the left one under "Lock sides".
        double GetSmoothingRight() const { return (Flags & LockSides) ? SmoothingLeft : SmoothingRight; }
        // Saves or loads the point's attributes; loaded curvatures are limited to -1..1
        // and smoothing to 0..1 (a value that is not finite counts as absent).
        void Store(YStoreContext& context);

        double X = 0.0;
        double Y = 0.0;
        uint8_t Flags = DefaultPointFlags;
        double CurvatureX = 0.0;
        double Curvature = 0.0;
        double SmoothingLeft = 0.0;
        double SmoothingRight = 0.0;
        int32_t Type = 1;
        int32_t SmoothingType = 0;
    };

    // The repetition count of the stairs, pulses, saw, triangles and sines types.
    static double RepetitionCount(double curvature, bool integral);

    YEnvelope();
    ~YEnvelope();
    YEnvelope(const YEnvelope&) = delete;
    YEnvelope& operator=(const YEnvelope&) = delete;

    void CopyFrom(const YEnvelope& other);
    void CopyPointsFrom(const YEnvelope& other);
    void ReservePoints(int32_t capacity);

    int32_t GetPointCount() const { return m_Points.GetCount(); }
    Point& GetPoint(int32_t index) { return *m_Points[index]; }
    const Point& GetPoint(int32_t index) const { return *m_Points[index]; }
    int32_t GetPointCapacity() const { return m_Points.GetCapacity(); }
    // Appends a point owned by the envelope (the array grows by its rule); returns it.
    Point& AddPoint(const Point& point);
    // Inserts a point before the index (clamped to the points); returns it.
    Point& InsertPoint(int32_t index, const Point& point);
    void DeletePoints();

    void ResetTwoPoints(double firstY, double secondY);
    // The signal generator's default custom shape: (0, 0), (0.25, 1), (0.75, -1), (1, 0)
    // over y -1..1, the end points fixed in y.
    void ResetToDefaultShape();
    void SortPoints();
    void ClampPoints();
    void UpdatePoints();
    void RemovePoint(int32_t index, bool keepObject, bool shrink);
    void RemoveDuplicatePoints();
    void RemoveMarkedPoints();
    void MarkAllPoints();
    void UnmarkAllPoints();
    int32_t CountMarkedPoints() const;
    bool IsConstant() const;
    bool IsConstantAt(double value) const;
    int32_t FindSegmentIndex(double x) const;
    void NormalizeY(bool keepFirst);
    void ScaleX(double factor, bool scaleRange);
    void ScaleY(double factor, bool scaleRange);
    void Offset(double dx, double dy, bool moveRange);
    double GetValueAt(double x) const;

    // Saves or loads the curve in the context's node, under the envelope's lock (exclusive
    // while loading). A load holds the points to the ranges; with tidy it also orders
    // them as an edit would (ClampPoints), without only by x.
    void Store(YStoreContext& context, bool tidy);
    // Saves every point as a subitem of that name, or loads the subitems of that name as
    // points (appended, or replacing the points with clear). Points whose x or y is not a
    // finite number are skipped.
    void StorePoints(YStoreContext& context, const YString& subItemName, bool clear);

    // Readers of the points may compare the counter while the editor advances it after
    // an edit, outside the lock: it is atomic (relaxed; the points themselves are
    // guarded by the lock).
    int32_t GetChangeCounter() const { return m_ChangeCounter.load(std::memory_order_relaxed); }
    void SetChangeCounter(int32_t counter) { m_ChangeCounter.store(counter, std::memory_order_relaxed); }
    void AdvanceChangeCounter();
    // Copies the first points (at most 32) into the parameter view.
    void RefreshParameterView();
    const Point& GetParameterPoint(int32_t index) const { return m_ParameterView[index]; }
    Point& GetParameterPoint(int32_t index) { return m_ParameterView[index]; }

    YLock* GetLock() const { return m_Lock; }
    void SetLock(YLock* lock) { m_Lock = lock; }

    bool IsParameterMode() const { return (EnvelopeFlags & ParameterMode) != 0; }

    YEvent<YEnvelopeEventArgs> EditEvent;
    YEvent<YEnvelopeEventArgs> ChangeEvent;

    double MinX = 0.0;
    double MaxX = 1.0;
    double MinY = 0.0;
    double MaxY = 1.0;
    double StepDefaultLevel = 0.0;
    int32_t OverrideUnitsX = 0;
    int32_t OverrideUnitsY = 0;
    bool SnapToGridX = false;
    bool SnapToGridY = false;
    bool DrawingMode = false;
    bool Assignable = true;
    uint8_t EnvelopeFlags = DefaultEnvelopeFlags;

private:
    static int32_t FreshChangeCounter();
    // Gives the pointer storage room for the points; storage of up to KeptPointLimit
    // entries is kept, larger storage is fitted.
    void FitPointStorage(int32_t count);
    // Keeps a deleted point's object for the next point, or deletes it once
    // KeptPointLimit are kept.
    void KeepOrDelete(Point* point);
    uint64_t FoldX() const;
    void ApplyToAll(double dx, double dy, double kx, double ky);
    // The "ENVPRESET" code of a curve that two end points with default shapes describe
    // fully, or -1.
    int32_t TwoPointCode() const;
    void LoadTwoPointCode(int32_t code);
    void StoreRanges(YStoreContext& context);
    void MapFromStoredRanges(YDataNode& node);
    void MergeDuplicatePoints();
    // Moves the point inside the ranges.
    void HoldToRanges(Point& point) const;

    // A curve rebuilt in place (a dynamics curve under automation, on the audio thread)
    // reuses its deleted points' objects and storage, so that it allocates nothing once
    // it has held its most points; up to this many are kept.
    static constexpr int32_t KeptPointLimit = 256;
    YArray<Point*, 8> m_Points;
    YArray<Point*, 8> m_KeptPoints;
    std::atomic<int32_t> m_ChangeCounter;
    YLock* m_Lock = nullptr;
    Point m_ParameterView[ParameterViewSize];
};

// Stable bottom-up merge sort of point records by x: ties within 1e-10 keep their order,
// except that a point fixed in both axes goes ahead of one that is not. Shared by the
// envelope (pointers) and by its compiled form (records); pointOf gives the point.
template <typename Element, typename PointOf>
void YMergeSortPoints(Element* items, int32_t count, PointOf pointOf)
{
    if (count < 2)
        return;
    YArray<Element, 8> scratchArray;
    scratchArray.SetCapacity(count);
    for (int32_t i = 0; i < count; ++i)
        scratchArray.Add(items[i]);
    Element* scratch = scratchArray.GetData();
    constexpr uint8_t bothFixed = YEnvelope::FixedX | YEnvelope::FixedY;
    auto takeLeft = [&](const Element& a, const Element& b) {
        const YEnvelope::Point& pa = pointOf(a);
        const YEnvelope::Point& pb = pointOf(b);
        const double d = pa.X - pb.X;
        if (d < -1e-10)
            return true;
        if (d > 1e-10)
            return false;
        return !((pa.Flags & bothFixed) != bothFixed && (pb.Flags & bothFixed) == bothFixed);
    };
    Element* from = items;
    Element* to = scratch;
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t start = 0; start < count; start += 2 * width)
        {
            const int32_t middle = start + width < count ? start + width : count;
            const int32_t end = start + 2 * width < count ? start + 2 * width : count;
            int32_t i = start, j = middle, k = start;
            while (i < middle && j < end)
                to[k++] = takeLeft(from[i], from[j]) ? from[i++] : from[j++];
            while (i < middle)
                to[k++] = from[i++];
            while (j < end)
                to[k++] = from[j++];
        }
        Element* swap = from;
        from = to;
        to = swap;
    }
    if (from != items)
        for (int32_t i = 0; i < count; ++i)
            items[i] = from[i];
}
