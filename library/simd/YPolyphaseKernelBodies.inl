// The polyphase loops, written once over a pack and compiled for SSE2
// (YPolyphaseKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YPolyphaseKernelBodies.h"

namespace
{
// The sum of a[i] * b[i] over n elements: four packs at a time into four sums, then
// single packs, then single values.
inline float Dot(const float* a, const float* b, int32_t n)
{
    Pack s0 = Splat(0.0f), s1 = s0, s2 = s0, s3 = s0;
    int32_t i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        s0 = MulAdd(Load(a + i), Load(b + i), s0);
        s1 = MulAdd(Load(a + i + kLanes), Load(b + i + kLanes), s1);
        s2 = MulAdd(Load(a + i + 2 * kLanes), Load(b + i + 2 * kLanes), s2);
        s3 = MulAdd(Load(a + i + 3 * kLanes), Load(b + i + 3 * kLanes), s3);
    }
    for (; i + kLanes <= n; i += kLanes)
        s0 = MulAdd(Load(a + i), Load(b + i), s0);
    float sum = ReduceLanes((s0 + s1) + (s2 + s3), [](Pack x, Pack y) { return x + y; });
    for (; i < n; ++i)
        sum = MulAdd(a[i], b[i], sum);
    return sum;
}
} // namespace

namespace YSIMD_BODIES
{
void DecimateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps, int32_t tapCount)
{
    for (int32_t j = 0; j < count; ++j)
        dst[j] = Dot(taps, src + int64_t(j) * factor, tapCount);
}

void InterpolateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps,
                    int32_t tapsPerPhase)
{
    for (int32_t i = 0; i < count; ++i)
        for (int32_t p = 0; p < factor; ++p)
            dst[int64_t(i) * factor + p] = Dot(taps + int64_t(p) * tapsPerPhase, src + i, tapsPerPhase);
}
} // namespace YSIMD_BODIES
