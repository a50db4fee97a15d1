// The seven curve groups of the waveshaper: each group's curve for the vector forms and
// its antiderivative for the anti-aliased kernel, and the selection table of one copy.
// Included by the three copies after YWaveshaperPacks.inl.

#include "simd/waveshaper/YWaveshaperForms.inl"
#include "simd/waveshaper/YWaveshaperFunctions.inl"

namespace
{
// "Soft 1": the sine, reaching 1 with zero slope at v = pi/2.
struct Soft1Curve
{
    template <typename P>
    static P Apply(P v)
    {
        return Sine(v);
    }
};

struct Soft1Antialiased
{
    static constexpr double kInputScale = 1.5707963267948966;
    static double Integral(double u, bool beyond)
    {
        if (beyond)
            return __builtin_fabs(u) - 0.5707963267948966;
        return 1.0 - cos(u);
    }
    static double Curve(double u) { return Clipped(u, kInputScale, 1.0, sin(u)); }
};

// "Soft 2" and "Folder 1": f(v) = v - 0.15 v^2 - 0.15 v^3, peaking at 0.7248232 with
// zero slope at v = 1.1941919 (the input scale).
struct Soft2Curve
{
    template <typename P>
    static P Apply(P v)
    {
        const P w = P(-0.15f) * v * v;
        return Fma(w, v, w + v);
    }
};

struct Soft2Antialiased
{
    static constexpr double kInputScale = 1.1941918983186133;
    static constexpr double kPeak = 0.7248232177119183;
    static double Integral(double u, bool beyond)
    {
        const double magnitude = __builtin_fabs(u);
        if (beyond)
            return Fma(kPeak, magnitude, -0.31394781631824953);
        return u * u * Fma(-0.05, magnitude, Fma(-0.0375, u * u, 0.5));
    }
    static double Curve(double u)
    {
        const double a = __builtin_fabs(u);
        return Clipped(u, kInputScale, kPeak, __builtin_copysign(a - 0.15 * a * a - 0.15 * a * a * a, u));
    }
};

// "Soft 3": the parabola 1 - (v - 1)^2, reaching 1 with zero slope at v = 1. Formed as
// v (2 - v), which keeps small inputs exact where 1 - (v - 1)^2 would cancel.
struct Soft3Curve
{
    template <typename P>
    static P Apply(P v)
    {
        return v * (P(2.0f) - v);
    }
};

struct Soft3Antialiased
{
    static constexpr double kInputScale = 1.0;
    static double Integral(double u, bool beyond)
    {
        const double magnitude = __builtin_fabs(u);
        if (beyond)
            return magnitude + -0.33333333333333326;
        return Fma(magnitude * -0.3333333333333333, u * u, u * u);
    }
    static double Curve(double u) { return Clipped(u, 1.0, 1.0, 2.0 * u - u * __builtin_fabs(u)); }
};

// "Soft 4": H(y) = y / (1 + (q y)^2) with gain G = C0 and q = C2; C3 is not read. The
// threshold and fold forms keep the curve's argument y between 0 and 1 - T.
template <Form form>
struct Soft4Shape
{
    explicit Soft4Shape(const YWaveShaperParameters& block)
        : gain(block.Coefficients[0]), level(block.Coefficients[1]), scale(block.Coefficients[2]),
          foldScale(block.Coefficients[4]), threshold(block.Threshold), span(1.0f - block.Threshold)
    {
    }

    template <typename P>
    P Denominator(P y) const
    {
        const P scaled = P(scale) * y;
        return Fma(scaled, scaled, P(1.0f));
    }

    template <typename P>
    P operator()(P a) const
    {
        if constexpr (form == Form::Plain)
            return Select(Less(a, P(1.0f)), Divide(P(gain) * a, Denominator(a)), P(level));
        else if constexpr (form == Form::Fold)
        {
            const P v = Fold(a);
            return Divide(P(gain) * v, Denominator(v));
        }
        else if constexpr (form == Form::Threshold)
        {
            const P w = a - P(threshold);
            const P knee = P(gain) * (P(threshold) + Divide(w, Denominator(w)));
            return Select(Less(a, P(threshold)), P(gain) * a, Select(Less(a, P(1.0f)), knee, P(level)));
        }
        else
        {
            const P u = Fold((a - P(threshold)) * P(foldScale)) * P(span);
            const P knee = P(gain) * (P(threshold) + Divide(u, Denominator(u)));
            return Select(Less(a, P(threshold)), P(gain) * a, knee);
        }
    }

    float gain, level, scale, foldScale, threshold, span;
};

struct Soft4Antialiased
{
    static constexpr double kInputScale = 1.0;
    static double Integral(double u, bool beyond)
    {
        if (beyond)
            return Fma(__builtin_fabs(u), 0.5, -0.15342640972002736);
        return 0.5 * log(Fma(u, u, 1.0));
    }
    static double Curve(double u) { return Clipped(u, 1.0, 0.5, u / (1.0 + u * u)); }
};

// "Clip 1": tanh, reaching full scale at v = pi.
struct Clip1Curve
{
    template <typename P>
    static P Apply(P v)
    {
        return Tanh(v);
    }
};

struct Clip1Antialiased
{
    static constexpr double kInputScale = 3.141592653589793;
    static constexpr double kEdgeSlope = 0.99627207622075; // tanh(pi)
    static double Integral(double u, bool beyond)
    {
        const double magnitude = __builtin_fabs(u);
        if (beyond)
            return Fma(kEdgeSlope, magnitude, -0.6795698613736127);
        return log(cosh(magnitude));
    }
    static double Curve(double u) { return Clipped(u, kInputScale, kEdgeSlope, tanh(u)); }
};

// "Clip 2": the rational R(v) = v (v^2 + 27) / (9 v^2 + 27), reaching 1 with zero slope at
// v = 3.
struct Clip2Curve
{
    template <typename P>
    static P Apply(P v)
    {
        const P square = v * v;
        return Divide(v * (square + P(27.0f)), Fma(P(9.0f), square, P(27.0f)));
    }
};

struct Clip2Antialiased
{
    static constexpr double kInputScale = 3.0;
    static double Integral(double u, bool beyond)
    {
        if (beyond)
            return __builtin_fabs(u) - 0.651607518834374;
        const double square = u * u;
        return Fma(1.3333333333333333, log(Fma(9.0, square, 27.0)), Fma(square, 0.05555555555555555, -4.394449155));
    }
    static double Curve(double u) { return Clipped(u, 3.0, 1.0, u * (u * u + 27.0) / (9.0 * u * u + 27.0)); }
};

// "Clip 3" and "Folder 2": atan, reaching full scale at v = 2 pi.
struct Clip3Curve
{
    template <typename P>
    static P Apply(P v)
    {
        return Arctangent(v);
    }
};

struct Clip3Antialiased
{
    static constexpr double kInputScale = 6.283185307179586;
    static constexpr double kEdgeSlope = 1.4129651365067377; // atan(2 pi)
    static double Integral(double u, bool beyond)
    {
        const double magnitude = __builtin_fabs(u);
        if (beyond)
            return Fma(kEdgeSlope, magnitude, -1.8503844667068492);
        return Fma(magnitude, atan(magnitude), -0.5 * log(Fma(u, u, 1.0)));
    }
    static double Curve(double u) { return Clipped(u, kInputScale, kEdgeSlope, atan(u)); }
};

constexpr GroupKernels kSoft4Kernels{AntialiasedKernel<Soft4Antialiased>, VectorKernel<Soft4Shape<Form::Plain>>,
                                     VectorKernel<Soft4Shape<Form::Fold>>, VectorKernel<Soft4Shape<Form::Threshold>>,
                                     VectorKernel<Soft4Shape<Form::ThresholdFold>>};

// One entry per shape type 0 to 8; types 7 and 8 share the groups of 1 and 6.
const GroupKernels kGroupOfType[9] = {
    CurveGroup<Soft1Curve, Soft1Antialiased>(),
    CurveGroup<Soft2Curve, Soft2Antialiased>(),
    CurveGroup<Soft3Curve, Soft3Antialiased>(),
    kSoft4Kernels,
    CurveGroup<Clip1Curve, Clip1Antialiased>(),
    CurveGroup<Clip2Curve, Clip2Antialiased>(),
    CurveGroup<Clip3Curve, Clip3Antialiased>(),
    CurveGroup<Soft2Curve, Soft2Antialiased>(),
    CurveGroup<Clip3Curve, Clip3Antialiased>(),
};

// The selection table of this copy.
WaveshaperKernel SelectFromTable(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType)
{
    if (uint32_t(shapeType) > 8)
        return nullptr;
    const GroupKernels& group = kGroupOfType[shapeType];
    if (antialiased)
        return group.antialiased;
    if (threshold)
        return fold ? group.thresholdFold : group.threshold;
    return fold ? group.fold : group.plain;
}
} // namespace
