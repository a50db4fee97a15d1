// The panorama loops, written once over a pack of floats and compiled for SSE2
// (YPanorama.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp). Internal linkage only, so
// no code built for a wider instruction set is shared with a narrower body.

#include <immintrin.h>

#include <cmath>
#include <cstdint>

namespace
{
#if defined(__AVX512F__)
using Pack = __m512;
constexpr int32_t kLanes = 16;
inline Pack Load(const float* p) { return _mm512_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm512_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm512_set1_ps(v); }
#elif defined(__AVX2__)
using Pack = __m256;
constexpr int32_t kLanes = 8;
inline Pack Load(const float* p) { return _mm256_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm256_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm256_set1_ps(v); }
#else
using Pack = __m128;
constexpr int32_t kLanes = 4;
inline Pack Load(const float* p) { return _mm_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm_set1_ps(v); }
#endif

// left = ll L + rl R, right = lr L + rr R.
struct PanMatrix
{
    float ll, rl, lr, rr;
};

// The pan rule (the column chosen by pan >= 0) times the width matrix with constant-power
// normalisation n = 0.5 / sqrt(0.5 w^2 + 0.5): width first, panorama second.
PanMatrix PanWidthMatrix(float gain, float pan, float width)
{
    PanMatrix pan2;
    if (pan >= 0.0f)
        pan2 = {(1.0f - pan) * gain, 0.0f, pan * gain, gain};
    else
        pan2 = {gain, (-gain) * pan, 0.0f, (1.0f + pan) * gain};
    const float n = 0.5f / __builtin_sqrtf(0.5f * width * width + 0.5f);
    const float a = (1.0f + width) * n;
    const float b = (1.0f - width) * n;
    return {pan2.ll * a + pan2.rl * b, pan2.ll * b + pan2.rl * a, pan2.lr * a + pan2.rr * b, pan2.lr * b + pan2.rr * a};
}

template <bool WithGains, bool Accumulate>
void ApplyMatrix(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                 const PanMatrix& m, const float* gains)
{
    const Pack ll = Splat(m.ll), rl = Splat(m.rl), lr = Splat(m.lr), rr = Splat(m.rr);
    int32_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        Pack l = Load(leftIn + i), r = Load(rightIn + i);
        if constexpr (WithGains)
        {
            const Pack g = Load(gains + i);
            l = l * g;
            r = r * g;
        }
        Pack outL = ll * l + rl * r;
        Pack outR = lr * l + rr * r;
        if constexpr (Accumulate)
        {
            outL = outL + Load(leftOut + i);
            outR = outR + Load(rightOut + i);
        }
        Store(leftOut + i, outL);
        Store(rightOut + i, outR);
    }
    for (; i < count; ++i)
    {
        float l = leftIn[i], r = rightIn[i];
        if constexpr (WithGains)
        {
            l *= gains[i];
            r *= gains[i];
        }
        const float outL = m.ll * l + m.rl * r;
        const float outR = m.lr * l + m.rr * r;
        leftOut[i] = Accumulate ? leftOut[i] + outL : outL;
        rightOut[i] = Accumulate ? rightOut[i] + outR : outR;
    }
}

void PanStereoWidthBody(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                        float gain, float pan, float width, bool accumulate, const float* gains)
{
    if (count <= 0)
        return;
    const PanMatrix m = PanWidthMatrix(gain, pan, width);
    if (gains)
        accumulate ? ApplyMatrix<true, true>(leftOut, rightOut, leftIn, rightIn, count, m, gains)
                   : ApplyMatrix<true, false>(leftOut, rightOut, leftIn, rightIn, count, m, gains);
    else
        accumulate ? ApplyMatrix<false, true>(leftOut, rightOut, leftIn, rightIn, count, m, gains)
                   : ApplyMatrix<false, false>(leftOut, rightOut, leftIn, rightIn, count, m, gains);
}
}
