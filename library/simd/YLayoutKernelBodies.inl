// The layout loops, written once over a pack and compiled for SSE2 (YLayoutKernels.cpp),
// AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "platform/YVector.h"
#include "simd/YLayoutKernelBodies.h"

namespace
{
// dst[i] = src[i * stride] (or += with Accumulate). Stride 1 runs in packs, stride 2 splits
// pairs of packs while a whole pair lies within the elements read (so at least one element
// is left to the single steps); any other stride steps through the source.
template <bool Accumulate>
void Strided(float* dst, const float* src, int32_t count, int32_t stride)
{
    auto put = [=](int32_t i, auto value) {
        if constexpr (Accumulate)
            Store(dst + i, Load(value, dst + i) + value);
        else
            Store(dst + i, value);
    };
    int32_t i = 0;
    if (stride == 1)
    {
        ForEach(count, [=](int32_t j, auto shape) { put(j, Load(shape, src + j)); });
        return;
    }
    if (stride == 2)
    {
        for (; i + kLanes < count; i += kLanes)
        {
            Pack even, odd;
            Deinterleave(Load(src + 2 * i), Load(src + 2 * i + kLanes), even, odd);
            put(i, even);
        }
    }
    for (; i < count; ++i)
        put(i, src[int64_t(i) * stride]);
}
} // namespace

namespace YSIMD_BODIES
{
void DeinterleavePairs(float* first, float* second, const float* src, int32_t count)
{
    const int32_t pairs = count / 2;
    int32_t i = 0;
    for (; i + kLanes <= pairs; i += kLanes)
    {
        Pack even, odd;
        Deinterleave(Load(src + 2 * i), Load(src + 2 * i + kLanes), even, odd);
        Store(first + i, even);
        Store(second + i, odd);
    }
    for (; i < pairs; ++i)
    {
        first[i] = src[2 * i];
        second[i] = src[2 * i + 1];
    }
}

void GatherStrided(float* dst, const float* src, int32_t count, int32_t stride)
{
    if (stride == 1)
        YVector::Copy(src, dst, count);
    else
        Strided<false>(dst, src, count, stride);
}

void AccumulateStrided(float* dst, const float* src, int32_t count, int32_t stride)
{
    Strided<true>(dst, src, count, stride);
}
} // namespace YSIMD_BODIES
