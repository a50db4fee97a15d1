#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

// The shapes of a compiled envelope. Each shape holds its coefficients (in global x unless
// it keeps an offset of its own) and gives its value at one x; shapes with a closed-form
// derivative give it as Slope, the others are differentiated numerically by the segment.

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
struct YSegmentLinear
{
    double Offset = 0.0;
    double Gradient = 0.0;
    double ValueAt(double x) const { return Gradient * x + Offset; }
    double Slope(double) const { return Gradient; }
};

// y = (A x + B) x + C.
struct YSegmentMode1
{
    double A = 0.0, B = 0.0, C = 0.0;
    double ValueAt(double x) const { return (A * x + B) * x + C; }
    double Slope(double x) const { return 2.0 * A * x + B; }
};

// w = x - x0; y = y0 + k1 w + k2 w^2 + k3 w^3 + k4 w^4.
struct YSegmentMode2
{
    double Offset = 0.0; // -x0
    double K4 = 0.0, K3 = 0.0, K2 = 0.0, K1 = 0.0, Y0 = 0.0;
    double ValueAt(double x) const
    {
        const double w = x + Offset;
        return (((K4 * w + K3) * w + K2) * w + K1) * w + Y0;
    }
    double Slope(double x) const
    {
        const double w = x + Offset;
        return ((4.0 * K4 * w + 3.0 * K3) * w + 2.0 * K2) * w + K1;
    }
};

// v = (x - x0) / dx; y = y0 + dy (1 - max(1 - v^p, 0)^(1/p)).
struct YSegmentMode3
{
    double Offset = 0.0; // -x0
    double Scale = 0.0;  // 1 / dx
    double Base = 0.0;
    double Height = 0.0;
    double P = 1.0;
    double Q = 1.0; // 1 / p
    double ValueAt(double x) const
    {
        // Positions before the first point do not occur inside the segment; they read as
        // the first point instead of a power of a negative number.
        const double v = std::fmax((x + Offset) * Scale, 0.0);
        const double w = std::fmax(1.0 - std::pow(v, P), 0.0);
        return (1.0 - std::pow(w, Q)) * Height + Base;
    }
};

// A quadratic Bezier curve: with Plain clear t = O + sqrt(V + G x) / G and
// y = (A t + B) t + C; with Plain set y = (A x + B) x + C.
struct YSegmentFree1
{
    double A = 0.0, B = 0.0, C = 0.0;
    int32_t Plain = 0;
    double O = 0.0, V = 0.0, G = 0.0, InverseG = 0.0;
    double ValueAt(double x) const
    {
        if (Plain)
            return (A * x + B) * x + C;
        const double t = std::sqrt(std::fmax(V + G * x, 0.0)) * InverseG + O;
        return (A * t + B) * t + C;
    }
};

// y = ((a3 x + a2) x + a1) x + a0.
struct YSegmentSmooth
{
    double A3 = 0.0, A2 = 0.0, A1 = 0.0, A0 = 0.0;
    double ValueAt(double x) const { return ((A3 * x + A2) * x + A1) * x + A0; }
    double Slope(double x) const { return (3.0 * A3 * x + 2.0 * A2) * x + A1; }
};

// Two halves joined at the middle x: x below it takes the first half.
template <typename Half>
struct YTwoPieceSegment
{
    Half First;
    Half Second;
    double Middle = 0.0;
    double ValueAt(double x) const { return x < Middle ? First.ValueAt(x) : Second.ValueAt(x); }
};

struct YSegmentDouble1 : YTwoPieceSegment<YSegmentMode2>
{
};

struct YSegmentDouble2 : YTwoPieceSegment<YSegmentMode3>
{
};

// y0 + trunc((x - x0) / s) h.
struct YSegmentStairs
{
    double X0 = 0.0, Y0 = 0.0, Width = 0.0, InverseWidth = 0.0, Height = 0.0;
    double ValueAt(double x) const { return Y0 + TruncateToInt32((x - X0) * InverseWidth) * Height; }
    double Slope(double) const { return 0.0; }
};

// L0 when trunc((x - x0) / s) is even, else L1.
struct YSegmentPulses
{
    double X0 = 0.0, Level0 = 0.0, Level1 = 0.0, HalfPeriod = 0.0, InverseHalfPeriod = 0.0;
    double ValueAt(double x) const
    {
        const int64_t k = static_cast<int64_t>(TruncateToInt32((x - X0) * InverseHalfPeriod));
        return (k & 1) == 0 ? Level0 : Level1;
    }
    double Slope(double) const { return 0.0; }
};

// b + frac((x - x0) k) h.
struct YSegmentSaw
{
    double X0 = 0.0, Base = 0.0, Height = 0.0, K = 0.0;
    double ValueAt(double x) const
    {
        const double v = (x - X0) * K;
        return Base + (v - std::floor(v)) * Height;
    }
};

// b + (1 - |2 frac((x - x0) k) - 1|) h.
struct YSegmentTriangles
{
    double X0 = 0.0, Base = 0.0, Height = 0.0, K = 0.0;
    double ValueAt(double x) const
    {
        const double v = (x - X0) * K;
        return Base + (1.0 - std::fabs(2.0 * (v - std::floor(v)) - 1.0)) * Height;
    }
};

// m + a sin((x - x0) w - pi/2).
struct YSegmentSines
{
    double X0 = 0.0, Middle = 0.0, Amplitude = 0.0, Omega = 0.0;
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
    // out[i] = value at start + i * step.
    void EvalRamp(float* out, double start, double step, int32_t count) const { Ramp(out, start, step, count); }
    void EvalRamp(double* out, double start, double step, int32_t count) const { Ramp(out, start, step, count); }
    // out[i] = value at in[i]; out may be the same array as in.
    void EvalArray(float* out, const float* in, int32_t count) const { Array(out, in, count); }
    void EvalArray(double* out, const double* in, int32_t count) const { Array(out, in, count); }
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
    template <typename T>
    void Ramp(T* out, double start, double step, int32_t count) const;
    template <typename T>
    void Array(T* out, const T* in, int32_t count) const;

    Shape m_Shape;
};

static_assert(std::is_trivially_copyable_v<YEnvelopeSegment>, "segments are copied as plain values");

template <typename T>
void YEnvelopeSegment::Ramp(T* out, double start, double step, int32_t count) const
{
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            int32_t i = 0;
            if constexpr (std::is_base_of_v<YTwoPieceSegment<YSegmentMode2>, S> ||
                          std::is_base_of_v<YTwoPieceSegment<YSegmentMode3>, S>)
            {
                // The ramp is cut where it crosses the middle: a position that lies exactly
                // on the middle still belongs to the first half.
                if (start < s.Middle)
                {
                    double lead = count;
                    if (step > 0.0)
                        lead = std::fmin(lead, std::floor((s.Middle - start) / step) + 1.0);
                    for (; i < static_cast<int32_t>(lead); ++i)
                        out[i] = static_cast<T>(s.First.ValueAt(start + i * step));
                }
                for (; i < count; ++i)
                    out[i] = static_cast<T>(s.Second.ValueAt(start + i * step));
            }
            else
            {
                for (; i < count; ++i)
                    out[i] = static_cast<T>(s.ValueAt(start + i * step));
            }
        },
        m_Shape);
}

template <typename T>
void YEnvelopeSegment::Array(T* out, const T* in, int32_t count) const
{
    std::visit(
        [&](const auto& s) {
            for (int32_t i = 0; i < count; ++i)
                out[i] = static_cast<T>(s.ValueAt(static_cast<double>(in[i])));
        },
        m_Shape);
}
