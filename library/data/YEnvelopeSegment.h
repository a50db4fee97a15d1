#pragma once

#include "simd/segments/YSegmentCoefficients.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

// The shapes of a compiled envelope. Each shape is the coefficient record its segment
// evaluators read (in global x unless it keeps an offset of its own) and gives its value
// at one x; shapes with a closed-form derivative give it as Slope, the others are
// differentiated numerically by the segment.

// Truncation toward zero to a 32-bit integer, saturating (and 0 for not-a-number), so that
// extreme coordinates never reach an undefined conversion.
inline double TruncateToInt32(double value)
{
    if (!(value == value))
        return 0.0;
    if (value >= 2147483647.0)
        return 2147483647.0;
    if (value <= -2147483648.0)
        return -2147483648.0;
    return static_cast<double>(static_cast<int32_t>(value));
}

struct YSegmentConstant
{
    double Value = 0.0;
    double ValueAt(double) const { return Value; }
    double Slope(double) const { return 0.0; }
};

// y = k x + o.
struct YSegmentLinear : YLinearCoefficients
{
    double ValueAt(double x) const { return Gradient * x + Offset; }
    double Slope(double) const { return Gradient; }
};

// y = (A x + B) x + C.
struct YSegmentMode1 : YQuadraticCoefficients
{
    double ValueAt(double x) const { return (A * x + B) * x + C; }
    double Slope(double x) const { return 2.0 * A * x + B; }
};

// w = x - x0; y = y0 + k1 w + k2 w^2 + k3 w^3 + k4 w^4.
inline double QuarticValueAt(const YQuarticCoefficients& q, double x)
{
    const double w = x + q.Offset;
    return (((q.K4 * w + q.K3) * w + q.K2) * w + q.K1) * w + q.Y0;
}

struct YSegmentMode2 : YQuarticCoefficients
{
    double ValueAt(double x) const { return QuarticValueAt(*this, x); }
    double Slope(double x) const
    {
        const double w = x + Offset;
        return ((4.0 * K4 * w + 3.0 * K3) * w + 2.0 * K2) * w + K1;
    }
};

// v = (x - x0) / dx; y = y0 + dy (1 - max(1 - v^p, 0)^(1/p)).
inline double PowerCurveValueAt(const YPowerCurveCoefficients& c, double x)
{
    // Positions before the first point do not occur inside the segment; they read as
    // the first point instead of a power of a negative number.
    const double v = std::fmax((x + c.Offset) * c.Scale, 0.0);
    const double w = std::fmax(1.0 - std::pow(v, c.P), 0.0);
    return (1.0 - std::pow(w, c.Q)) * c.Height + c.Base;
}

struct YSegmentMode3 : YPowerCurveCoefficients
{
    double ValueAt(double x) const { return PowerCurveValueAt(*this, x); }
};

// A quadratic Bezier curve: with Plain clear t = O + sqrt(V + G x) / G and
// y = (A t + B) t + C; with Plain set y = (A x + B) x + C.
struct YSegmentFree1 : YRootQuadraticCoefficients
{
    double ValueAt(double x) const
    {
        if (Plain)
            return (A * x + B) * x + C;
        const double t = std::sqrt(std::fmax(V + G * x, 0.0)) * InverseG + O;
        return (A * t + B) * t + C;
    }
};

// y = ((a3 x + a2) x + a1) x + a0.
struct YSegmentSmooth : YCubicCoefficients
{
    double ValueAt(double x) const { return ((A3 * x + A2) * x + A1) * x + A0; }
    double Slope(double x) const { return (3.0 * A3 * x + 2.0 * A2) * x + A1; }
};

// Two halves joined at the middle x: x below it takes the first half.
struct YSegmentDouble1 : YTwoPieceQuarticCoefficients
{
    double ValueAt(double x) const { return QuarticValueAt(x < Middle ? First : Second, x); }
};

struct YSegmentDouble2 : YTwoPiecePowerCurveCoefficients
{
    double ValueAt(double x) const { return PowerCurveValueAt(x < Middle ? First : Second, x); }
};

// y0 + trunc((x - x0) / s) h.
struct YSegmentStairs : YStairsCoefficients
{
    double ValueAt(double x) const { return Y0 + TruncateToInt32((x - X0) * InverseWidth) * Height; }
    double Slope(double) const { return 0.0; }
};

// L0 when trunc((x - x0) / s) is even, else L1.
struct YSegmentPulses : YPulsesCoefficients
{
    double ValueAt(double x) const
    {
        const int64_t k = static_cast<int64_t>(TruncateToInt32((x - X0) * InverseHalfPeriod));
        return (k & 1) == 0 ? Level0 : Level1;
    }
    double Slope(double) const { return 0.0; }
};

// b + frac((x - x0) k) h.
struct YSegmentSaw : YSawCoefficients
{
    double ValueAt(double x) const
    {
        const double v = (x - X0) * K;
        return Base + (v - std::floor(v)) * Height;
    }
};

// b + (1 - |2 frac((x - x0) k) - 1|) h.
struct YSegmentTriangles : YTrianglesCoefficients
{
    double ValueAt(double x) const
    {
        const double v = (x - X0) * K;
        return Base + (1.0 - std::fabs(2.0 * (v - std::floor(v)) - 1.0)) * Height;
    }
};

// m + a sin((x - x0) w - pi/2).
struct YSegmentSines : YSinesCoefficients
{
    double ValueAt(double x) const { return Middle + Amplitude * std::sin((x - X0) * Omega - 1.5707963267948966); }
};

// One stretch of a compiled envelope: the shape that holds for x below EndX and at or
// above the end of the segment before. Segments are plain values, copied freely.
class YEnvelopeSegment
{
public:
    using Shape = std::variant<YSegmentConstant, YSegmentLinear, YSegmentMode1, YSegmentMode2, YSegmentMode3,
                               YSegmentFree1, YSegmentDouble1, YSegmentDouble2, YSegmentSmooth, YSegmentStairs,
                               YSegmentPulses, YSegmentSaw, YSegmentTriangles, YSegmentSines>;

    YEnvelopeSegment() = default;
    YEnvelopeSegment(double endX, const Shape& shape) : EndX(endX), m_Shape(shape) {}

    double ValueAt(double x) const
    {
        return std::visit([x](const auto& s) { return s.ValueAt(x); }, m_Shape);
    }
    // out[i] = value at start + i * step, through the shape's segment evaluators.
    void EvalRamp(float* out, double start, double step, int32_t count) const;
    void EvalRamp(double* out, double start, double step, int32_t count) const;
    // out[i] = value at in[i]; out may be the same array as in.
    void EvalArray(float* out, const float* in, int32_t count) const;
    void EvalArray(double* out, const double* in, int32_t count) const;
    double SlopeLeft(double x) const;
    double SlopeRight(double x) const;

    const Shape& GetShape() const { return m_Shape; }
    template <typename S>
    const S* As() const
    {
        return std::get_if<S>(&m_Shape);
    }

    double EndX = 0.0;

private:
    Shape m_Shape;
};

static_assert(std::is_trivially_copyable_v<YEnvelopeSegment>, "segments are copied as plain values");
