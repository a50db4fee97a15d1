// The detector step's loops, written once over a pack and compiled for SSE2
// (YDetectorKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YDetectorKernelBodies.h"
#include "simd/segments/YVectorApproximations.h"

#include <algorithm>
#include <bit>

namespace
{
// The laws' operations on packs and on the single values of the loops' tails, with
// std::min's and std::max's choice on a tie or a NaN (the first operand), which the
// instructions give when the operands are swapped.
struct PackLawOps
{
    template <typename T>
    static T Min(T a, T b)
    {
        return ::Min(b, a);
    }
    template <typename T>
    static T Max(T a, T b)
    {
        return ::Max(b, a);
    }
    template <typename T>
    static T Sqrt(T a)
    {
        return ::Sqrt(a);
    }
    template <typename T>
    static T Splat(T like, double v)
    {
        return ::Splat(like, v);
    }
};

// MovingMeans' loop, the root chosen at compile time, in chunks of two packs: each chunk's
// sums' chain, each sum rounded to float into dst, then the means (and roots) as packs of
// the chunk before it, whose floats have left the store queue by then (packs read from
// floats still in it wait for them to be written).
template <bool Root>
double MovingMeansRun(float* dst, const float* src, float* ring, int32_t n, double sum, float factor)
{
    const auto mean = [factor](auto total) {
        const auto scaled = ::Max(Splat(total, 0.0f), total * Splat(total, factor));
        return Root ? ::Sqrt(scaled) : scaled;
    };
    const auto means = [&](int32_t begin, int32_t end) {
        int32_t j = begin;
        for (; j + kLanes <= end; j += kLanes)
            Store(dst + j, mean(Load(dst + j)));
        for (; j < end; ++j)
            dst[j] = mean(dst[j]);
    };
    int32_t due = 0;
    for (int32_t i = 0; i < n;)
    {
        const int32_t begin = i, end = std::min(n, i + 2 * kLanes);
        for (; i < end; ++i)
        {
            const float x = src[i];
            sum += double(x) - double(ring[i]); // the difference stays off the chain
            ring[i] = x;
            dst[i] = float(sum);
        }
        means(due, begin);
        due = begin;
    }
    means(due, n);
    return sum;
}
} // namespace

namespace YSIMD_BODIES
{
void DetectorLawDouble(double* out, const double* e, const double* x, const double* c, const double* y,
                       int32_t count, YDetectorLaw law)
{
    WithDetectorLaw(law, [=]<YDetectorLaw Law>() {
        ForEachDouble(count, [=](int32_t i, auto shape) {
            using T = decltype(shape);
            Store(out + i, DetectorLaw<Law, T, PackLawOps>(Load(shape, e + i), Load(shape, x + i), Load(shape, c + i),
                                                           Load(shape, y + i)));
        });
    });
}

void SelectLessDouble(double* dst, const double* a, const double* b, const double* ifLess, const double* otherwise,
                      int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        Store(dst + i, SelectLess(Load(shape, a + i), Load(shape, b + i), Load(shape, ifLess + i),
                                  Load(shape, otherwise + i)));
    });
}

double MovingMeans(float* dst, const float* src, float* ring, int32_t n, double sum, float factor, bool root)
{
    return root ? MovingMeansRun<true>(dst, src, ring, n, sum, factor)
                : MovingMeansRun<false>(dst, src, ring, n, sum, factor);
}

int32_t StoreKeptSteps(float* x, const double* e, int32_t m, bool attack)
{
    // Groups of two packs of steps, each group's levels read before its floats are stored;
    // a group with a turn stores its kept steps one by one.
    constexpr int32_t Group = 2 * kDoubleLanes;
    const unsigned along = attack ? (1u << Group) - 1 : 0u;
    int32_t j = 0;
    for (; j + Group + 1 <= m; j += Group)
    {
        const DoublePack low = Load(e + j), high = Load(e + j + kDoubleLanes);
        const unsigned less =
            LessMask(low, LoadDoubles(x + j + 1)) | LessMask(high, LoadDoubles(x + j + 1 + kDoubleLanes)) << kDoubleLanes;
        if (const unsigned turned = less ^ along; turned != 0)
        {
            const int32_t kept = j + 1 + std::countr_zero(turned);
            for (; j < kept; ++j)
                x[j] = float(e[j]);
            return kept;
        }
        Store(x + j, ToFloats(low, high));
    }
    for (; j + 1 < m; ++j)
    {
        const bool turns = (e[j] < x[j + 1]) != attack;
        x[j] = float(e[j]);
        if (turns)
            return j + 1;
    }
    x[j] = float(e[j]);
    return m;
}

void LogStepDouble(double* out, const double* e, const double* x, const double* k, int32_t count, double offset)
{
    int32_t i = 0;
#if defined(__FMA__)
    // Two passes over each chunk, the logarithms and then the exponentials: one pack's
    // whole step is a chain of dependent operations longer than the processor's window
    // can overlap for enough packs; a pass's chain is short enough. The same operations,
    // the logarithms kept in between (out may be a source: it is written last).
    const DoublePack o = SplatDouble(offset);
    constexpr int32_t Chunk = 64;
    double logs[Chunk];
    for (; i + kDoubleLanes <= count;)
    {
        const int32_t n = std::min(Chunk, (count - i) / kDoubleLanes * kDoubleLanes);
        for (int32_t j = 0; j < n; j += kDoubleLanes)
            Store(logs + j, ApproximateLogDouble((Load(x + i + j) + o) / (Load(e + i + j) + o)));
        for (int32_t j = 0; j < n; j += kDoubleLanes)
            Store(out + i + j, (Load(e + i + j) + o) * ApproximateExpDouble(Load(k + i + j) * Load(logs + j)));
        i += n;
    }
#endif
    for (; i < count; ++i)
    {
        const double shifted = e[i] + offset;
        out[i] = shifted * __builtin_exp(k[i] * __builtin_log((x[i] + offset) / shifted));
    }
}
} // namespace YSIMD_BODIES
