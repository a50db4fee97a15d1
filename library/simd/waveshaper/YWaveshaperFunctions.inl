// The single-precision functions the curves need, for whole packs and single samples.
// The AVX copies evaluate them inline in their packs; the SSE2 copy calls the library's
// function once per lane, and every copy calls it for single samples.

#if defined(__AVX2__)
#include "simd/segments/YVectorApproximations.h"
#endif

namespace
{
// tanh(v): the Cephes single-precision odd polynomial up to |v| = 0.625, above it
// 1 - 2/(1 + exp(2|v|)) with the quotient from the reciprocal estimate and one
// Newton-Raphson step, exactly 1 from 2|v| = 87.3 on (where the exponential overflows);
// the sign of v restored. Each branch runs only when a lane needs it.
template <typename P>
P VectorTanh(P v)
{
    const P w = Abs(v);
    const auto small = LessEqual(w, P(0.625f));
    P polynomial = P(0.0f), rational = P(1.0f);
    if (Any(small))
    {
        const P z = w * w;
        const P z2 = z * z;
        P sum = Fma(z2, Fma(P(0.020639088f), z, P(-0.0537397154f)), Fma(P(0.133314416f), z, P(-0.333332807f)));
        sum = Fma(P(-0.00570498873f), z2 * z2, sum);
        polynomial = Fma(w * z, sum, w);
    }
    if (!All(small))
    {
        const P twice = w + w;
        const P exponential = P(ApproximateExp(twice.v));
        rational = Divide(P(-2.0f), P(1.0f) + exponential) + P(1.0f);
        rational = Select(LessEqual(P(87.3f), twice), P(1.0f), rational);
    }
    return FlipSign(Select(small, polynomial, rational), v);
}

inline float Sine(float v) { return sinf(v); }
inline float Tanh(float v) { return tanhf(v); }
#if defined(__AVX2__)
template <typename P>
P Sine(P v)
{
    return P(VectorSine(v.v));
}
template <typename P>
P Tanh(P v)
{
    return VectorTanh(v);
}
#else
inline F4 Sine(F4 v) { return EachLane<sinf>(v); }
inline F4 Tanh(F4 v) { return EachLane<tanhf>(v); }
#endif

// atan(w) by the Cephes single-precision scheme: |w| is reduced with tan(pi/8) and
// tan(3pi/8) to t, (t - 1)/(t + 1) or -1/t, the quotient from the reciprocal estimate
// and one Newton-Raphson step; an odd polynomial follows, plus 0, pi/4 or pi/2.
template <typename P>
P VectorArctangent(P w)
{
    const P t = Abs(w);
    const auto aboveLow = LessEqual(P(0.4142135679721832f), t);
    const auto belowHigh = LessEqual(t, P(2.4142136573791504f));
    const P numerator = Select(belowHigh, t, P(0.0f)) + Select(aboveLow, P(-1.0f), P(0.0f));
    const P denominator = Select(belowHigh, P(1.0f), P(0.0f)) + Select(aboveLow, t, P(0.0f));
    const P z = Divide(numerator, denominator);
    const P y = z * z;
    const P polynomial = Fma(Fma(P(0.08053744584321976f), y, P(-0.13877685368061066f)), y * y,
                             Fma(P(0.19977711141109467f), y, P(-0.3333294987678528f)));
    const P r = Fma(y * z, polynomial, z);
    const P base = Select(aboveLow, Select(belowHigh, P(0.7853981852531433f), P(1.5707963705062866f)), P(0.0f));
    return FlipSign(r + base, w);
}

inline float Arctangent(float v) { return atanf(v); }
#if defined(__AVX2__)
template <typename P>
P Arctangent(P v)
{
    return VectorArctangent(v);
}
#else
inline F4 Arctangent(F4 v) { return EachLane<atanf>(v); }
#endif
} // namespace
