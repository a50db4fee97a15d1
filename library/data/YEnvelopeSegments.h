#pragma once

#include "core/YArray.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegment.h"

#include <cstdint>

// The compiled, evaluable form of a YEnvelope: segments ordered by their end x, a constant
// before the first point and after the last, splines for the Smooth types and extra
// segments that round smoothed corners. Build compiles only when the envelope changed;
// evaluation reads the segments and moves a search cursor, so each thread evaluates its
// own compiled form.
class YEnvelopeSegments
{
public:
    // The end x of the last segment, and the zero-tail start of a curve that does not end in 0.
    static constexpr double Far = 1.7e308;

    struct SplineJob
    {
        int32_t SegmentIndex = 0;
        int32_t Type = 0;
        double X[4] = {};
        double Y[4] = {};
    };

    struct Span
    {
        double A = 0.0;
        double B = 0.0;
    };

    // Compiles; true when it compiled, false when the snapshot was current. Editors pass
    // useLivePoints; the audio side compiles the parameter view of an envelope in
    // parameter mode. Throws YException "Invalid control point type." on an unknown type.
    bool Build(YEnvelope& envelope, bool useLivePoints, bool force);
    // Frees the segments, spline jobs and point copy; the snapshot stays.
    void Clear();
    // Frees the same storage and forgets the snapshot, so that the next Build compiles.
    void Reset();
    // Copies the segments, cursor, x range and zero-tail start; forgets the snapshot. The
    // segment storage is reused when it is large enough.
    void CopyFrom(const YEnvelopeSegments& other);

    int32_t GetSegmentCount() const { return m_Segments.GetCount(); }
    const YEnvelopeSegment& GetSegment(int32_t index) const { return m_Segments[index]; }
    YEnvelopeSegment& AddSegment(const YEnvelopeSegment& segment);
    void ReserveSegments(int32_t capacity) { m_Segments.SetCapacity(capacity); }
    void ReserveSplineJobs(int32_t capacity) { m_SplineJobs.SetCapacity(capacity); }
    void ReservePoints(int32_t capacity) { m_Points.SetCapacity(capacity); }
    void SortPoints();
    Span GetSmoothingSpan(int32_t pointIndex) const;

    // The segment for x, searched from the cursor (backwards, then forwards); the cursor
    // keeps x and the index found.
    int32_t FindSegment(double x);
    // The curve's value at x, found through the cursor.
    double ValueAt(double x);
    // out[i] = ValueAt(in[i]) for every i, bit for bit, the cursor left where those calls
    // leave it; out may be the same array as in. A curve of a few ordered segments finds
    // them without branches and evaluates each segment's positions in one pass.
    void ValuesAt(double* out, const double* in, int32_t count);
    // out[k] = the curve at start + k * step, in single precision, segment by segment from
    // the first segment that ends beyond start; the cursor ends at the position after the
    // last value.
    void EvalRamp(float* out, double start, double step, int32_t count);
    // out[i] = the curve at in[i], in any order, run by run of positions that share a
    // segment; out may be the same array as in. The cursor is neither used nor moved.
    void ProcessBlock(float* out, const float* in, int32_t count);

    int32_t GetCursorIndex() const { return m_CursorIndex; }
    double GetCursorX() const { return m_CursorX; }
    double GetMinX() const { return m_MinX; }
    double GetMaxX() const { return m_MaxX; }
    double GetZeroTailStart() const { return m_ZeroTailStart; }
    int32_t GetSnapshotCounter() const { return m_SnapshotCounter; }

    // The shape attributes of a point type: bit 0 its curvature also acts on x, bit 1 it
    // has a curvature, bit 2 its curvature handle lies on the curve; 0 for no such type.
    static uint8_t GetTypeAttributes(int32_t type);

    // Coefficients shared with the editors' type icons and the signal generator.
    // The cubic from (x0, y0) with slope s0 to (x1, y1) with slope s1, in global x.
    static YSegmentSmooth MakeHermiteCubic(double x0, double y0, double s0, double x1, double y1, double s1);
    // The quadratic Bezier curve from (x0, y0) through the control point to (x1, y1).
    static YSegmentFree1 MakeQuadraticCurve(double x0, double y0, double xc, double yc, double x1, double y1);
    // A quartic over the unit interval (c4 u^4 + ... + c0, in units of dy) placed between
    // the two points; widths below 1e-5 count as 1e-5.
    static YSegmentMode2 MakeQuarticPiece(const double unit[5], double x0, double y0, double x1, double y1);

private:
    void CopyPoints(const YEnvelope& envelope, bool useLivePoints);
    void AddPair(int32_t rightIndex);
    void AddRepetitive(const YEnvelope::Point& left, const YEnvelope::Point& right);
    void BuildSplineJob(const SplineJob& job);
    void Smooth();

    YArray<YEnvelope::Point, 8, YHeapKind::Aligned> m_Points;
    YArray<SplineJob, 8> m_SplineJobs;
    YArray<YEnvelopeSegment, 8, YHeapKind::Aligned> m_Segments;
    int32_t m_SnapshotCounter = -1;
    const YEnvelope* m_SnapshotEnvelope = nullptr;
    double m_CursorX = 0.0;
    int32_t m_CursorIndex = 0;
    double m_MinX = 0.0;
    double m_MaxX = 1.0;
    double m_ZeroTailStart = Far;
};
