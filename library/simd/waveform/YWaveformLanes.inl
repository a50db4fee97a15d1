// Integer lanes, table fetches, the parameter rule and the group loop of the waveform
// bodies, on top of the float packs of the waveshaper kernels. Included only by
// YWaveformBodies.inl; everything has internal linkage.

#include "simd/waveform/YWaveformBodies.h"
#include "simd/waveshaper/YWaveshaperPacks.inl"

#include <cassert>
#include <cstdint>

namespace
{
#if defined(__AVX512F__)
constexpr YSimdBody kThisBody = YSimdBody::Avx512;
#elif defined(__AVX2__)
constexpr YSimdBody kThisBody = YSimdBody::Avx2;
#else
constexpr YSimdBody kThisBody = YSimdBody::Sse2;
#endif

inline float Max(float a, float b) { return a > b ? a : b; }
inline F4 Max(F4 a, F4 b) { return _mm_max_ps(a.v, b.v); }
#if defined(__AVX2__)
inline F8 Max(F8 a, F8 b) { return _mm256_max_ps(a.v, b.v); }
#endif
#if defined(__AVX512F__)
inline F16 Max(F16 a, F16 b) { return _mm512_maskz_max_ps(0xFFFF, a.v, b.v); }
#endif

// 32-bit integer lanes beside each float pack; int32_t beside a single float.
struct I4
{
    __m128i v;
};
#if defined(__AVX2__)
struct I8
{
    __m256i v;
};
#endif
#if defined(__AVX512F__)
struct I16
{
    __m512i v;
};
#endif

template <typename P>
struct Lanes;
template <>
struct Lanes<float>
{
    using Int = int32_t;
    static constexpr int kCount = 1;
};
template <>
struct Lanes<F4>
{
    using Int = I4;
    static constexpr int kCount = 4;
};
#if defined(__AVX2__)
template <>
struct Lanes<F8>
{
    using Int = I8;
    static constexpr int kCount = 8;
};
#endif
#if defined(__AVX512F__)
template <>
struct Lanes<F16>
{
    using Int = I16;
    static constexpr int kCount = 16;
};
#endif

template <>
inline float Load<float>(const float* p) { return *p; }
inline void Store(float* p, float a) { *p = a; }

// Toward zero as the processor converts: out of range and NaN give INT32_MIN.
inline int32_t TruncateToInt(float a) { return _mm_cvtt_ss2si(_mm_set_ss(a)); }
inline I4 TruncateToInt(F4 a) { return {_mm_cvttps_epi32(a.v)}; }
inline float ToFloat(int32_t a) { return float(a); }
inline F4 ToFloat(I4 a) { return _mm_cvtepi32_ps(a.v); }
inline int32_t And(int32_t a, int32_t mask) { return a & mask; }
inline I4 And(I4 a, int32_t mask) { return {_mm_and_si128(a.v, _mm_set1_epi32(mask))}; }
inline int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline I4 Add(I4 a, int32_t b) { return {_mm_add_epi32(a.v, _mm_set1_epi32(b))}; }
inline I4 Add(I4 a, I4 b) { return {_mm_add_epi32(a.v, b.v)}; }
inline int32_t ShiftRight19(int32_t a) { return int32_t(uint32_t(a) >> 19); }
inline I4 ShiftRight19(I4 a) { return {_mm_srli_epi32(a.v, 19)}; }
#if defined(__AVX2__)
inline I8 TruncateToInt(F8 a) { return {_mm256_cvttps_epi32(a.v)}; }
inline F8 ToFloat(I8 a) { return _mm256_cvtepi32_ps(a.v); }
inline I8 And(I8 a, int32_t mask) { return {_mm256_and_si256(a.v, _mm256_set1_epi32(mask))}; }
inline I8 Add(I8 a, int32_t b) { return {_mm256_add_epi32(a.v, _mm256_set1_epi32(b))}; }
inline I8 Add(I8 a, I8 b) { return {_mm256_add_epi32(a.v, b.v)}; }
inline I8 ShiftRight19(I8 a) { return {_mm256_srli_epi32(a.v, 19)}; }
#endif
#if defined(__AVX512F__)
inline I16 TruncateToInt(F16 a) { return {_mm512_maskz_cvttps_epi32(0xFFFF, a.v)}; }
inline F16 ToFloat(I16 a) { return _mm512_maskz_cvtepi32_ps(0xFFFF, a.v); }
inline I16 And(I16 a, int32_t mask) { return {_mm512_and_si512(a.v, _mm512_set1_epi32(mask))}; }
inline I16 Add(I16 a, int32_t b) { return {_mm512_add_epi32(a.v, _mm512_set1_epi32(b))}; }
inline I16 Add(I16 a, I16 b) { return {_mm512_add_epi32(a.v, b.v)}; }
inline I16 ShiftRight19(I16 a) { return {_mm512_maskz_srli_epi32(0xFFFF, a.v, 19)}; }
#endif

// The lanes' indices in memory, to fetch table entries lane by lane.
inline void StoreInts(int32_t* at, I4 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), a.v); }
#if defined(__AVX2__)
inline void StoreInts(int32_t* at, I8 a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), a.v); }
#endif
#if defined(__AVX512F__)
inline void StoreInts(int32_t* at, I16 a) { _mm512_storeu_si512(at, a.v); }
#endif

// Four lanes built from four vectors of four (one per lane) or from four pairs.
inline void Transpose(__m128& r0, __m128& r1, __m128& r2, __m128& r3) { _MM_TRANSPOSE4_PS(r0, r1, r2, r3); }

// Entries j .. j + Width - 1 of the four lanes starting at lane index `first`, as Width
// packs of four (Width 2 reads j and j + 1, Width 4 reads j - 1 .. j + 2). The guards of
// the table make every such entry valid for j from 0 to 8191, so neighbouring entries
// come with one load per lane instead of one gather per neighbour.
template <int Width>
inline void LoadNeighbours4(const float* table, const int32_t* at, __m128* out)
{
    if constexpr (Width == 2)
    {
        const auto pair = [&](int lane) { return reinterpret_cast<const __m64*>(table + at[lane]); };
        const __m128 low = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(0)), pair(1));
        const __m128 high = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(2)), pair(3));
        out[0] = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
        out[1] = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
    }
    else
    {
        out[0] = _mm_loadu_ps(table + at[0] - 1);
        out[1] = _mm_loadu_ps(table + at[1] - 1);
        out[2] = _mm_loadu_ps(table + at[2] - 1);
        out[3] = _mm_loadu_ps(table + at[3] - 1);
        Transpose(out[0], out[1], out[2], out[3]);
    }
}

template <int Width>
inline void LoadNeighbours(const float* table, int32_t j, float* out)
{
    for (int k = 0; k < Width; ++k)
        out[k] = table[j + k - (Width == 4)];
}

template <int Width>
inline void LoadNeighbours(const float* table, I4 j, F4* out)
{
    alignas(16) int32_t at[4];
    StoreInts(at, j);
    __m128 quarter[Width];
    LoadNeighbours4<Width>(table, at, quarter);
    for (int k = 0; k < Width; ++k)
        out[k] = quarter[k];
}
#if defined(__AVX2__)
template <int Width>
inline void LoadNeighbours(const float* table, I8 j, F8* out)
{
    alignas(32) int32_t at[8];
    StoreInts(at, j);
    __m128 low[Width], high[Width];
    LoadNeighbours4<Width>(table, at, low);
    LoadNeighbours4<Width>(table, at + 4, high);
    for (int k = 0; k < Width; ++k)
        out[k] = _mm256_set_m128(high[k], low[k]);
}
#endif
#if defined(__AVX512F__)
template <int Width>
inline void LoadNeighbours(const float* table, I16 j, F16* out)
{
    alignas(64) int32_t at[16];
    StoreInts(at, j);
    __m128 q0[Width], q1[Width], q2[Width], q3[Width];
    LoadNeighbours4<Width>(table, at, q0);
    LoadNeighbours4<Width>(table, at + 4, q1);
    LoadNeighbours4<Width>(table, at + 8, q2);
    LoadNeighbours4<Width>(table, at + 12, q3);
    for (int k = 0; k < Width; ++k)
    {
        const __m256 low = _mm256_set_m128(q1[k], q0[k]), high = _mm256_set_m128(q3[k], q2[k]);
        out[k] = _mm512_insertf32x8(_mm512_castps256_ps512(low), high, 1);
    }
}
#endif

// The integer lanes start + k * step for lane k.
template <typename P>
inline typename Lanes<P>::Int IntRamp(uint32_t start, uint32_t step)
{
    if constexpr (Lanes<P>::kCount == 1)
        return int32_t(start);
    else
    {
        using I = typename Lanes<P>::Int;
        alignas(64) uint32_t lanes[Lanes<P>::kCount];
        for (int k = 0; k < Lanes<P>::kCount; ++k)
            lanes[k] = start + uint32_t(k) * step;
        I ramp;
        __builtin_memcpy(&ramp.v, lanes, sizeof(lanes));
        return ramp;
    }
}

// The parameters of the samples first .. first + lanes - 1: element i >> shift for sample i.
template <typename P>
inline P LoadParameter(const float* parameters, int32_t first, int32_t shift)
{
    if (shift == 0)
        return Load<P>(parameters + first);
    const int32_t lowest = first >> shift;
    if (((first + Lanes<P>::kCount - 1) >> shift) == lowest)
        return P(parameters[lowest]);
    alignas(64) float lanes[Lanes<P>::kCount];
    for (int k = 0; k < Lanes<P>::kCount; ++k)
        lanes[k] = parameters[(first + k) >> shift];
    return Load<P>(lanes);
}

// Runs step.template operator()<P>(i) over count samples in the groups of this body: 16,
// then one group of 8, then one of 4 (AVX-512); 8 then one of 4 (AVX2); 4 (SSE2); then
// single samples.
template <typename Step>
inline void ForEachGroup(int32_t count, Step&& step)
{
    int32_t i = 0;
#if defined(__AVX512F__)
    for (; i + 16 <= count; i += 16)
        step.template operator()<F16>(i);
    if (i + 8 <= count)
    {
        step.template operator()<F8>(i);
        i += 8;
    }
    if (i + 4 <= count)
    {
        step.template operator()<F4>(i);
        i += 4;
    }
#elif defined(__AVX2__)
    for (; i + 8 <= count; i += 8)
        step.template operator()<F8>(i);
    if (i + 4 <= count)
    {
        step.template operator()<F4>(i);
        i += 4;
    }
#else
    for (; i + 4 <= count; i += 4)
        step.template operator()<F4>(i);
#endif
    for (; i < count; ++i)
        step.template operator()<float>(i);
}

// The bounds every warp kernel trusts its caller for.
inline void AssertWarpArguments(WaveformTableHolder holder, const float* output, const float* phases,
                                const float* parameters, int32_t shift, int32_t count)
{
    assert(shift >= 0 && shift <= 31);
    assert(count <= 0 || (holder && *holder && output && phases && parameters));
    (void)holder, (void)output, (void)phases, (void)parameters, (void)shift, (void)count;
}
} // namespace
