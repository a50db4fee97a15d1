// The panorama and width loops, written once over a pack and compiled for SSE2
// (YPanorama.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "platform/YVector.h"
#include "simd/YPanoramaBodies.h"

#include <type_traits>

namespace
{
struct StereoArrays
{
    float* leftOut;
    float* rightOut;
    const float* leftIn;
    const float* rightIn;
    const float* gains;
};

// left = ll L + rl R, right = lr L + rr R, then both times law when Lawed; S is a Pack or
// a float.
template <typename S>
struct PanMatrix
{
    S ll, rl, lr, rr, law;
};

// (1 - p) f and (1 + p) f as the SSE2 bodies write them, f - p f and p f + f fused.
template <typename S>
S OneMinusTimes(S p, S f)
{
    if constexpr (kFused)
        return NegMulAdd(p, f, f);
    else
        return (Splat(p, 1.0f) - p) * f;
}

template <typename S>
S OnePlusTimes(S p, S f)
{
    if constexpr (kFused)
        return MulAdd(p, f, f);
    else
        return (Splat(p, 1.0f) + p) * f;
}

// The pan rule for gain f and pan p without a branch: the p >= 0 column takes the positive
// part of p, the p < 0 column the negative part (the other part is 0).
template <typename S>
[[gnu::always_inline]] inline PanMatrix<S> PanRule(S f, S p)
{
    const S zero = Splat(p, 0.0f);
    const S positive = Max(p, zero), negative = Min(p, zero);
    return {OneMinusTimes(positive, f), Negate(negative * f), positive * f, OnePlusTimes(negative, f), Splat(p, 1.0f)};
}

// The law factor (law - 1) |p| + 1.
template <typename S>
S LawFactor(S law, S p)
{
    return MulAdd(law - Splat(p, 1.0f), Abs(p), Splat(p, 1.0f));
}

// The width matrix's direct and cross coefficients, A = (1 + w) n and B = (1 - w) n.
struct WidthMatrix
{
    float direct, cross;
};

WidthMatrix WidthCoefficients(float w, bool constantPower)
{
    const float n = constantPower ? 0.5f / Sqrt(0.5f * w * w + 0.5f) : 0.5f;
    return {OnePlusTimes(w, n), OneMinusTimes(w, n)};
}

// One element or pack of the panorama: inputs times the gains, the matrix, the law, and
// the old outputs when accumulating.
template <bool WithGains, bool Accumulate, bool Lawed, typename S>
[[gnu::always_inline]] inline void PanAt(StereoArrays io, int32_t i, const PanMatrix<S>& m)
{
    S l = Load(m.ll, io.leftIn + i), r = Load(m.ll, io.rightIn + i);
    if constexpr (WithGains)
    {
        const S g = Load(m.ll, io.gains + i);
        l = l * g;
        r = r * g;
    }
    S left = MulAdd(m.rl, r, m.ll * l);
    S right = MulAdd(m.rr, r, m.lr * l);
    if constexpr (Lawed)
    {
        left = left * m.law;
        right = right * m.law;
    }
    if constexpr (Accumulate)
    {
        left = left + Load(m.ll, io.leftOut + i);
        right = right + Load(m.ll, io.rightOut + i);
    }
    Store(io.leftOut + i, left);
    Store(io.rightOut + i, right);
}

// Runs run(WithGains, Accumulate) with both flags as compile-time constants, so that no
// test is made per sample.
template <typename Run>
[[gnu::always_inline]] inline void WithVariants(bool withGains, bool accumulate, Run run)
{
    if (withGains)
        accumulate ? run(std::true_type{}, std::true_type{}) : run(std::true_type{}, std::false_type{});
    else
        accumulate ? run(std::false_type{}, std::true_type{}) : run(std::false_type{}, std::false_type{});
}

// The loops keep their pointers and coefficients in locals of their own: vector stores may
// alias any memory, so values read through references or captures would be loaded again
// after every store.
template <bool WithGains, bool Accumulate>
void PanConstantLoop(StereoArrays io, int32_t count, PanMatrix<float> m)
{
    const PanMatrix<Pack> packs{Splat(m.ll), Splat(m.rl), Splat(m.lr), Splat(m.rr), Splat(m.law)};
    int32_t i = 0;
    for (; i + 2 * kLanes <= count; i += 2 * kLanes)
    {
        PanAt<WithGains, Accumulate, false>(io, i, packs);
        PanAt<WithGains, Accumulate, false>(io, i + kLanes, packs);
    }
    for (; i + kLanes <= count; i += kLanes)
        PanAt<WithGains, Accumulate, false>(io, i, packs);
    for (; i < count; ++i)
        PanAt<WithGains, Accumulate, false>(io, i, m);
}

[[gnu::always_inline]] inline void PanConstant(StereoArrays io, int32_t count, bool accumulate, PanMatrix<float> m)
{
    if (count > 0)
        WithVariants(io.gains != nullptr, accumulate,
                     [&](auto withGains, auto accumulated) { PanConstantLoop<withGains(), accumulated()>(io, count, m); });
}

// A ramp in single precision over the lanes: lane j from start + j step, step times the
// lane count added per pack; Resume restarts it at start + done step for the tail.
class FloatRamp
{
public:
    FloatRamp(float start, float step)
        : start(start), step(step), lanes(MulAdd(ToFloats(LaneIndices(), LaneIndices() + SplatDouble(kDoubleLanes)),
                                                 Splat(step), Splat(start))),
          advance(Splat(step * float(kLanes)))
    {
    }

    Pack Next()
    {
        const Pack values = lanes;
        lanes = lanes + advance;
        return values;
    }

    float Resume(int32_t done) const { return MulAdd(float(done), step, start); }

private:
    float start, step;
    Pack lanes, advance;
};

struct PanRamps
{
    float gainStart, gainStep, panStart, panStep, lawStart, lawStep;
};

template <bool Lawed, typename S>
PanMatrix<S> RampedMatrix(S gain, S pan, S law)
{
    PanMatrix<S> m = PanRule(gain, pan);
    if constexpr (Lawed)
        m.law = LawFactor(law, pan);
    return m;
}

// The ramped panorama: whole packs along the lane ramps, then single samples from
// start + done * step.
template <bool WithGains, bool Accumulate, bool Lawed>
void PanRampedLoop(StereoArrays io, int32_t count, PanRamps r)
{
    FloatRamp gain(r.gainStart, r.gainStep), pan(r.panStart, r.panStep), law(r.lawStart, r.lawStep);
    int32_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        PanAt<WithGains, Accumulate, Lawed>(io, i, RampedMatrix<Lawed>(gain.Next(), pan.Next(), law.Next()));
    float g = gain.Resume(i), p = pan.Resume(i), k = law.Resume(i);
    for (; i < count; ++i, g += r.gainStep, p += r.panStep, k += r.lawStep)
        PanAt<WithGains, Accumulate, Lawed>(io, i, RampedMatrix<Lawed>(g, p, k));
}

template <bool Lawed>
void PanRamped(StereoArrays io, int32_t count, bool accumulate, PanRamps r)
{
    if (count > 0)
        WithVariants(io.gains != nullptr, accumulate, [&](auto withGains, auto accumulated) {
            PanRampedLoop<withGains(), accumulated(), Lawed>(io, count, r);
        });
}

// left = A L + B R, right = B L + A R, overwriting the outputs.
template <typename S>
[[gnu::always_inline]] inline void WidenAt(StereoArrays io, int32_t i, S direct, S cross)
{
    const S l = Load(direct, io.leftIn + i), r = Load(direct, io.rightIn + i);
    Store(io.leftOut + i, MulAdd(cross, r, direct * l));
    Store(io.rightOut + i, MulAdd(direct, r, cross * l));
}

// The ramped width's coefficients from a width in double (a DoublePack or a double):
// n rounded to float, then A and B formed in double from it.
template <typename D>
D WidthNormal(D w, bool constantPower)
{
    if (!constantPower)
        return Splat(w, 0.5);
    return RoundToFloat(Splat(w, 0.5) / Sqrt(MulAdd(w * w, Splat(w, 0.5), Splat(w, 0.5))));
}

template <typename D>
D DirectAt(D w, bool constantPower)
{
    const D n = WidthNormal(w, constantPower);
    return constantPower ? OnePlusTimes(w, n) : MulAdd(Splat(w, 0.5), w, Splat(w, 0.5));
}

template <typename D>
D CrossAt(D w, bool constantPower)
{
    const D n = WidthNormal(w, constantPower);
    return constantPower ? OneMinusTimes(w, n) : NegMulAdd(Splat(w, 0.5), w, Splat(w, 0.5));
}
} // namespace

namespace YSIMD_BODIES
{
void PanStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
               float pan, bool accumulate, const float* gains)
{
    PanConstant({leftOut, rightOut, leftIn, rightIn, gains}, count, accumulate, PanRule(gain, pan));
}

void PanStereoRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                     float gainStart, float gainStep, float panStart, float panStep, bool accumulate,
                     const float* gains)
{
    PanRamped<false>({leftOut, rightOut, leftIn, rightIn, gains}, count, accumulate,
                     {gainStart, gainStep, panStart, panStep, 1.0f, 0.0f});
}

void PanStereoWithLaw(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float gain, float pan, float law, bool accumulate, const float* gains)
{
    PanMatrix<float> m = PanRule(gain, pan);
    const float k = LawFactor(law, pan);
    m = {m.ll * k, m.rl * k, m.lr * k, m.rr * k, 1.0f};
    PanConstant({leftOut, rightOut, leftIn, rightIn, gains}, count, accumulate, m);
}

void PanStereoWithLawRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            float gainStart, float gainStep, float panStart, float panStep, float lawStart,
                            float lawStep, bool accumulate, const float* gains)
{
    PanRamped<true>({leftOut, rightOut, leftIn, rightIn, gains}, count, accumulate,
                    {gainStart, gainStep, panStart, panStep, lawStart, lawStep});
}

void PanStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                    float gain, float pan, float width, bool accumulate, const float* gains)
{
    // Width first, panorama second: the pan rule times the width matrix.
    const PanMatrix<float> p = PanRule(gain, pan);
    const WidthMatrix w = WidthCoefficients(width, true);
    const PanMatrix<float> m{MulAdd(p.rl, w.cross, p.ll * w.direct), MulAdd(p.rl, w.direct, p.ll * w.cross),
                             MulAdd(p.rr, w.cross, p.lr * w.direct), MulAdd(p.rr, w.direct, p.lr * w.cross), 1.0f};
    PanConstant({leftOut, rightOut, leftIn, rightIn, gains}, count, accumulate, m);
}

void MixStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float ll,
               float rl, float lr, float rr, float limit)
{
    // The matrix as PanAt forms it. The packs are stored as they are formed, keeping the
    // largest of their exponent bits (a power of two at most the magnitude for a finite
    // result, infinity for an infinite or NaN one; see AnyNotFinite): when twice that lies
    // below the limit, limiting would change none of them. Only otherwise are they limited
    // in a second pass. The single results of the tail are limited as they are stored.
    // Either way each result is the one limiting it as it is stored gives.
    Pack largest = Splat(0.0f);
    ForEach(count, [=, &largest](int32_t i, auto shape) {
        const auto l = Load(shape, leftIn + i), r = Load(shape, rightIn + i);
        const auto left = MulAdd(Splat(shape, rl), r, Splat(shape, ll) * l);
        const auto right = MulAdd(Splat(shape, rr), r, Splat(shape, lr) * l);
        if constexpr (std::is_same_v<decltype(shape), Pack>)
        {
            largest = Max(largest, Max(ExponentBits(left), ExponentBits(right)));
            Store(leftOut + i, left);
            Store(rightOut + i, right);
        }
        else
        {
            Store(leftOut + i, Limited(left, limit));
            Store(rightOut + i, Limited(right, limit));
        }
    });
    // A limit below the smallest normal float leaves no room even for the results whose
    // exponent bits are 0.
    constexpr float smallestNormal = 1.17549435e-38f;
    if (limit >= smallestNormal && 2.0f * ReduceLanes(largest, [](Pack a, Pack b) { return Max(a, b); }) < limit)
        return;
    const int32_t packed = count > 0 ? count - count % kLanes : 0;
    ForEach(packed, [=](int32_t i, auto shape) {
        Store(leftOut + i, Limited(Load(shape, leftOut + i), limit));
        Store(rightOut + i, Limited(Load(shape, rightOut + i), limit));
    });
}

void ApplyStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float width, bool constantPower)
{
    if (double(Abs(width - 1.0f)) < 1e-10)
    {
        if (leftOut != leftIn)
            YVector::Copy(leftIn, leftOut, count);
        if (rightOut != rightIn)
            YVector::Copy(rightIn, rightOut, count);
        return;
    }
    const WidthMatrix w = WidthCoefficients(width, constantPower);
    const StereoArrays io{leftOut, rightOut, leftIn, rightIn, nullptr};
    ForEach(count, [=](int32_t i, auto shape) { WidenAt(io, i, Splat(shape, w.direct), Splat(shape, w.cross)); });
}

void ApplyStereoWidthRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            double widthStart, double widthStep, bool constantPower)
{
    if (count <= 0)
        return;
    const StereoArrays io{leftOut, rightOut, leftIn, rightIn, nullptr};
    auto direct = [=](auto w) { return DirectAt(w, constantPower); };
    auto cross = [=](auto w) { return CrossAt(w, constantPower); };
    int32_t i = 0;
    if (count >= kLanes)
    {
        LaneRamp width(widthStart, widthStep);
        for (; i + kLanes <= count; i += kLanes, width.Advance())
            WidenAt(io, i, width.Map(direct), width.Map(cross));
    }
    double w = i > 0 ? MulAdd(double(i), widthStep, widthStart) : widthStart;
    for (; i < count; ++i, w += widthStep)
        WidenAt(io, i, float(direct(w)), float(cross(w)));
}
} // namespace YSIMD_BODIES
