/*
 * Evaluates one curve segment whose shape is held in a variant, giving its slope at a position or
 * filling a buffer with values. Each call visits the variant once, and the shape's type selects a
 * ShapeKernels specialisation that forwards to the kernels for float or double. Ramps take evenly
 * spaced positions given by a start and a step, arrays take explicit positions. ShapeKernels has
 * no general definition, so a shape added to the variant without a specialisation does not
 * compile.
 */
#include "data/YEnvelopeSegment.h"

#include "platform/YVector.h"
#include "simd/segments/YSegmentKernels.h"

namespace
{
// True for shapes that offer their own Slope(x); the others get a difference of two values
// instead.
template <typename S>
concept HasSlope = requires(const S& s, double x) { s.Slope(x); };

// Paired with the factor 1e10 in both slope methods, which replaces dividing by this distance;
// change them together.
constexpr double SlopeDelta = 1e-10;
}

double YEnvelopeSegment::SlopeLeft(double x) const
{
    return std::visit(
        [x](const auto& s) {
            // Tested at compile time for each shape, so shapes without Slope still compile. The
            // difference looks back from x, so at a jump or corner it describes the side before x.
            if constexpr (HasSlope<std::decay_t<decltype(s)>>)
                return s.Slope(x);
            else
                return (s.ValueAt(x) - s.ValueAt(x - SlopeDelta)) * 1e10;
        },
        m_Shape);
}

double YEnvelopeSegment::SlopeRight(double x) const
{
    return std::visit(
        [x](const auto& s) {
            // The same choice as SlopeLeft, but looking forward from x. The two can differ only
            // for shapes without Slope, as the others return the same Slope(x) from both.
            if constexpr (HasSlope<std::decay_t<decltype(s)>>)
                return s.Slope(x);
            else
                return (s.ValueAt(x + SlopeDelta) - s.ValueAt(x)) * 1e10;
        },
        m_Shape);
}

namespace
{
// The segment evaluators of one shape, float and double.
template <typename S>
struct ShapeKernels;

// Name is pasted into four kernel names (ramp and array, float and double), so all four must
// exist. The shape is passed as its Record and must convert to it. The type of the output pointer
// picks the overload, and ramp positions are double even for float output.
#define Y_SHAPE_KERNELS(Shape, Record, Name)                                                                          \
    template <>                                                                                                       \
    struct ShapeKernels<Shape>                                                                                        \
    {                                                                                                                 \
        static void Ramp(const Record& s, float* out, double first, double step, int32_t count)                      \
        {                                                                                                             \
            Eval##Name##Ramp(&s, out, first, step, count);                                                            \
        }                                                                                                             \
        static void Ramp(const Record& s, double* out, double first, double step, int32_t count)                     \
        {                                                                                                             \
            Eval##Name##RampDouble(&s, out, first, step, count);                                                      \
        }                                                                                                             \
        static void Array(const Record& s, float* out, const float* in, int32_t count)                               \
        {                                                                                                             \
            Eval##Name##Array(&s, out, in, count);                                                                    \
        }                                                                                                             \
        static void Array(const Record& s, double* out, const double* in, int32_t count)                             \
        {                                                                                                             \
            Eval##Name##ArrayDouble(&s, out, in, count);                                                              \
        }                                                                                                             \
    };

// Shapes with one kernel family are listed here; those that fill, choose at run time or have two
// halves are written out below.
Y_SHAPE_KERNELS(YSegmentLinear, YLinearCoefficients, Linear)
Y_SHAPE_KERNELS(YSegmentMode1, YQuadraticCoefficients, Quadratic)
Y_SHAPE_KERNELS(YSegmentMode2, YQuarticCoefficients, Quartic)
Y_SHAPE_KERNELS(YSegmentMode3, YPowerCurveCoefficients, PowerCurve)
Y_SHAPE_KERNELS(YSegmentSmooth, YCubicCoefficients, Cubic)
Y_SHAPE_KERNELS(YSegmentStairs, YStairsCoefficients, Stairs)
Y_SHAPE_KERNELS(YSegmentPulses, YPulsesCoefficients, Pulses)
Y_SHAPE_KERNELS(YSegmentSaw, YSawCoefficients, Saw)
Y_SHAPE_KERNELS(YSegmentTriangles, YTrianglesCoefficients, Triangles)
Y_SHAPE_KERNELS(YSegmentSines, YSinesCoefficients, Sines)
#undef Y_SHAPE_KERNELS

// The constant fills; it ignores the positions.
template <>
struct ShapeKernels<YSegmentConstant>
{
    // Start and step are unnamed because the value does not depend on them. The value is narrowed
    // to the output type once, before the fill.
    template <typename T>
    static void Ramp(const YSegmentConstant& s, T* out, double, double, int32_t count)
    {
        YVector::Set(static_cast<T>(s.Value), out, count);
    }
    // The input positions are not read, only their count matters.
    template <typename T>
    static void Array(const YSegmentConstant& s, T* out, const T*, int32_t count)
    {
        YVector::Set(static_cast<T>(s.Value), out, count);
    }
};

// A plain curve is the quadratic its first three coefficients make.
template <>
struct ShapeKernels<YSegmentFree1>
{
    template <typename T>
    static void Ramp(const YSegmentFree1& s, T* out, double first, double step, int32_t count)
    {
        // Plain is known only at run time, but the choice between float and double is made at
        // compile time, because the two kernels are separate functions with different pointer
        // types.
        if (s.Plain)
            ShapeKernels<YSegmentMode1>::Ramp(s, out, first, step, count);
        else if constexpr (std::is_same_v<T, float>)
            EvalRootQuadraticRamp(&s, out, first, step, count);
        else
            EvalRootQuadraticRampDouble(&s, out, first, step, count);
    }
    template <typename T>
    static void Array(const YSegmentFree1& s, T* out, const T* in, int32_t count)
    {
        // The same choice as in Ramp, made once for the whole block and not per position.
        if (s.Plain)
            ShapeKernels<YSegmentMode1>::Array(s, out, in, count);
        else if constexpr (std::is_same_v<T, float>)
            EvalRootQuadraticArray(&s, out, in, count);
        else
            EvalRootQuadraticArrayDouble(&s, out, in, count);
    }
};

// Two-piece ramps run the one-piece ramp per half: the values at positions up to and
// including the middle come from the first half (all of them when step is not
// positive), the rest from the second. The array kernels take both halves at once.
template <typename S, typename Half>
struct TwoPieceKernels
{
    template <typename T>
    static void Ramp(const S& s, T* out, double first, double step, int32_t count)
    {
        // The number of leading values taken from the first half. It stays 0 when the ramp starts
        // at the middle or later, and the second half then gives the whole block.
        int32_t lead = 0;
        if (first < s.Middle)
        {
            lead = count;
            // With Middle 0.5, a start of 0 and a step of 0.2, floor(2.5) + 1 = 3 values (0, 0.2,
            // 0.4) belong to the first half; a step of 0.25 also gives 3, the last exactly on the
            // middle. The limit to count is applied in floating point, before the cast, because a
            // tiny step can give a quotient too large for int32_t.
            if (step > 0.0)
                lead = static_cast<int32_t>(std::fmin(count, std::floor((s.Middle - first) / step) + 1.0));
            ShapeKernels<Half>::Ramp(s.First, out, first, step, lead);
        }
        // The second half goes on with the same spacing, from 0.6 in the first example. When the
        // first half took everything, the count passed here is 0.
        ShapeKernels<Half>::Ramp(s.Second, out + lead, first + lead * step, step, count - lead);
    }
};

// Inherits the split ramp and adds the arrays. Array positions can come in any order, so no single
// count divides them between the halves, and the kernel receives the whole segment.
template <>
struct ShapeKernels<YSegmentDouble1> : TwoPieceKernels<YSegmentDouble1, YSegmentMode2>
{
    static void Array(const YSegmentDouble1& s, float* out, const float* in, int32_t count)
    {
        EvalTwoPieceQuarticArray(&s, out, in, count);
    }
    static void Array(const YSegmentDouble1& s, double* out, const double* in, int32_t count)
    {
        EvalTwoPieceQuarticArrayDouble(&s, out, in, count);
    }
};

// Built like the specialisation above, with power curves as the two halves in place of quartics.
template <>
struct ShapeKernels<YSegmentDouble2> : TwoPieceKernels<YSegmentDouble2, YSegmentMode3>
{
    static void Array(const YSegmentDouble2& s, float* out, const float* in, int32_t count)
    {
        EvalTwoPiecePowerCurveArray(&s, out, in, count);
    }
    static void Array(const YSegmentDouble2& s, double* out, const double* in, int32_t count)
    {
        EvalTwoPiecePowerCurveArrayDouble(&s, out, in, count);
    }
};
}

// The lambda is generic, so the visit compiles one call per shape; decay_t strips the const
// reference to get the type that names the specialisation. The shape is chosen once per block, so
// longer blocks spread that cost.
void YEnvelopeSegment::EvalRamp(float* out, double start, double step, int32_t count) const
{
    std::visit([&](const auto& s) { ShapeKernels<std::decay_t<decltype(s)>>::Ramp(s, out, start, step, count); },
               m_Shape);
}

void YEnvelopeSegment::EvalRamp(double* out, double start, double step, int32_t count) const
{
    std::visit([&](const auto& s) { ShapeKernels<std::decay_t<decltype(s)>>::Ramp(s, out, start, step, count); },
               m_Shape);
}

// The positions are float like the output, unlike EvalRamp, which takes double positions for both.
// Both buffers must hold count values.
void YEnvelopeSegment::EvalArray(float* out, const float* in, int32_t count) const
{
    std::visit([&](const auto& s) { ShapeKernels<std::decay_t<decltype(s)>>::Array(s, out, in, count); }, m_Shape);
}

void YEnvelopeSegment::EvalArray(double* out, const double* in, int32_t count) const
{
    std::visit([&](const auto& s) { ShapeKernels<std::decay_t<decltype(s)>>::Array(s, out, in, count); }, m_Shape);
}
