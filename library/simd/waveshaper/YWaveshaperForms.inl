// What every waveshaper kernel shares: the fold, the output stage, the lanes and
// remainders of a copy, the entry of the vector kernels, the four vector forms of a
// curve and the anti-aliasing scheme. Included after YWaveshaperPacks.inl.

#include "simd/waveshaper/YWaveshaperKernel.h"

namespace
{
// The triangle fold of w >= 0: w itself from 0 to 1, back down to 0 at 2, up to 1 at 3,
// and so on. The parity comes from floating point (w / 2 split into its whole part and
// the rest), so the fold stays defined where w has no 32-bit integer part: from 2^24 on
// every float is an even whole number and folds to 0.
template <typename P>
P Fold(P w)
{
    const P half = w * P(0.5f);
    const P rest = (half - Truncate(half)) * P(2.0f);
    const P place = Select(Less(half, P(8388608.0f)), rest, P(0.0f));
    return Select(Less(P(1.0f), place), P(2.0f) - place, place);
}

// Mixes the shaped value s with the dry sample x: with the term
// y = (1 - Mix) x + Mix (s + k g^2), g = min(|s|, |s - x|), the size of the change the curve
// makes capped at the size of the shaped value; k g^2 is never negative and, for an odd
// curve, even in x. Every lane and single sample uses this form, 1 - Mix formed once; the
// form x + Mix((s - x) + k g^2) would cancel s away wherever |x| is much larger than |s|.
struct OutputStage
{
    explicit OutputStage(const YWaveShaperParameters& block)
        : mix(block.Mix), dry(1.0f - block.Mix), evenHarmonics(block.EvenHarmonics)
    {
    }

    template <bool WithTerm, typename P>
    P Apply(P x, P s) const
    {
        if constexpr (WithTerm)
        {
            const P g = Min(Abs(s), Abs(s - x));
            return Fma(P(mix), Fma(P(evenHarmonics) * g, g, s), P(dry) * x);
        }
        else
            return Fma(P(mix), s, P(dry) * x);
    }

    float mix, dry, evenHarmonics;
};

// Shapes one pack (or one sample): the form's magnitude of |x|, the sign of x restored
// (a negative zero counts as positive), then the output stage.
template <bool WithTerm, typename P, typename Shape>
P ShapeOne(const Shape& shape, const OutputStage& stage, P x)
{
    const P magnitude = shape(Abs(x));
    return stage.template Apply<WithTerm>(x, Select(Less(x, P(0.0f)), -magnitude, magnitude));
}

template <typename P, bool WithTerm, typename Shape>
void ShapePack(const Shape& shape, const OutputStage& stage, const float* input, float* output)
{
    Store(output, ShapeOne<WithTerm>(shape, stage, Load<P>(input)));
}

// The blocks of the copy from the first sample on, then 0 to 3 single samples.
template <bool WithTerm, typename Shape>
void ShapeBlock(const Shape& shape, const OutputStage& stage, const float* input, float* output, int32_t count)
{
    int32_t i = 0;
#if defined(__AVX512F__)
    for (; count - i >= 16; i += 16)
        ShapePack<F16, WithTerm>(shape, stage, input + i, output + i);
    if (count - i >= 8)
    {
        ShapePack<F8, WithTerm>(shape, stage, input + i, output + i);
        i += 8;
    }
    if (count - i >= 4)
    {
        ShapePack<F4, WithTerm>(shape, stage, input + i, output + i);
        i += 4;
    }
#elif defined(__AVX2__)
    for (; count - i >= 8; i += 8)
        ShapePack<F8, WithTerm>(shape, stage, input + i, output + i);
    if (count - i >= 4)
    {
        ShapePack<F4, WithTerm>(shape, stage, input + i, output + i);
        i += 4;
    }
#else
    for (; count - i >= 4; i += 4)
        ShapePack<F4, WithTerm>(shape, stage, input + i, output + i);
#endif
    for (; i < count; ++i)
        output[i] = ShapeOne<WithTerm>(shape, stage, input[i]);
}

// The entry of every vector kernel: a private copy of the block (writing the output can
// never change a parameter), and the body with or without the even-harmonics term,
// chosen once: the term only when EvenHarmonics is above 1e-8. Each starts on a cache
// line, so that its loops keep their place against the line and the decoder's windows
// whatever code the link puts before them: a block's time then moves with this code only.
template <typename Shape>
[[gnu::aligned(64)]] void VectorKernel(const YWaveShaperParameters* block, WaveshaperHistory*, const float* input, float* output,
                  int32_t count)
{
    if (count <= 0)
        return;
    const YWaveShaperParameters parameters = *block;
    const Shape shape(parameters);
    const OutputStage stage(parameters);
    if (double(parameters.EvenHarmonics) > 1e-8)
        ShapeBlock<true>(shape, stage, input, output, count);
    else
        ShapeBlock<false>(shape, stage, input, output, count);
}

enum class Form
{
    Plain,
    Fold,
    Threshold,
    ThresholdFold,
};

// The four vector forms of a curve g (Curve::Apply) with T = Threshold and C0 to C4 the
// coefficients, for a magnitude a:
//   plain           a < 1: C0 C3 g(C2 a); otherwise C1
//   fold            C0 C3 g(C2 fold(a))
//   threshold       a < T: C0 a; a < 1: C0 (C3 g(C2 (a - T)) + T); otherwise C1
//   threshold fold  a < T: C0 a; otherwise C0 (C3 g(D fold(C4 (a - T))) + T), D = (1 - T) C2
template <typename Curve, Form form>
struct CurveShape
{
    explicit CurveShape(const YWaveShaperParameters& block)
        : gain(block.Coefficients[0]), level(block.Coefficients[1]), scale(block.Coefficients[2]),
          curveScale(block.Coefficients[3]), foldScale(block.Coefficients[4]), threshold(block.Threshold),
          curveGain(block.Coefficients[3] * block.Coefficients[0]),
          foldedScale(Fma(-block.Threshold, block.Coefficients[2], block.Coefficients[2]))
    {
    }

    template <typename P>
    P operator()(P a) const
    {
        if constexpr (form == Form::Plain)
            return Select(Less(a, P(1.0f)), Curve::Apply(P(scale) * a) * P(curveGain), P(level));
        else if constexpr (form == Form::Fold)
            return Curve::Apply(P(scale) * Fold(a)) * P(curveGain);
        else if constexpr (form == Form::Threshold)
        {
            const P knee = Fma(Curve::Apply((a - P(threshold)) * P(scale)), P(curveScale), P(threshold)) * P(gain);
            return Select(Less(a, P(threshold)), P(gain) * a, Select(Less(a, P(1.0f)), knee, P(level)));
        }
        else
        {
            const P folded = Fold((a - P(threshold)) * P(foldScale)) * P(foldedScale);
            const P knee = Fma(Curve::Apply(folded), P(curveScale), P(threshold)) * P(gain);
            return Select(Less(a, P(threshold)), P(gain) * a, knee);
        }
    }

    float gain, level, scale, curveScale, foldScale, threshold, curveGain, foldedScale;
};

// The anti-aliased kernel of a shape, one sample at a time in double precision. Each
// sample's input is scaled, u = x a (Shape::kInputScale), and the shaped value is the
// mean of the curve over the step from the previous u, the difference quotient of its
// antiderivative F (Shape::Integral, linear beyond |x| = 1), times C0. A step of at most
// 1e-10 takes the curve itself at the middle of the step (Shape::Curve), so a held input
// gives the curve's value and silence after a signal is silent. The output stage always
// adds the term. The history carries u, F and the quotient across blocks, so any split of
// a block gives the same output.
template <typename Shape>
void AntialiasedKernel(const YWaveShaperParameters* block, WaveshaperHistory* history, const float* input,
                       float* output, int32_t count)
{
    if (count <= 0)
        return;
    const float gain = block->Coefficients[0];
    const OutputStage stage(*block);
    double previousInput = history->PreviousInput;
    double previousIntegral = history->PreviousIntegral;
    double quotient = history->PreviousQuotient;
    for (int32_t i = 0; i < count; ++i)
    {
        const float x = input[i];
        const double u = double(x) * Shape::kInputScale;
        const double integral = Shape::Integral(u, __builtin_fabs(double(x)) > 1.0);
        const double step = u - previousInput;
        quotient = __builtin_fabs(step) > 1e-10 ? (integral - previousIntegral) / step
                                                 : Shape::Curve(0.5 * (u + previousInput));
        output[i] = stage.Apply<true>(x, float(quotient) * gain);
        previousInput = u;
        previousIntegral = integral;
    }
    history->PreviousInput = previousInput;
    history->PreviousIntegral = previousIntegral;
    history->PreviousQuotient = quotient;
}

// A curve's odd continuation in u: the curve up to the edge of its range, the edge value
// beyond.
inline double Clipped(double u, double edge, double edgeValue, double curve)
{
    return __builtin_fabs(u) <= edge ? curve : __builtin_copysign(edgeValue, u);
}

// The five kernels of one curve group.
struct GroupKernels
{
    WaveshaperKernel antialiased, plain, fold, threshold, thresholdFold;
};

// A group whose vector forms are those of CurveShape.
template <typename Curve, typename Antialiased>
constexpr GroupKernels CurveGroup()
{
    return {AntialiasedKernel<Antialiased>, VectorKernel<CurveShape<Curve, Form::Plain>>,
            VectorKernel<CurveShape<Curve, Form::Fold>>, VectorKernel<CurveShape<Curve, Form::Threshold>>,
            VectorKernel<CurveShape<Curve, Form::ThresholdFold>>};
}
} // namespace
