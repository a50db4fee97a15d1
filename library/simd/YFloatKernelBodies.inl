// The float arithmetic loops, written once over a pack and compiled for SSE2
// (YFloatKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YFloatKernelBodies.h"

#include <type_traits>
#include <utility>

namespace
{
// Blocks of the ramp kernels: whole blocks run in packs, the rest element by element.
constexpr int kRampBlock = kLanes == 4 ? 8 : kLanes == 8 ? 32 : 64;
constexpr int kTwoRampBlock = kLanes == 4 ? 4 : kLanes == 8 ? 16 : 64;

// Calls f(std::integral_constant<int, i>) for i = First .. Last - 1.
template <int First, int Last, typename F>
[[gnu::always_inline]] inline void Unrolled(F f)
{
    if constexpr (First < Last)
    {
        f(std::integral_constant<int, First>{});
        Unrolled<First + 1, Last>(f);
    }
}

// Eight packs of a direct FIR's outputs, tap by tap: their sums' additions overlap, enough
// of them to keep both adders busy past the addition's latency. Each tap loads every pack's
// inputs: for the short kernels.
inline void CorrelateByTaps(float* y, const float* w, const float* c, int32_t taps)
{
    const Pack c0 = Splat(c[0]);
    Pack a[8];
    Unrolled<0, 8>([&](auto p) { a[p] = Load(w + p * kLanes) * c0; });
    for (int32_t j = 1; j < taps; ++j)
    {
        const Pack cj = Splat(c[j]);
        Unrolled<0, 8>([&](auto p) { a[p] = a[p] + cj * Load(w + j + p * kLanes); });
    }
    Unrolled<0, 8>([&](auto p) { Store(y + p * kLanes, a[p]); });
}

// v in a register, for a value that several operations read: the compiler would otherwise
// fold its load into each of them and load it once for every one.
[[gnu::always_inline]] inline Pack Held(Pack v)
{
    asm("" : "+v"(v));
    return v;
}

// The long kernels' walk over blocks of eight packs in four groups of two: at step u of a
// block, group g takes tap u - g Lag (Lag: the lanes of two packs), so that all groups on
// the block read the same two inputs, w + u and w + kLanes + u. Each pack still takes its
// taps in order, so its sum is the plain loop's. A step loads those two inputs and one
// coefficient a group, each held in a register for the two packs or four groups it serves,
// the coefficients from a table of them spread over whole packs (where a splat would take a
// slot of the arithmetic's): six loads for eight multiplications and eight additions. A
// group ends its block at step taps - 1 + g Lag and starts the next block's in its place,
// so that a block takes taps steps and all eight sums always run side by side; while the
// later groups finish a block, the earlier ones already read the next block's two inputs.
// The taps must outnumber the lags of all groups but the last, so that every group starts
// before the first one ends. The table takes up to 16 KB of stack.
class CorrelateWalk
{
public:
    static constexpr int Groups = 4;
    static constexpr int Width = 2;
    static constexpr int Packs = Groups * Width;
    static constexpr int32_t Block = Packs * kLanes;
    static constexpr int32_t Lag = Width * kLanes;

    static constexpr int32_t MaxTaps = 256;

    static bool Serves(int32_t taps) { return taps > (Groups - 1) * Lag && taps <= MaxTaps; }

    CorrelateWalk(const float* coefficients, int32_t tapCount) : taps(tapCount)
    {
        for (int32_t j = 0; j < taps; ++j)
            c[j] = Splat(coefficients[j]);
    }

    // y[0 .. blocks Block) from w.
    void Run(float* y, const float* w, int32_t blocks)
    {
        Period<false, true>(nullptr, w, nullptr, std::make_integer_sequence<int, Groups>{});
        for (int32_t b = 1; b < blocks; ++b)
            Period<true, true>(y + (b - 1) * Block, w + b * Block, w + (b - 1) * Block,
                               std::make_integer_sequence<int, Groups>{});
        const int32_t last = (blocks - 1) * Block;
        Period<true, false>(y + last, nullptr, w + last, std::make_integer_sequence<int, Groups>{});
    }

private:
    // One block's steps, segment by segment: in segment S the groups up to S take the block
    // at cur (when Current) and the later ones finish the block at prev (when Previous),
    // whose group S is written out to yPrev as the segment begins.
    template <bool Previous, bool Current, int... S>
    [[gnu::always_inline]] void Period(float* yPrev, const float* cur, const float* prev,
                                       std::integer_sequence<int, S...>)
    {
        (Segment<S, Previous, Current>(yPrev, cur, prev), ...);
    }
    template <int S, bool Previous, bool Current>
    [[gnu::always_inline]] void Segment(float* yPrev, const float* cur, const float* prev)
    {
        if constexpr (Previous)
            Unrolled<0, Width>([&](auto i) { Store(yPrev + (S * Width + i) * kLanes, a[S * Width + i]); });
        if constexpr (Current || S + 1 < Groups)
        {
            const int32_t begin = S * Lag, end = S + 1 < Groups ? begin + Lag : taps;
            Step<S, Previous, Current, true>(cur, prev, begin);
#pragma GCC unroll 2
            for (int32_t u = begin + 1; u < end; ++u)
                Step<S, Previous, Current, false>(cur, prev, u);
        }
    }
    // Step u of segment S; First when group S starts its block with it.
    template <int S, bool Previous, bool Current, bool First>
    [[gnu::always_inline]] void Step(const float* cur, const float* prev, int32_t u)
    {
        if constexpr (Current)
        {
            const Pack v0 = Held(Load(cur + u)), v1 = Held(Load(cur + kLanes + u));
            Unrolled<0, S + 1>([&](auto g) {
                if constexpr (First && g == S)
                {
                    a[g * Width] = v0 * c[0];
                    a[g * Width + 1] = v1 * c[0];
                }
                else
                {
                    const Pack cg = Held(c[u - g * Lag]);
                    a[g * Width] = a[g * Width] + cg * v0;
                    a[g * Width + 1] = a[g * Width + 1] + cg * v1;
                }
            });
        }
        if constexpr (Previous && S + 1 < Groups)
        {
            const Pack v0 = Held(Load(prev + taps + u)), v1 = Held(Load(prev + taps + kLanes + u));
            Unrolled<S + 1, Groups>([&](auto g) {
                const Pack cg = Held(c[u - g * Lag + taps]);
                a[g * Width] = a[g * Width] + cg * v0;
                a[g * Width + 1] = a[g * Width + 1] + cg * v1;
            });
        }
    }

    Pack a[Packs];
    Pack c[MaxTaps];
    int32_t taps;
};
} // namespace

namespace YSIMD_BODIES
{
void NegateSamples(float* samples, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) { Store(samples + i, Negate(Load(shape, samples + i))); });
}

double FillRamp(float* dst, int32_t count, double start, double step)
{
    if (count <= 0)
        return start;
    return ForEachOnRamp<kRampBlock>(count, start, step, [=](int32_t i, auto g) { Store(dst + i, g); });
}

void FractionalPart(float* dst, const float* src, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, src + i);
        Store(dst + i, x - Floor(x));
    });
}

void SubtractFromConstant(float* dst, const float* src, int32_t count, float constant)
{
    ForEach(count, [=](int32_t i, auto shape) { Store(dst + i, Splat(shape, constant) - Load(shape, src + i)); });
}

[[gnu::aligned(64)]] void ClampSamples(float* dst, const float* src, int32_t count, float low, float high)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, Max(Min(Load(shape, src + i), Splat(shape, high)), Splat(shape, low)));
    });
}

[[gnu::aligned(64)]] bool AnyNotFinite(const float* samples, int32_t count)
{
    if (count < kLanes)
    {
        bool found = false;
        for (int32_t i = 0; i < count && !found; ++i)
            found = !(samples[i] - samples[i] == 0.0f);
        return found;
    }
    // A sample's exponent bits alone make a power of two (or 0) for a finite sample and
    // infinity for an infinite or NaN one, never a NaN: a lane of the largest is infinity
    // exactly when a sample is not finite. A bitwise and and a maximum a pack (neither
    // waits on the adders); a step takes eight packs, the larger of two packs into each of
    // four running maxima, so that each running maximum waits for one maximum in eight
    // packs, not in four. The packs between start on a pack's boundary, so that no load
    // straddles two cache lines; a pack at either end covers what lies outside them (a
    // sample looked at twice changes nothing).
    const auto exponent = [samples](int32_t i) { return ExponentBits(Load(samples + i)); };
    constexpr uintptr_t packBytes = kLanes * sizeof(float);
    const auto address = reinterpret_cast<uintptr_t>(samples);
    int32_t i = int32_t(((packBytes - address % packBytes) % packBytes) / sizeof(float));
    Pack m0 = exponent(0), m1 = exponent(count - kLanes), m2 = Splat(0.0f), m3 = m2;
    for (; i + 8 * kLanes <= count; i += 8 * kLanes)
    {
        m0 = Max(m0, Max(exponent(i), exponent(i + 4 * kLanes)));
        m1 = Max(m1, Max(exponent(i + kLanes), exponent(i + 5 * kLanes)));
        m2 = Max(m2, Max(exponent(i + 2 * kLanes), exponent(i + 6 * kLanes)));
        m3 = Max(m3, Max(exponent(i + 3 * kLanes), exponent(i + 7 * kLanes)));
    }
    for (; i + kLanes <= count; i += kLanes)
        m0 = Max(m0, exponent(i));
    return EqualMask(Max(Max(m0, m1), Max(m2, m3)), Splat(__builtin_inff())) != 0;
}

void LimitSamples(float* samples, int32_t count, float limit)
{
    ForEach(count, [=](int32_t i, auto shape) { Store(samples + i, Limited(Load(shape, samples + i), limit)); });
}

float LimitSamplesPeak(float* samples, int32_t count, float limit)
{
    // Four maxima side by side, so that no comparison waits for the one before.
    const auto limitAt = [samples, limit](int32_t i) {
        const Pack y = Limited(Load(samples + i), limit);
        Store(samples + i, y);
        return Abs(y);
    };
    Pack m0 = Splat(0.0f), m1 = m0, m2 = m0, m3 = m0;
    int32_t i = 0;
    for (; i + 4 * kLanes <= count; i += 4 * kLanes)
    {
        m0 = Max(m0, limitAt(i));
        m1 = Max(m1, limitAt(i + kLanes));
        m2 = Max(m2, limitAt(i + 2 * kLanes));
        m3 = Max(m3, limitAt(i + 3 * kLanes));
    }
    for (; i + kLanes <= count; i += kLanes)
        m0 = Max(m0, limitAt(i));
    float peak = ReduceLanes(Max(Max(m0, m1), Max(m2, m3)), [](Pack a, Pack b) { return Max(a, b); });
    for (; i < count; ++i)
    {
        samples[i] = Limited(samples[i], limit);
        peak = Max(peak, Abs(samples[i]));
    }
    return peak;
}

double MultiplyByRamp(float* dst, const float* src, int32_t count, double start, double step)
{
    if (count <= 0)
        return start;
    return ForEachOnRamp<kRampBlock>(count, start, step, [=](int32_t i, auto g) { Store(dst + i, g * Load(g, src + i)); });
}

void AddScaled(float* dst, const float* src, int32_t count, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, src + i), Splat(shape, k), Load(shape, dst + i)));
    });
}

void AddScaledByRamp(float* dst, const float* src, int32_t count, double start, double step)
{
    if (count <= 0)
        return;
    ForEachOnRamp<kRampBlock>(count, start, step,
                              [=](int32_t i, auto g) { Store(dst + i, MulAdd(g, Load(g, src + i), Load(g, dst + i))); });
}

void OffsetThenScale(float* dst, const float* src, int32_t count, float offset, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, (Load(shape, src + i) + Splat(shape, offset)) * Splat(shape, k));
    });
}

void OffsetScaleClamp(float* dst, const float* src, int32_t count, float offset, float k, float low, float high)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto scaled = (Load(shape, src + i) + Splat(shape, offset)) * Splat(shape, k);
        Store(dst + i, Max(Min(scaled, Splat(shape, high)), Splat(shape, low)));
    });
}

void ScaleThenOffset(float* dst, const float* src, int32_t count, float k, float offset)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, src + i), Splat(shape, k), Splat(shape, offset)));
    });
}

void OffsetIntoRoot(float* dst, float* srcDst, int32_t count, float offset)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, srcDst + i) + Splat(shape, offset);
        Store(srcDst + i, x);
        Store(dst + i, Sqrt(x));
    });
}

void SquareRatioScaleOffset(float* dst, const float* a, const float* b, int32_t count, float k, float offset)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, a + i);
        const auto ratio = (x * x) / Load(shape, b + i);
        Store(dst + i, MulAdd(ratio, Splat(shape, k), Splat(shape, offset)));
    });
}

void SquareRatioScaleOffsetApplied(float* const* dst, const float* const* src, int32_t channels, const float* a,
                                   const float* b, int32_t count, float k, float offset)
{
    const auto gainAt = [=](int32_t i, auto shape) {
        const auto x = Load(shape, a + i);
        return MulAdd((x * x) / Load(shape, b + i), Splat(shape, k), Splat(shape, offset));
    };
    if (channels == 2)
    {
        // A stereo pair, the usual case, with its four pointers held.
        float *left = dst[0], *right = dst[1];
        const float *leftIn = src[0], *rightIn = src[1];
        ForEach(count, [=](int32_t i, auto shape) {
            const auto gain = gainAt(i, shape);
            Store(left + i, Load(shape, leftIn + i) * gain);
            Store(right + i, Load(shape, rightIn + i) * gain);
        });
        return;
    }
    ForEach(count, [=](int32_t i, auto shape) {
        const auto gain = gainAt(i, shape);
        for (int32_t c = 0; c < channels; ++c)
            Store(dst[c] + i, Load(shape, src[c] + i) * gain);
    });
}

void ScaleIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto p = Load(shape, src + i) * Splat(shape, k);
        Store(dst2 + i, p);
        Store(dst1 + i, p);
    });
}

void AddScaledIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto p = Load(shape, src + i) * Splat(shape, k);
        const auto d1 = Load(shape, dst1 + i), d2 = Load(shape, dst2 + i);
        Store(dst1 + i, d1 + p);
        Store(dst2 + i, d2 + p);
    });
}

void MultiplyIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto p = Load(shape, a + i) * Load(shape, b + i);
        Store(dst2 + i, p);
        Store(dst1 + i, p);
    });
}

void AddProductIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto p = Load(shape, a + i) * Load(shape, b + i);
        const auto d1 = Load(shape, dst1 + i), d2 = Load(shape, dst2 + i);
        Store(dst1 + i, d1 + p);
        Store(dst2 + i, d2 + p);
    });
}

void MultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, (Load(shape, a + i) * Splat(shape, k)) * Load(shape, b + i));
    });
}

void AddMultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, a + i) * Splat(shape, k), Load(shape, b + i), Load(shape, dst + i)));
    });
}

void WeightedSum(float* dst, const float* a, const float* b, int32_t count, float ka, float kb)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, b + i), Splat(shape, kb), Load(shape, a + i) * Splat(shape, ka)));
    });
}

void BlendInPlace(float* dst, const float* src, int32_t count, float kDst, float kSrc)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, src + i), Splat(shape, kSrc), Load(shape, dst + i) * Splat(shape, kDst)));
    });
}

void BlendInPlaceByArrays(float* dst, const float* src, int32_t count, const float* wDst, const float* wSrc)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, src + i), Load(shape, wSrc + i), Load(shape, dst + i) * Load(shape, wDst + i)));
    });
}

void WeightedSumByRamps(float* dst, const float* a, const float* b, int32_t count, double aStart, double aStep,
                        double bStart, double bStep)
{
    if (count <= 0)
        return;
    // Two ramps over the same blocks: the lanes of both advance together.
    const int32_t done = count >= kTwoRampBlock ? count - count % kTwoRampBlock : 0;
    if (done > 0)
    {
        LaneRamp ga(aStart, aStep), gb(bStart, bStep);
        for (int32_t i = 0; i < done; i += kLanes)
        {
            const Pack wa = ga.Next(), wb = gb.Next();
            Store(dst + i, MulAdd(Load(b + i), wb, Load(a + i) * wa));
        }
    }
    double va = done > 0 ? MulAdd(double(done), aStep, aStart) : aStart;
    double vb = done > 0 ? MulAdd(double(done), bStep, bStart) : bStart;
    for (int32_t i = done; i < count; ++i, va += aStep, vb += bStep)
        dst[i] = MulAdd(b[i], float(vb), a[i] * float(va));
}

void InterpolateArrays(float* dst, const float* a, const float* b, int32_t count, const float* t)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, a + i);
        Store(dst + i, MulAdd(Load(shape, b + i) - x, Load(shape, t + i), x));
    });
}

void AddArrays(float* dst, const float* src, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) { Store(dst + i, Load(shape, dst + i) + Load(shape, src + i)); });
}

void Correlate(float* y, const float* w, int32_t count, const float* c, int32_t taps)
{
    if (count <= 0 || taps <= 0)
        return;
    int32_t k = 0;
    if (CorrelateWalk::Serves(taps))
    {
        const int32_t blocks = count / CorrelateWalk::Block;
        if (blocks > 0)
            CorrelateWalk(c, taps).Run(y, w, blocks);
        k = blocks * CorrelateWalk::Block;
    }
    else
        for (; k + 8 * kLanes <= count; k += 8 * kLanes)
            CorrelateByTaps(y + k, w + k, c, taps);
    ForEach(count - k, [=](int32_t i, auto shape) {
        auto sum = Load(shape, w + k + i) * Splat(shape, c[0]);
        for (int32_t j = 1; j < taps; ++j)
            sum = sum + Splat(shape, c[j]) * Load(shape, w + k + i + j);
        Store(y + k + i, sum);
    });
}
} // namespace YSIMD_BODIES
