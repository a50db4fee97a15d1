#include "core/YException.h"
#include "data/YEnvelopeSegments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Point = YEnvelope::Point;

Point MakePoint(double x, double y, int32_t type = 1, double curvature = 0.0)
{
    Point p(x, y, curvature);
    p.Type = type;
    return p;
}

// A two-point envelope (0, 0) to (1, 1) whose first point has the type and curvature.
void MakePair(YEnvelope& e, int32_t type, double curvature, uint8_t flags = YEnvelope::DefaultPointFlags)
{
    e.DeletePoints();
    Point& p = e.AddPoint(MakePoint(0.0, 0.0, type, curvature));
    p.Flags = flags;
    e.AddPoint(MakePoint(1.0, 1.0));
    e.UpdatePoints();
}

// The structural invariants of every compiled curve with two or more points.
void ExpectWellFormed(const YEnvelopeSegments& s)
{
    ASSERT_GE(s.GetSegmentCount(), 1);
    EXPECT_EQ(s.GetSegment(s.GetSegmentCount() - 1).EndX, YEnvelopeSegments::Far);
    for (int32_t i = 1; i < s.GetSegmentCount(); ++i)
        EXPECT_LE(s.GetSegment(i - 1).EndX, s.GetSegment(i).EndX) << i;
}
}

TEST(YEnvelopeSegmentsTest, LinearPairGivesThreeSegments)
{
    YEnvelope e;
    MakePair(e, 1, 0.0);
    YEnvelopeSegments s;
    EXPECT_TRUE(s.Build(e, false, false));
    ASSERT_EQ(s.GetSegmentCount(), 3);
    EXPECT_NE(s.GetSegment(0).As<YSegmentConstant>(), nullptr);
    EXPECT_EQ(s.GetSegment(0).EndX, 0.0);
    ASSERT_NE(s.GetSegment(1).As<YSegmentLinear>(), nullptr);
    EXPECT_EQ(s.GetSegment(1).EndX, 1.0);
    EXPECT_EQ(s.GetSegment(2).EndX, 1.7e308);
    EXPECT_EQ(e.GetValueAt(-5.0), 0.0);
    EXPECT_EQ(e.GetValueAt(0.25), 0.25);
    EXPECT_EQ(e.GetValueAt(7.0), 1.0);
}

TEST(YEnvelopeSegmentsTest, CurvedShapesAtKnownPoints)
{
    const struct
    {
        int32_t type;
        double curvature;
        uint8_t flags;
        double x, value;
    } cases[] = {
        {1, 0.5, 0x8C, 0.5, 0.28125},            // Mode 2: 0.5 * 0.5 + 0.5 * 0.0625
        {1, -0.5, 0x8C, 0.5, 1.0 - 0.28125},     // the mirror image
        {0, 0.0, 0x8C, 0.3, 0.3},                // no curvature: linear
        {0, 0.5, 0x8C, 0.5, 0.5 * 0.5 + 0.5 * 0.25},       // s0 = 0.5, q = 0.5
        {2, 0.0, 0x8C, 0.5, 0.5},
        {2, 1.0 / 3.0, 0x8C, 0.5, 1.0 - std::pow(1.0 - std::pow(0.5, std::exp(1.0)), std::exp(-1.0))},
        {4, 0.5, 0x8C, 0.5, 0.5},               // Double 1 passes through the middle
        {5, 0.3, 0x8C, 0.5, 0.5},               // Double 2 likewise
        {8, 0.25, 0x8C, 0.6, 0.5},              // 4 stairs
        {8, 0.25, 0x8C, 1.0 - 1e-9, 0.75},
        {8, 0.1, 0x8C, 0.9, 0.0},               // t = 0.64: one stair, a constant
        {8, 0.1, 0x0C, 0.9, 0.0},
        {9, 0.125, 0x8C, 0.4, 1.0},             // one pulse, high first
        {9, 0.125, 0x8C, 0.6, 0.0},
        {9, -0.125, 0x8C, 0.4, 0.0},            // low first
        {10, 0.25, 0x8C, 0.375, 0.5},           // 4 teeth: frac(1.5) = 0.5
        {10, -0.25, 0x8C, 0.375, 0.5},
        {11, 0.25, 0x8C, 0.0, 0.0},             // 3.5 triangles from the base
        {11, 0.25, 0x8C, 1.0 - 1e-12, 1.0},     // ending at the far level
        {12, 0.125, 0x8C, 0.0, 0.0},            // one half wave from the base ...
        {12, 0.125, 0x8C, 1.0 - 1e-12, 1.0},    // ... to the far level
        {12, 0.125, 0x8C, 0.5, 0.5},
    };
    for (const auto& c : cases)
    {
        YEnvelope e;
        MakePair(e, c.type, c.curvature, c.flags);
        EXPECT_NEAR(e.GetValueAt(c.x), c.value, 1e-9) << "type " << c.type << " c " << c.curvature << " x " << c.x;
    }
}

TEST(YEnvelopeSegmentsTest, Free1FollowsTheBezierCurve)
{
    YEnvelope e;
    MakePair(e, 3, 0.5);
    e.GetPoint(0).CurvatureX = -0.5;
    e.UpdatePoints();
    // Control point (0.25, 0.75); at t = 0.5 the curve is at x = 0.375, y = 0.625.
    EXPECT_NEAR(e.GetValueAt(0.375), 0.625, 1e-12);
    // Curvature X 0 makes x linear in t (the plain form).
    e.GetPoint(0).CurvatureX = 0.0;
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    ASSERT_NE(s.GetSegment(1).As<YSegmentFree1>(), nullptr);
    EXPECT_EQ(s.GetSegment(1).As<YSegmentFree1>()->Plain, 1);
    EXPECT_NEAR(s.ValueAt(0.5), 0.625, 1e-12);
}

TEST(YEnvelopeSegmentsTest, DegenerateInputs)
{
    YEnvelope e;
    e.MinY = 0.0;
    e.MaxY = 2.0;
    YEnvelopeSegments s;
    s.Build(e, true, false);
    ASSERT_EQ(s.GetSegmentCount(), 1);
    EXPECT_EQ(s.ValueAt(-1e9), 1.0);
    EXPECT_EQ(s.ValueAt(12.0), 1.0);

    e.AddPoint(MakePoint(0.5, 0.25));
    e.UpdatePoints();
    s.Build(e, true, false);
    ASSERT_EQ(s.GetSegmentCount(), 1);
    EXPECT_EQ(s.ValueAt(0.0), 0.25);

    // A jump: just below it the left value, at it the right one.
    e.DeletePoints();
    e.AddPoint(MakePoint(0.0, 0.0));
    e.AddPoint(MakePoint(0.5, 0.2));
    e.AddPoint(MakePoint(0.5, 0.8));
    e.AddPoint(MakePoint(1.0, 0.8));
    e.UpdatePoints();
    s.Build(e, true, false);
    ExpectWellFormed(s);
    EXPECT_NEAR(s.ValueAt(0.5 - 1e-9), 0.2, 1e-8);
    EXPECT_EQ(s.ValueAt(0.5), 0.8);
}

TEST(YEnvelopeSegmentsTest, BuildCompilesOnlyWhenTheEnvelopeChanged)
{
    YEnvelope e;
    MakePair(e, 1, 0.0);
    // A random start below -1 advances to 0, which never counts as current.
    e.SetChangeCounter(100);
    YEnvelopeSegments s;
    EXPECT_TRUE(s.Build(e, false, false));
    EXPECT_FALSE(s.Build(e, false, false));
    EXPECT_TRUE(s.Build(e, false, true));
    e.UpdatePoints();
    EXPECT_TRUE(s.Build(e, false, false));
    YEnvelope other;
    other.CopyFrom(e);
    other.SetChangeCounter(e.GetChangeCounter());
    EXPECT_TRUE(s.Build(other, false, false));
    e.SetChangeCounter(0);
    EXPECT_TRUE(s.Build(e, false, false));
    EXPECT_TRUE(s.Build(e, false, false));
    s.Reset();
    e.SetChangeCounter(5);
    EXPECT_TRUE(s.Build(e, false, false));
    s.Clear();
    EXPECT_EQ(s.GetSegmentCount(), 0);
    EXPECT_FALSE(s.Build(e, false, false));
}

TEST(YEnvelopeSegmentsTest, InvalidTypeThrows)
{
    YEnvelope e;
    MakePair(e, 13, 0.5);
    YEnvelopeSegments s;
    try
    {
        s.Build(e, true, true);
        FAIL();
    }
    catch (const YException& ex)
    {
        EXPECT_EQ(ex.GetMessage().ToUtf8(), "Invalid control point type.");
    }
    e.GetPoint(0).Type = -1;
    EXPECT_THROW(s.Build(e, true, true), YException);
}

TEST(YEnvelopeSegmentsTest, ParameterModeCompilesTheParameterView)
{
    YEnvelope e;
    MakePair(e, 1, 0.0);
    e.EnvelopeFlags |= YEnvelope::ParameterMode;
    e.GetParameterPoint(1).Y = 0.5;
    e.AdvanceChangeCounter();
    YEnvelopeSegments s;
    s.Build(e, false, false);
    EXPECT_NEAR(s.ValueAt(1.0), 0.5, 1e-15);
    s.Build(e, true, true);
    EXPECT_NEAR(s.ValueAt(1.0), 1.0, 1e-15);

    // A view out of order is sorted.
    e.GetParameterPoint(0).X = 0.8;
    e.GetParameterPoint(1).X = 0.2;
    s.Build(e, false, true);
    ExpectWellFormed(s);
    EXPECT_EQ(s.GetSegment(0).EndX, 0.2);
}

TEST(YEnvelopeSegmentsTest, Smooth1TakesTheNeighbourSlopes)
{
    YEnvelope e;
    e.AddPoint(MakePoint(0.0, 0.0, 0));
    e.AddPoint(MakePoint(1.0, 1.0, 6));
    e.AddPoint(MakePoint(2.0, 0.0, 0));
    e.AddPoint(MakePoint(3.0, 0.0, 0));
    e.MaxX = 3.0;
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    ExpectWellFormed(s);
    const YEnvelopeSegment& spline = s.GetSegment(2);
    ASSERT_NE(spline.As<YSegmentSmooth>(), nullptr);
    EXPECT_NEAR(spline.SlopeRight(1.0), 1.0, 1e-12);
    EXPECT_NEAR(spline.SlopeLeft(2.0), 0.0, 1e-12);
    EXPECT_NEAR(spline.ValueAt(1.0), 1.0, 1e-12);
    EXPECT_NEAR(spline.ValueAt(2.0), 0.0, 1e-12);

    // Two Smooth 1 segments in a row meet with a horizontal tangent.
    e.GetPoint(2).Type = 6;
    e.UpdatePoints();
    s.Build(e, true, false);
    EXPECT_NEAR(s.GetSegment(2).SlopeLeft(2.0), 0.0, 1e-12);
    EXPECT_NEAR(s.GetSegment(3).SlopeRight(2.0), 0.0, 1e-12);
}

TEST(YEnvelopeSegmentsTest, Smooth2FlattensAtPointsNotAboveTheirNeighbours)
{
    YEnvelope e;
    e.MaxX = 3.0;
    e.MaxY = 2.0;
    e.AddPoint(MakePoint(0.0, 0.0, 7));
    e.AddPoint(MakePoint(1.0, 1.0, 7));
    e.AddPoint(MakePoint(2.0, 2.0, 7));
    e.AddPoint(MakePoint(3.0, 0.0, 7));
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    ExpectWellFormed(s);
    // Point 1 lies above its lower neighbour: the mean of the two chords (1 and 1).
    EXPECT_NEAR(s.GetSegment(2).SlopeLeft(1.0), 1.0, 1e-12);
    EXPECT_NEAR(s.GetSegment(2).SlopeRight(1.0), 1.0, 1e-12);
    // Point 2: chords 1 and -2 give -0.5; the first point, with no point before, is flat.
    EXPECT_NEAR(s.GetSegment(2).SlopeLeft(2.0), -0.5, 1e-12);
    EXPECT_NEAR(s.GetSegment(1).SlopeRight(0.0), 0.0, 1e-12);
}

TEST(YEnvelopeSegmentsTest, SmoothedCornerIsTangentToBothNeighbours)
{
    YEnvelope e;
    e.MaxX = 2.0;
    e.AddPoint(MakePoint(0.0, 0.0));
    Point& corner = e.AddPoint(MakePoint(1.0, 1.0));
    corner.SmoothingLeft = 0.5;
    e.AddPoint(MakePoint(2.0, 0.0));
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    ExpectWellFormed(s);
    ASSERT_EQ(s.GetSegmentCount(), 5);
    EXPECT_EQ(s.GetSegment(1).EndX, 0.75);
    const YEnvelopeSegment& round = s.GetSegment(2);
    ASSERT_NE(round.As<YSegmentFree1>(), nullptr);
    EXPECT_EQ(round.EndX, 1.25);
    EXPECT_NEAR(round.ValueAt(0.75), 0.75, 1e-12);
    EXPECT_NEAR(round.ValueAt(1.25 - 1e-12), 0.75, 1e-9);
    EXPECT_NEAR(round.SlopeRight(0.75), 1.0, 1e-4);
    EXPECT_NEAR(round.SlopeLeft(1.25), -1.0, 1e-4);
    EXPECT_NEAR(round.ValueAt(1.0), 0.875, 1e-12);

    // "Faster smoothing" uses the Hermite cubic with the same ends and slopes.
    e.GetPoint(1).SmoothingType = 1;
    e.UpdatePoints();
    s.Build(e, true, false);
    ASSERT_NE(s.GetSegment(2).As<YSegmentSmooth>(), nullptr);
    EXPECT_NEAR(s.GetSegment(2).SlopeRight(0.75), 1.0, 1e-12);
    EXPECT_NEAR(s.GetSegment(2).SlopeLeft(1.25), -1.0, 1e-12);

    // Not proportional, one side only: the right span reaches the midpoint.
    e.GetPoint(1).Flags &= static_cast<uint8_t>(~(YEnvelope::Proportional | YEnvelope::LockSides));
    e.GetPoint(1).SmoothingLeft = 0.0;
    e.GetPoint(1).SmoothingRight = 1.0;
    e.UpdatePoints();
    s.Build(e, true, false);
    const YEnvelopeSegments::Span span = s.GetSmoothingSpan(1);
    EXPECT_EQ(span.A, 1.0);
    EXPECT_EQ(span.B, 1.5);
}

TEST(YEnvelopeSegmentsTest, ZeroTailStart)
{
    YEnvelope e;
    e.MaxX = 3.0;
    e.AddPoint(MakePoint(0.0, 1.0));
    e.AddPoint(MakePoint(1.0, 0.0));
    e.AddPoint(MakePoint(2.0, 0.0));
    e.AddPoint(MakePoint(3.0, 0.0));
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    EXPECT_EQ(s.GetZeroTailStart(), 1.0);

    // Smoothing the first zero point moves the tail to the end of its span.
    e.GetPoint(1).SmoothingLeft = 0.5;
    e.UpdatePoints();
    s.Build(e, true, false);
    EXPECT_EQ(s.GetZeroTailStart(), 1.25);

    e.GetPoint(3).Y = 0.5;
    e.UpdatePoints();
    s.Build(e, true, false);
    EXPECT_EQ(s.GetZeroTailStart(), YEnvelopeSegments::Far);
}

TEST(YEnvelopeSegmentsTest, BlockFormsMatchSingleValues)
{
    // Every type, both curvature signs, a smoothed corner, evaluated three ways.
    for (int32_t type = 0; type < 13; ++type)
        for (double c : {0.4, -0.3})
        {
            YEnvelope e;
            e.MaxX = 4.0;
            e.AddPoint(MakePoint(0.0, 0.1, type, c));
            e.AddPoint(MakePoint(1.0, 0.9, type, c)).SmoothingLeft = 0.3;
            e.AddPoint(MakePoint(2.5, 0.2, type, c));
            e.AddPoint(MakePoint(4.0, 0.7, type, c));
            e.GetPoint(0).CurvatureX = 0.2;
            e.UpdatePoints();
            YEnvelopeSegments s;
            s.Build(e, true, false);
            ExpectWellFormed(s);
            constexpr int32_t n = 301;
            // Positions chosen off every stair and pulse edge.
            const double start = -0.3137, step = 0.0151371;
            std::vector<float> ramp(n), xs(n), block(n);
            s.EvalRamp(ramp.data(), start, step, n);
            for (int32_t k = 0; k < n; ++k)
                xs[k] = float(start + k * step);
            s.ProcessBlock(block.data(), xs.data(), n);
            YEnvelopeSegments reference;
            reference.CopyFrom(s);
            for (int32_t k = 0; k < n; ++k)
            {
                const double x = start + k * step;
                // Float results (several shapes compute in float); a corner smoothed at a saw
                // edge takes a very steep slope, so the tolerance is relative.
                const double expected = reference.ValueAt(x), fromFloat = reference.ValueAt(double(xs[k]));
                EXPECT_NEAR(ramp[k], expected, 4e-6 * std::max(1.0, std::fabs(expected))) << type << " " << c << " " << x;
                EXPECT_NEAR(block[k], fromFloat, 4e-6 * std::max(1.0, std::fabs(fromFloat))) << type << " " << c << " " << x;
            }
            // Segment by segment, the double ramp and array forms agree with ValueAt (the
            // wider kernel bodies fuse and approximate powers and sines in the last bits).
            for (int32_t i = 1; i + 1 < s.GetSegmentCount(); ++i)
            {
                const YEnvelopeSegment& seg = s.GetSegment(i);
                const double x0 = s.GetSegment(i - 1).EndX, x1 = seg.EndX;
                // Positions off the edges of the periodic shapes: the ramp forms its
                // positions by running addition.
                const double first = x0 + 0.0137 * (x1 - x0), step = (x1 - x0) / 8.5;
                double r[8], a[8], in[8];
                seg.EvalRamp(r, first, step, 8);
                for (int k = 0; k < 8; ++k)
                    in[k] = first + k * step;
                seg.EvalArray(a, in, 8);
                for (int k = 0; k < 8; ++k)
                {
                    const double v = seg.ValueAt(in[k]), tolerance = 1e-12 * std::max(1.0, std::fabs(v));
                    EXPECT_NEAR(r[k], v, tolerance) << type << " " << c << " " << in[k];
                    EXPECT_NEAR(a[k], v, tolerance) << type << " " << c << " " << in[k];
                }
            }
        }
}

TEST(YEnvelopeSegmentsTest, TwoPieceRampPutsTheMiddleIntoTheFirstHalf)
{
    YSegmentDouble1 shape;
    shape.First = YEnvelopeSegments::MakeQuarticPiece(std::array<double, 5>{0, 0, 0, 0, 0}.data(), 0.0, 1.0, 0.5, 1.0);
    shape.Second = YEnvelopeSegments::MakeQuarticPiece(std::array<double, 5>{0, 0, 0, 0, 0}.data(), 0.5, 2.0, 1.0, 2.0);
    shape.Middle = 0.5;
    const YEnvelopeSegment seg(1.0, shape);
    float ramp[4];
    seg.EvalRamp(ramp, 0.25, 0.25, 4);
    EXPECT_EQ(ramp[0], 1.0f);
    EXPECT_EQ(ramp[1], 1.0f); // 0.5 lies on the middle: first half
    EXPECT_EQ(ramp[2], 2.0f);
    float xs[2] = {0.5f, 0.25f}, values[2];
    seg.EvalArray(values, xs, 2);
    EXPECT_EQ(values[0], 2.0f); // arrays send the middle to the second half
    EXPECT_EQ(values[1], 1.0f);
    // A ramp that does not advance stays in the half where it starts.
    seg.EvalRamp(ramp, 0.25, 0.0, 4);
    EXPECT_EQ(ramp[3], 1.0f);
}

TEST(YEnvelopeSegmentsTest, CoefficientHelpers)
{
    const YSegmentSmooth cubic = YEnvelopeSegments::MakeHermiteCubic(1.0, 2.0, 0.5, 3.0, -1.0, -2.0);
    EXPECT_NEAR(cubic.ValueAt(1.0), 2.0, 1e-12);
    EXPECT_NEAR(cubic.ValueAt(3.0), -1.0, 1e-12);
    EXPECT_NEAR(cubic.Slope(1.0), 0.5, 1e-12);
    EXPECT_NEAR(cubic.Slope(3.0), -2.0, 1e-12);

    const double unit[5] = {1.0, -2.0, 0.5, 0.25, 0.125};
    const YSegmentMode2 quartic = YEnvelopeSegments::MakeQuarticPiece(unit, 2.0, 1.0, 4.0, 3.0);
    const double u = 0.3;
    const double expected = (unit[0] * u * u * u * u + unit[1] * u * u * u + unit[2] * u * u + unit[3] * u + unit[4]) * 2.0 + 1.0;
    EXPECT_NEAR(quartic.ValueAt(2.0 + u * 2.0), expected, 1e-12);

    const YSegmentFree1 curve = YEnvelopeSegments::MakeQuadraticCurve(0.0, 0.0, 0.9, 0.1, 1.0, 1.0);
    // t = 0.5: x = 0.2 * 0.5 + 0.25 ... = 2 * 0.25 * 0.9 + 0.25 = 0.7, y = 0.05 + 0.25 = 0.3.
    EXPECT_NEAR(curve.ValueAt(0.7), 0.3, 1e-12);
}

TEST(YEnvelopeSegmentsTest, CursorSearchesBothWays)
{
    YEnvelope e;
    e.MaxX = 4.0;
    for (int i = 0; i <= 4; ++i)
        e.AddPoint(MakePoint(i, i % 2));
    e.UpdatePoints();
    YEnvelopeSegments s;
    s.Build(e, true, false);
    EXPECT_EQ(s.FindSegment(3.5), 4);
    EXPECT_EQ(s.GetCursorX(), 3.5);
    EXPECT_EQ(s.FindSegment(0.5), 1);
    EXPECT_EQ(s.FindSegment(-1.0), 0);
    EXPECT_EQ(s.FindSegment(1e300), 5);
    EXPECT_NEAR(s.ValueAt(2.25), 0.25, 1e-15);
    float out[4];
    s.EvalRamp(out, 0.5, 1.0, 4);
    EXPECT_EQ(s.GetCursorX(), 4.5);
    EXPECT_EQ(s.GetCursorIndex(), 4);
    EXPECT_FLOAT_EQ(out[3], 0.5f);
}

// Out-of-order positions, the segment ends, infinities and NaN, all inside the array.
TEST(YEnvelopeSegmentsTest, ProcessBlockCoversEveryPositionAndKeepsTheCursor)
{
    YEnvelope e;
    MakePair(e, 1, 0.0); // constant 0, y = x up to 1, constant 1
    YEnvelopeSegments s;
    s.Build(e, true, false);
    s.ValueAt(0.5);
    const int32_t cursor = s.GetCursorIndex();
    const double cursorX = s.GetCursorX();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> x = {0.25f, 0.5f, 0.75f, 1.0f, 2.0f, -5.0f, 0.0f, inf, 0.5f, -inf, std::nanf(""),
                                  0.3f, 7.0f, 0.4f, 1e30f, -1e30f};
    const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.0f,
                                         0.3f, 1.0f, 0.4f, 1.0f, 0.0f};
    std::vector<float> out(x.size() + 1, 9.0f);
    s.ProcessBlock(out.data(), x.data(), int32_t(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
    {
        if (std::isnan(x[i]))
        {
            EXPECT_TRUE(std::isnan(out[i]) || out[i] == expected[i]) << i;
        }
        else
        {
            EXPECT_EQ(out[i], expected[i]) << x[i];
        }
    }
    EXPECT_EQ(out[x.size()], 9.0f);
    EXPECT_EQ(s.GetCursorIndex(), cursor);
    EXPECT_EQ(s.GetCursorX(), cursorX);

    // In place, and a count of 0 writes nothing.
    std::vector<float> inPlace = x;
    s.ProcessBlock(inPlace.data(), inPlace.data(), int32_t(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
    {
        if (!std::isnan(x[i]))
        {
            EXPECT_EQ(inPlace[i], expected[i]);
        }
    }
    s.ProcessBlock(out.data(), x.data(), 0);
    EXPECT_EQ(out[0], 0.25f);
}

// The batched lookup gives ValueAt's values bit for bit and leaves the cursor where
// ValueAt one position at a time leaves it: curves of one segment, of a few with a
// smoothed corner and equal ends, of straight lines only, and of more than the grouped
// limit; a dense sweep in shuffled order with the ends themselves, infinities and NaN
// (also first in a chunk), and the same positions in rising and in falling order (long
// runs in one segment, each left at every place in a group of four); in place; chunk
// edges.
TEST(YEnvelopeSegmentsTest, ValuesAtMatchesValueAtOneByOne)
{
    std::vector<YEnvelope> curves(5);
    curves[0].AddPoint(MakePoint(0.3, 0.6));
    // Straight lines only, and flat ends.
    YEnvelope& straight = curves[4];
    straight.MaxX = 3.0;
    for (double x : {0.2, 0.9, 1.7, 2.6})
        straight.AddPoint(MakePoint(x, x == 1.7 ? 0.2 : 1.0 - x / 4.0));
    MakePair(curves[1], 2, 0.35);
    curves[1].GetPoint(0).SmoothingLeft = 0.2;
    YEnvelope& stepped = curves[2];
    stepped.MaxX = 4.0;
    for (double x : {0.0, 1.0, 1.0, 2.5, 4.0})
        stepped.AddPoint(MakePoint(x, x * x / 8.0 + (x == 1.0 ? 0.3 : 0.0)));
    stepped.GetPoint(3).SmoothingLeft = 0.4;
    YEnvelope& many = curves[3];
    many.MaxX = 40.0;
    for (int32_t i = 0; i <= 40; ++i)
        many.AddPoint(MakePoint(i, (i * 7 % 11) / 10.0, i % 3 == 0 ? 2 : 1, 0.2));
    const double inf = std::numeric_limits<double>::infinity();
    enum class Order { Shuffled, Rising, Falling };
    for (YEnvelope& e : curves)
        for (Order order : {Order::Shuffled, Order::Rising, Order::Falling})
        {
            e.UpdatePoints();
            YEnvelopeSegments batched;
            batched.Build(e, true, false);
            ExpectWellFormed(batched);
            std::vector<double> x;
            for (int32_t k = 0; k < 700; ++k)
                x.push_back(-1.0 + e.MaxX * 1.2 * ((k * 263) % 700) / 700.0);
            for (int32_t i = 0; i + 1 < batched.GetSegmentCount(); ++i)
                x.insert(x.begin() + 3 * i, batched.GetSegment(i).EndX);
            if (order != Order::Shuffled)
            {
                std::sort(x.begin(), x.end());
                if (order == Order::Falling)
                    std::reverse(x.begin(), x.end());
            }
            for (double special : {inf, -inf, std::nan(""), 0.5, std::nan("")})
                x.insert(x.begin() + 260, special);
            // NaN first of all and first in the second chunk: the segment the cursor holds.
            x.insert(x.begin(), std::nan(""));
            x[256] = std::nan("");
            YEnvelopeSegments single;
            single.CopyFrom(batched);
            batched.ValueAt(0.7);
            single.ValueAt(0.7);
            std::vector<double> out(x.size() + 1, 9.0), inPlace = x;
            batched.ValuesAt(out.data(), x.data(), int32_t(x.size()));
            for (size_t i = 0; i < x.size(); ++i)
            {
                const double expected = single.ValueAt(x[i]);
                if (std::isnan(expected))
                    EXPECT_TRUE(std::isnan(out[i])) << i;
                else
                    EXPECT_EQ(out[i], expected) << e.GetPointCount() << " at " << x[i] << ", order " << int(order);
            }
            EXPECT_EQ(out[x.size()], 9.0);
            EXPECT_EQ(batched.GetCursorIndex(), single.GetCursorIndex());
            EXPECT_EQ(batched.GetCursorX(), single.GetCursorX());
            // From the same cursor, so that the leading NaN reads the same segment.
            batched.ValueAt(0.7);
            batched.ValuesAt(inPlace.data(), inPlace.data(), int32_t(x.size()));
            for (size_t i = 0; i < x.size(); ++i)
            {
                if (!std::isnan(out[i]))
                {
                    EXPECT_EQ(inPlace[i], out[i]) << i;
                }
            }
            EXPECT_EQ(batched.GetCursorX(), single.GetCursorX());
        }
}
