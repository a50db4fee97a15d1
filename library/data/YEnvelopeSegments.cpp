#include "data/YEnvelopeSegments.h"

#include "core/YException.h"
#include "core/YScopedLock.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
using Point = YEnvelope::Point;

constexpr double Tolerance = 1e-10;
constexpr double ZeroWidth = 1e-8;
constexpr double Pi = 3.14159265358979323846;
constexpr double Placeholder = -YEnvelopeSegments::Far;

// Per point type: bit 0 uses the curvature X, bit 1 the curvature (neither: a spline).
constexpr uint8_t TypeFlags[YEnvelope::PointTypeCount] = {6, 6, 6, 3, 6, 6, 4, 4, 2, 2, 2, 2, 2};

#if defined(__SSE2__)
// Four positions as two pairs of doubles.
void LoadFour(const float* in, __m128d& front, __m128d& back)
{
    const __m128 four = _mm_loadu_ps(in);
    front = _mm_cvtps_pd(four);
    back = _mm_cvtps_pd(_mm_movehl_ps(four, four));
}

void LoadFour(const double* in, __m128d& front, __m128d& back)
{
    front = _mm_loadu_pd(in);
    back = _mm_loadu_pd(in + 2);
}
#endif

// The first position from i on that lies outside [low, high) (any below low in the first
// segment, any at high or above in the last one; a NaN lies outside unless neither bound
// applies), else count. Four positions at a time.
template <typename Sample>
int32_t RunEnd(const Sample* in, int32_t i, int32_t count, double low, double high, bool first, bool last)
{
#if defined(__SSE2__)
    // All ones where a bound does not apply.
    const __m128d open = _mm_castsi128_pd(_mm_set1_epi32(-1));
    const __m128d lowOpen = first ? open : _mm_setzero_pd(), highOpen = last ? open : _mm_setzero_pd();
    const __m128d lows = _mm_set1_pd(low), highs = _mm_set1_pd(high);
    const auto inside = [&](__m128d x) {
        return _mm_and_pd(_mm_or_pd(_mm_cmpge_pd(x, lows), lowOpen), _mm_or_pd(_mm_cmplt_pd(x, highs), highOpen));
    };
    for (; i + 4 <= count; i += 4)
    {
        __m128d front, back;
        LoadFour(in + i, front, back);
        const int bits = _mm_movemask_pd(inside(front)) | _mm_movemask_pd(inside(back)) << 2;
        if (bits != 15)
            return i + std::countr_one(unsigned(bits));
    }
#endif
    for (; i < count; ++i)
    {
        const double x = in[i];
        if (!((first || x >= low) && (last || x < high)))
            return i;
    }
    return count;
}

[[noreturn]] void ThrowInvalidType()
{
    throw YException(YString(), YString("Invalid control point type."), 0);
}

YSegmentMode2 MakeMode2(double x0, double y0, double x1, double y1, double c)
{
    const double r = 1.0 / std::max(x1 - x0, 1e-5);
    const double dy = y1 - y0;
    YSegmentMode2 s;
    s.Offset = -x0;
    s.Y0 = y0;
    s.K4 = c * dy * r * r * r * r;
    if (c > 0.0)
        s.K1 = (1.0 - c) * dy * r;
    else
    {
        s.K1 = (1.0 - 3.0 * c) * dy * r;
        s.K2 = 6.0 * c * dy * r * r;
        s.K3 = -4.0 * c * dy * r * r * r;
    }
    return s;
}

YSegmentMode3 MakeMode3(double x0, double y0, double x1, double y1, double p)
{
    YSegmentMode3 s;
    s.Offset = -x0;
    s.Scale = 1.0 / (x1 - x0);
    s.Base = y0;
    s.Height = y1 - y0;
    s.P = p;
    s.Q = 1.0 / p;
    return s;
}

double DoubleCurveExponent(double share)
{
    return std::log(2.0) / std::max(std::log(1.0 / std::max(share, 1e-10)), 1e-10);
}

YEnvelopeSegment::Shape CurvedShape(const Point& l, const Point& r)
{
    const double dx = r.X - l.X, dy = r.Y - l.Y, c = l.Curvature;
    const double xm = (l.X + r.X) / 2.0, ym = (l.Y + r.Y) / 2.0;
    switch (l.Type)
    {
    case 0:
    {
        const double s0 = (1.0 - c) * dy / dx;
        const double q = (dy - s0 * dx) / (dx * dx);
        return YSegmentMode1{q, s0 - 2.0 * q * l.X, l.Y - (s0 - q * l.X) * l.X};
    }
    case 1:
        return MakeMode2(l.X, l.Y, r.X, r.Y, c);
    case 2:
        return MakeMode3(l.X, l.Y, r.X, r.Y, std::exp(3.0 * c));
    case 3:
        return YEnvelopeSegments::MakeQuadraticCurve(l.X, l.Y, l.X + (1.0 + l.CurvatureX) * dx / 2.0,
                                                     l.Y + (1.0 + c) * dy / 2.0, r.X, r.Y);
    case 4:
    {
        YSegmentDouble1 s;
        s.First = MakeMode2(l.X, l.Y, xm, ym, c);
        s.Second = MakeMode2(xm, ym, r.X, r.Y, -c);
        s.Middle = xm;
        return s;
    }
    default:
    {
        YSegmentDouble2 s;
        s.First = MakeMode3(l.X, l.Y, xm, ym, DoubleCurveExponent((1.0 + c) / 2.0));
        s.Second = MakeMode3(xm, ym, r.X, r.Y, DoubleCurveExponent((1.0 - c) / 2.0));
        s.Middle = xm;
        return s;
    }
    }
}
}

YSegmentSmooth YEnvelopeSegments::MakeHermiteCubic(double x0, double y0, double s0, double x1, double y1, double s1)
{
    const double d = x1 - x0, dy = y1 - y0;
    const double q = (3.0 * dy - (2.0 * s0 + s1) * d) / (d * d);
    const double m = (dy - (q * d * d + s0 * d)) / (d * d * d);
    YSegmentSmooth s;
    s.A3 = m;
    s.A2 = q - 3.0 * m * x0;
    s.A1 = 3.0 * m * x0 * x0 - 2.0 * q * x0 + s0;
    s.A0 = y0 + q * x0 * x0 - (m * x0 * x0 + s0) * x0;
    return s;
}

YSegmentFree1 YEnvelopeSegments::MakeQuadraticCurve(double x0, double y0, double xc, double yc, double x1, double y1)
{
    const double a = y0 - 2.0 * yc + y1;
    const double b = 2.0 * (yc - y0);
    const double g = x0 - 2.0 * xc + x1;
    YSegmentFree1 s;
    if (std::fabs(g) >= Tolerance)
    {
        s.A = a;
        s.B = b;
        s.C = y0;
        s.O = (x0 - xc) / g;
        s.V = xc * xc - x0 * x1;
        s.G = g;
        s.InverseG = 1.0 / g;
    }
    else
    {
        // x runs linearly in t: the curve is a plain quadratic in x.
        const double f = 1.0 / (x1 - x0);
        s.Plain = 1;
        s.A = f * f * a;
        s.B = 2.0 * (-x0 * f * f * a) + f * b;
        s.C = y0 - (-x0 * f * f * a + f * b) * x0;
    }
    return s;
}

YSegmentMode2 YEnvelopeSegments::MakeQuarticPiece(const double unit[5], double x0, double y0, double x1, double y1)
{
    const double r = 1.0 / std::max(x1 - x0, 1e-5);
    const double dy = y1 - y0;
    YSegmentMode2 s;
    s.Offset = -x0;
    s.K4 = unit[0] * dy * r * r * r * r;
    s.K3 = unit[1] * dy * r * r * r;
    s.K2 = unit[2] * dy * r * r;
    s.K1 = unit[3] * dy * r;
    s.Y0 = unit[4] * dy + y0;
    return s;
}

YEnvelopeSegment& YEnvelopeSegments::AddSegment(const YEnvelopeSegment& segment)
{
    m_Segments.Add(segment);
    return m_Segments[m_Segments.GetCount() - 1];
}

void YEnvelopeSegments::Clear()
{
    m_Segments.Free();
    m_SplineJobs.Free();
    m_Points.Free();
}

void YEnvelopeSegments::Reset()
{
    Clear();
    m_SnapshotEnvelope = nullptr;
    m_SnapshotCounter = -1;
}

void YEnvelopeSegments::CopyFrom(const YEnvelopeSegments& other)
{
    if (&other == this)
        return;
    if (m_Segments.GetCapacity() >= other.m_Segments.GetCount())
    {
        // Reuses the storage: a voice copies the shared curve on the audio thread.
        for (int32_t i = m_Segments.GetCount(); i-- > 0;)
            m_Segments.RemoveAt(i, false, false);
        for (const YEnvelopeSegment& segment : other.m_Segments)
            m_Segments.Add(segment);
    }
    else
        m_Segments = other.m_Segments;
    m_CursorX = other.m_CursorX;
    m_CursorIndex = other.m_CursorIndex;
    m_MinX = other.m_MinX;
    m_MaxX = other.m_MaxX;
    m_ZeroTailStart = other.m_ZeroTailStart;
    m_SnapshotCounter = -1;
    m_SnapshotEnvelope = nullptr;
}

void YEnvelopeSegments::SortPoints()
{
    YMergeSortPoints(m_Points.GetData(), m_Points.GetCount(), [](const Point& p) -> const Point& { return p; });
}

uint8_t YEnvelopeSegments::GetTypeAttributes(int32_t type)
{
    return type >= 0 && type < YEnvelope::PointTypeCount ? TypeFlags[type] : 0;
}

bool YEnvelopeSegments::Build(YEnvelope& envelope, bool useLivePoints, bool force)
{
    YScopedLock lock(envelope.GetLock(), true, false);
    m_CursorX = envelope.MinX;
    m_CursorIndex = 0;
    m_MinX = envelope.MinX;
    m_MaxX = envelope.MaxX;
    const int32_t counter = envelope.GetChangeCounter();
    if (!force && counter != 0 && counter == m_SnapshotCounter && &envelope == m_SnapshotEnvelope)
        return false;
    m_SnapshotCounter = counter;
    m_SnapshotEnvelope = &envelope;
    m_Segments.Free();
    m_SplineJobs.Free();
    const int32_t n = envelope.GetPointCount();
    m_SplineJobs.SetCapacity(2 * n);
    m_ZeroTailStart = Far;
    if (n < 2)
    {
        const double value = n == 0 ? (envelope.MinY + envelope.MaxY) / 2.0 : envelope.GetPoint(0).Y;
        AddSegment(YEnvelopeSegment(Far, YSegmentConstant{value}));
        return true;
    }
    CopyPoints(envelope, useLivePoints);
    AddSegment(YEnvelopeSegment(m_Points[0].X, YSegmentConstant{m_Points[0].Y}));
    for (int32_t i = 1; i < n; ++i)
        AddPair(i);
    AddSegment(YEnvelopeSegment(Far, YSegmentConstant{m_Points[n - 1].Y}));
    for (const SplineJob& job : m_SplineJobs)
        BuildSplineJob(job);
    Smooth();
    return true;
}

void YEnvelopeSegments::CopyPoints(const YEnvelope& envelope, bool useLivePoints)
{
    const int32_t n = envelope.GetPointCount();
    m_Points.Free();
    m_Points.SetCapacity(decltype(m_Points)::CapacityFor(n));
    for (int32_t i = 0; i < n; ++i)
        m_Points.Add(envelope.GetPoint(i));
    if (useLivePoints || !envelope.IsParameterMode())
        return;
    const int32_t viewed = std::min(n, YEnvelope::ParameterViewSize);
    bool ordered = true;
    for (int32_t i = 0; i < viewed; ++i)
    {
        const Point& view = envelope.GetParameterPoint(i);
        Point& copy = m_Points[i];
        copy.X = view.X;
        copy.Y = view.Y;
        copy.Curvature = view.Curvature;
        copy.SmoothingLeft = view.SmoothingLeft;
        copy.SmoothingRight = view.SmoothingRight;
        if (i > 0 && copy.X < m_Points[i - 1].X)
            ordered = false;
    }
    if (n > YEnvelope::ParameterViewSize && m_Points[32].X < m_Points[31].X)
        ordered = false;
    if (!ordered)
        SortPoints();
}

void YEnvelopeSegments::AddPair(int32_t rightIndex)
{
    const Point& l = m_Points[rightIndex - 1];
    const Point& r = m_Points[rightIndex];
    const double dx = r.X - l.X, dy = r.Y - l.Y;
    if (std::fabs(dx) <= ZeroWidth)
    {
        AddSegment(YEnvelopeSegment(r.X, YSegmentConstant{l.Y}));
        return;
    }
    if (l.Type < 0 || l.Type >= YEnvelope::PointTypeCount)
        ThrowInvalidType();
    if (l.Type >= 8)
    {
        AddRepetitive(l, r);
        return;
    }
    const uint8_t flags = TypeFlags[l.Type];
    if ((flags & 3) == 0)
    {
        const int32_t n = m_Points.GetCount();
        const Point* four[4] = {&m_Points[std::max(rightIndex - 2, 0)], &l, &r,
                                &m_Points[std::min(rightIndex + 1, n - 1)]};
        SplineJob job;
        job.SegmentIndex = m_Segments.GetCount();
        job.Type = l.Type;
        for (int32_t k = 0; k < 4; ++k)
        {
            job.X[k] = four[k]->X;
            job.Y[k] = four[k]->Y;
        }
        m_SplineJobs.Add(job);
        AddSegment(YEnvelopeSegment(Placeholder, YSegmentSmooth{}));
        return;
    }
    const bool curved = std::fabs(dy) >= Tolerance && (((flags & 1) && std::fabs(l.CurvatureX) >= Tolerance) ||
                                                        ((flags & 2) && std::fabs(l.Curvature) >= Tolerance));
    if (curved)
        AddSegment(YEnvelopeSegment(r.X, CurvedShape(l, r)));
    else if (std::fabs(dy) >= Tolerance)
        AddSegment(YEnvelopeSegment(r.X, YSegmentLinear{l.Y - dy / dx * l.X, dy / dx}));
    else
        AddSegment(YEnvelopeSegment(r.X, YSegmentConstant{l.Y}));
}

void YEnvelopeSegments::AddRepetitive(const Point& l, const Point& r)
{
    const double dx = r.X - l.X, dy = r.Y - l.Y, c = l.Curvature;
    const double n = YEnvelope::RepetitionCount(c, (l.Flags & YEnvelope::IntegralCurvature) != 0);
    // Saw, triangles and sines run from the far level for negative curvature.
    const bool fromFar = c < -Tolerance;
    const double base = fromFar ? r.Y : l.Y;
    const double height = fromFar ? l.Y - r.Y : dy;
    switch (l.Type)
    {
    case 8:
        if (n <= 1.0)
            AddSegment(YEnvelopeSegment(r.X, YSegmentConstant{l.Y}));
        else
            AddSegment(YEnvelopeSegment(r.X, YSegmentStairs{l.X, l.Y, dx / n, n / dx, dy / n}));
        break;
    case 9:
    {
        const double s = dx / (2.0 * n);
        const bool high = c > Tolerance;
        AddSegment(YEnvelopeSegment(r.X, YSegmentPulses{l.X, high ? r.Y : l.Y, high ? l.Y : r.Y, s, 1.0 / s}));
        break;
    }
    case 10:
        AddSegment(YEnvelopeSegment(r.X, YSegmentSaw{l.X, base, height, n / dx}));
        break;
    case 11:
        AddSegment(YEnvelopeSegment(r.X, YSegmentTriangles{l.X, base, height, (n - 0.5) / dx}));
        break;
    default:
        AddSegment(YEnvelopeSegment(r.X, YSegmentSines{l.X, base + height / 2.0, height / 2.0,
                                                       (2.0 * Pi * n - Pi) / dx}));
        break;
    }
}

void YEnvelopeSegments::BuildSplineJob(const SplineJob& job)
{
    const int32_t index = job.SegmentIndex;
    const double px = job.X[0], py = job.Y[0], lx = job.X[1], ly = job.Y[1];
    const double rx = job.X[2], ry = job.Y[2], nx = job.X[3], ny = job.Y[3];
    const double dx = rx - lx, dy = ry - ly;
    double s0 = 0.0, s1 = 0.0;
    if (job.Type == 6)
    {
        s0 = m_Segments[index - 1].SlopeLeft(lx);
        const YEnvelopeSegment& after = m_Segments[index + 1];
        s1 = after.EndX == Placeholder ? 0.0 : after.SlopeRight(rx);
    }
    else if (job.Type == 7)
    {
        if (std::fabs(lx - rx) >= 1e-6)
        {
            if (std::fabs(px - lx) >= 1e-6 && ly - Tolerance > std::min(py, ry))
                s0 = ((ly - py) / (lx - px) + dy / dx) / 2.0;
            if (std::fabs(rx - nx) >= 1e-6 && ry - Tolerance > std::min(ly, ny))
                s1 = (dy / dx + (ny - ry) / (nx - rx)) / 2.0;
        }
    }
    else
        ThrowInvalidType();
    m_Segments[index] = YEnvelopeSegment(rx, MakeHermiteCubic(lx, ly, s0, rx, ry, s1));
}

YEnvelopeSegments::Span YEnvelopeSegments::GetSmoothingSpan(int32_t pointIndex) const
{
    const int32_t n = m_Points.GetCount();
    const Point& p = m_Points[pointIndex];
    const Point* left = pointIndex > 0 ? &m_Points[pointIndex - 1] : nullptr;
    const Point* right = pointIndex + 1 < n ? &m_Points[pointIndex + 1] : nullptr;
    double leftEnd, rightEnd;
    if (p.Flags & YEnvelope::Proportional)
    {
        const double d = std::min(left ? (p.X - left->X) / 2.0 : Far, right ? (right->X - p.X) / 2.0 : Far);
        leftEnd = p.X - d;
        rightEnd = p.X + d;
    }
    else
    {
        leftEnd = left ? (left->X + p.X) / 2.0 : 0.0;
        rightEnd = right ? (right->X + p.X) / 2.0 : 0.0;
        if (!left)
            leftEnd = right ? 2.0 * p.X - rightEnd : p.X;
        if (!right)
            rightEnd = left ? 2.0 * p.X - leftEnd : p.X;
    }
    return Span{p.X + (leftEnd - p.X) * p.SmoothingLeft, p.X + (rightEnd - p.X) * p.GetSmoothingRight()};
}

void YEnvelopeSegments::Smooth()
{
    const int32_t n = m_Points.GetCount();
    bool nonZeroRight = false;
    for (int32_t i = n - 1; i >= 0; --i)
    {
        const Point& p = m_Points[i];
        const bool nonZero = nonZeroRight || std::fabs(p.Y) >= Tolerance;
        if (!nonZero)
            m_ZeroTailStart = p.X;
        const bool apart = (i == 0 || std::fabs(p.X - m_Points[i - 1].X) > ZeroWidth) &&
                           (i == n - 1 || std::fabs(m_Points[i + 1].X - p.X) > ZeroWidth);
        nonZeroRight = nonZero;
        if (!apart || (std::fabs(p.SmoothingLeft) < 1e-5 && std::fabs(p.GetSmoothingRight()) < 1e-5))
            continue;
        const Span span = GetSmoothingSpan(i);
        const double a = span.A, b = span.B;
        const double va = m_Segments[i].ValueAt(a);
        const double vb = m_Segments[i + 1].ValueAt(b);
        if (std::fabs(va - vb) < Tolerance && std::fabs(va - p.Y) < Tolerance)
            continue;
        const double sa = m_Segments[i].SlopeLeft(a);
        const double sb = m_Segments[i + 1].SlopeRight(b);
        YEnvelopeSegment::Shape corner = MakeHermiteCubic(a, va, sa, b, vb, sb);
        if (p.SmoothingType == 0)
        {
            // The quadratic tangent to both neighbours, when its control point lies inside.
            const double d = std::fabs(sa - sb) >= Tolerance ? (va - vb + (b - a) * sb) / (sb - sa) : Far;
            if (d >= Tolerance && d <= (b - a) - Tolerance)
                corner = MakeQuadraticCurve(a, va, a + d, va + sa * d, b, vb);
        }
        m_Segments.InsertAt(i + 1, YEnvelopeSegment(b, corner));
        m_Segments[i].EndX = a;
        if (!(std::fabs(vb) >= Tolerance) && !nonZero)
            m_ZeroTailStart = b;
        nonZeroRight = nonZero || std::fabs(vb) >= Tolerance;
    }
}

int32_t YEnvelopeSegments::FindSegment(double x)
{
    const int32_t last = m_Segments.GetCount() - 1;
    int32_t index = std::clamp(m_CursorIndex, 0, std::max(last, 0));
    while (index > 0 && x < m_Segments[index - 1].EndX)
        --index;
    while (index < last && x >= m_Segments[index].EndX)
        ++index;
    m_CursorX = x;
    m_CursorIndex = index;
    return index;
}

double YEnvelopeSegments::ValueAt(double x)
{
    if (m_Segments.IsEmpty())
        return 0.0;
    return m_Segments[FindSegment(x)].ValueAt(x);
}

void YEnvelopeSegments::ValuesAt(double* out, const double* in, int32_t count)
{
    constexpr int32_t MaxGrouped = 16;
    const int32_t segments = m_Segments.GetCount();
    // The ends below the last segment, which the cursor's search compares against.
    double ends[MaxGrouped];
    bool ordered = segments > 0 && segments <= MaxGrouped;
    for (int32_t s = 0; ordered && s + 1 < segments; ++s)
    {
        ends[s] = m_Segments[s].EndX;
        ordered = ends[s] <= m_Segments[s + 1].EndX;
    }
    if (!ordered)
    {
        for (int32_t i = 0; i < count; ++i)
            out[i] = ValueAt(in[i]);
        return;
    }
    // Curves of straight segments only (a drawn curve without rounded corners) read every
    // value's line from a table, without a call per run of one segment.
    double gradients[MaxGrouped], offsets[MaxGrouped];
    bool straight = true;
    for (int32_t s = 0; straight && s < segments; ++s)
        if (const auto* line = std::get_if<YSegmentLinear>(&m_Segments[s].GetShape()))
        {
            gradients[s] = line->Gradient;
            offsets[s] = line->Offset;
        }
        else
            straight = false;
    // Over ordered ends the search finds the count of ends at or below x; a NaN position
    // stays at the segment found before, as the search leaves it.
    // Neighbouring positions mostly share a segment: the one found last (k, within its
    // ends low and high) is tried first, the branch-free count of the ends at or below x
    // otherwise.
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    int32_t k = std::clamp(m_CursorIndex, 0, segments - 1);
    double low = k > 0 ? ends[k - 1] : -Unbounded, high = k + 1 < segments ? ends[k] : Unbounded;
    const double last = count > 0 ? in[count - 1] : m_CursorX;
    constexpr int32_t Chunk = 256;
    for (int32_t done = 0; done < count; done += Chunk)
    {
        const int32_t n = std::min(Chunk, count - done);
        const double* x = in + done;
        double* y = out + done;
        // Each position's segment, which the straight lines read, and where the runs of
        // positions in one segment begin and which segment each is, which the other shapes
        // read: a search starts a run (a search that finds the segment it left, as at an
        // infinity, splits a run, which changes no value).
        int32_t found[Chunk];
        int32_t starts[Chunk + 1], runSegments[Chunk];
        int32_t runs = 1;
        starts[0] = 0;
        runSegments[0] = k;
        for (int32_t i = 0; i < n; ++i)
        {
            // The positions up to the first outside the segment's ends (or NaN) stay in
            // it, four compared at a time.
            const int32_t end = RunEnd(x, i, n, low, high, false, false);
            if (straight)
                std::fill(found + i, found + end, k);
            if (end == n)
                break;
            i = end;
            if (x[i] == x[i])
            {
                k = 0;
                for (int32_t s = 0; s + 1 < segments; ++s)
                    k += x[i] >= ends[s];
                low = k > 0 ? ends[k - 1] : -Unbounded;
                high = k + 1 < segments ? ends[k] : Unbounded;
                if (i > 0)
                    starts[runs++] = i;
                runSegments[runs - 1] = k;
            }
            found[i] = k;
        }
        if (straight)
        {
            for (int32_t i = 0; i < n; ++i)
                y[i] = gradients[found[i]] * x[i] + offsets[found[i]];
            continue;
        }
        // Each run in one pass.
        starts[runs] = n;
        for (int32_t r = 0; r < runs; ++r)
        {
            const int32_t begin = starts[r], end = starts[r + 1];
            std::visit(
                [&](const auto& shape) {
                    for (int32_t j = begin; j < end; ++j)
                        y[j] = shape.ValueAt(x[j]);
                },
                m_Segments[runSegments[r]].GetShape());
        }
    }
    if (count > 0)
    {
        m_CursorX = last;
        m_CursorIndex = k;
    }
}

void YEnvelopeSegments::EvalRamp(float* out, double start, double step, int32_t count)
{
    if (count <= 0)
        return;
    if (m_Segments.IsEmpty())
    {
        std::fill(out, out + count, 0.0f);
        return;
    }
    const int32_t last = m_Segments.GetCount() - 1;
    int32_t index = 0;
    while (index < last && start >= m_Segments[index].EndX)
        ++index;
    const double inverse = step > 0.0 ? 1.0 / step : 0.0;
    int32_t done = 0;
    while (done < count)
    {
        const double x = start + done * step;
        int32_t frames = count - done;
        if (index < last && inverse > 0.0)
            frames = static_cast<int32_t>(
                std::clamp(std::ceil((m_Segments[index].EndX - x) * inverse), 0.0, static_cast<double>(frames)));
        m_Segments[index].EvalRamp(out + done, x, step, frames);
        done += frames;
        if (done < count)
            ++index;
    }
    m_CursorX = start + count * step;
    m_CursorIndex = index;
    while (m_CursorIndex > 0 && m_CursorX < m_Segments[m_CursorIndex - 1].EndX)
        --m_CursorIndex;
}

void YEnvelopeSegments::ProcessBlock(float* out, const float* in, int32_t count)
{
    if (count <= 0)
        return;
    if (m_Segments.IsEmpty())
    {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // A search index of this call only; the cursor stays. The first segment has no lower
    // limit and the last none above, so infinities stay inside the array and a NaN
    // position, inside no range, goes alone to the segment the search stopped at.
    const int32_t last = m_Segments.GetCount() - 1;
    int32_t s = 0;
    int32_t i = 0;
    while (i < count)
    {
        const double v = in[i];
        while (s > 0 && v < m_Segments[s - 1].EndX)
            --s;
        while (s < last && v >= m_Segments[s].EndX)
            ++s;
        // The run of positions inside this segment goes in one call.
        const int32_t end = RunEnd(in, i + 1, count, s > 0 ? m_Segments[s - 1].EndX : 0.0, m_Segments[s].EndX,
                                   s == 0, s == last);
        m_Segments[s].EvalArray(out + i, in + i, end - i);
        i = end;
    }
}
