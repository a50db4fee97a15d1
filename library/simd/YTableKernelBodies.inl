// The table interpolation loops, written once over a pack and compiled for SSE2
// (YTableKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "platform/YVector.h"
#include "simd/YTableKernelBodies.h"

#include <algorithm>

namespace
{
constexpr int32_t kChunk = 1024;
constexpr double kFixedOne = 4294967296.0; // 2^32
constexpr float kFractionUnit = 1.0f / 4294967296.0f, kHalfFractionUnit = 0.5f / 4294967296.0f;

// x * 2^32 truncated toward zero; a NaN or a value outside the 64-bit range gives -2^63,
// whose index lies below every table.
int64_t ToFixedPoint(double x)
{
    const double fixed = x * kFixedOne;
    return fixed > -9223372036854775808.0 && fixed < 9223372036854775808.0 ? int64_t(fixed) : INT64_MIN;
}

// The Catmull-Rom cubic through ym, y0, y1, y2 at t (h is t / 2). The fused bodies nest
// it with every product and sum fused; the SSE2 body has one order for groups and one for
// single outputs.
template <typename S>
S CatmullRom(S ym, S y0, S y1, S y2, S t, S h)
{
    const S half = Splat(t, 0.5f);
    const S slope = half * (y1 - ym);
    if constexpr (kFused)
    {
        const S c2 = NegMulAdd(half, y2, MulAdd(Splat(t, 2.0f), y1, NegMulAdd(Splat(t, 2.5f), y0, ym)));
        const S c3 = MulAdd(half, y2 - ym, Splat(t, 1.5f) * (y0 - y1));
        return MulAdd(MulAdd(MulAdd(c3, t, c2), t, slope), t, y0);
    }
    else
    {
        const S c3 = (y2 - ym) + Splat(t, 3.0f) * (y0 - y1);
        if constexpr (sizeof(S) == sizeof(Pack))
        {
            const S c2 = (h * c3 + ((ym + y1) + y1)) + Splat(t, -0.5f) * (Splat(t, 5.0f) * y0 + y2);
            return (c2 * t + slope) * t + y0;
        }
        else
        {
            const S c2 = (Splat(t, 2.0f) * y1 + ym) + half * ((Splat(t, -5.0f) * y0 - y2) + t * c3);
            return (c2 * t + slope) * t + y0;
        }
    }
}

// The fraction of a position as a float: the SSE2 groups convert its low 31 bits and add
// 2^31 for the top bit; everything else converts it directly.
float GroupFraction(uint32_t fraction)
{
    if constexpr (kFused)
        return float(fraction);
    else
        return float(int32_t(fraction & 0x7FFFFFFFu)) + ((fraction >> 31) ? 2147483648.0f : 0.0f);
}

// The four table entries of a position, all 0 when its index lies outside 0 .. last - 1.
struct Entries
{
    float ym, y0, y1, y2;
};

Entries EntriesAt(const float* table, int32_t lastIndex, int64_t position)
{
    const int32_t i = int32_t(position >> 32);
    if (i < 0 || int64_t(i) > int64_t(lastIndex) - 1)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {table[i - 1], table[i], table[i + 1], table[i + 2]};
}

// One group of kLanes outputs: the entries loaded as vectors when the indices are
// consecutive and in range, gathered lane by lane otherwise (same values).
void InterpolateGroup(float* dst, const int64_t* positions, const float* table, int32_t lastIndex)
{
    alignas(64) float ym[kLanes], y0[kLanes], y1[kLanes], y2[kLanes], t[kLanes], h[kLanes];
    const int32_t first = int32_t(positions[0] >> 32), last = int32_t(positions[kLanes - 1] >> 32);
    const bool consecutive = int64_t(last) == int64_t(first) + kLanes - 1 && first >= 0 &&
                             int64_t(last) <= int64_t(lastIndex) - 1;
    for (int32_t k = 0; k < kLanes; ++k)
    {
        const float fraction = GroupFraction(uint32_t(positions[k]));
        t[k] = fraction * kFractionUnit;
        h[k] = fraction * kHalfFractionUnit;
        if (!consecutive)
        {
            const Entries e = EntriesAt(table, lastIndex, positions[k]);
            ym[k] = e.ym;
            y0[k] = e.y0;
            y1[k] = e.y1;
            y2[k] = e.y2;
        }
    }
    const float* base = table + first;
    const Pack value = consecutive
                           ? CatmullRom(Load(base - 1), Load(base), Load(base + 1), Load(base + 2), Load(t), Load(h))
                           : CatmullRom(Load(ym), Load(y0), Load(y1), Load(y2), Load(t), Load(h));
    Store(dst, value);
}

void Interpolate(float* dst, const int64_t* positions, int32_t count, const float* table, int32_t lastIndex)
{
    int32_t k = 0;
    for (; k + kLanes <= count; k += kLanes)
        InterpolateGroup(dst + k, positions + k, table, lastIndex);
    for (; k < count; ++k)
    {
        const Entries e = EntriesAt(table, lastIndex, positions[k]);
        const float t = float(uint32_t(positions[k])) * kFractionUnit;
        dst[k] = CatmullRom(e.ym, e.y0, e.y1, e.y2, t, 0.5f * t);
    }
}
} // namespace

namespace YSIMD_BODIES
{
void InterpolateAtIndexRamp(float* dst, int32_t count, const float* table, int32_t lastIndex, double start,
                            double step)
{
    alignas(32) int64_t positions[kChunk];
    int64_t position = ToFixedPoint(start);
    const int64_t delta = ToFixedPoint(step), limit = ToFixedPoint(double(lastIndex));
    for (int32_t done = 0; done < count;)
    {
        const int32_t chunk = std::min(kChunk, count - done);
        int32_t usable = 0;
        position = FillFixedPointIndexRamp(positions, chunk, position, delta, limit, &usable);
        Interpolate(dst + done, positions, usable, table, lastIndex);
        if (usable < chunk)
        {
            YVector::Zero(dst + done + usable, count - done - usable);
            return;
        }
        done += chunk;
    }
}
} // namespace YSIMD_BODIES
