// Packs of 4, 8 and 16 floats and the operations the waveshaper kernels need, with the
// same operations on a single float, so that one description of a curve serves every
// width and the single samples. Included by the three copies (YWaveshaperTable.cpp for
// SSE2, _avx2.cpp, _avx512.cpp); everything has internal linkage and only builtins are
// called inline, so no code built for a wider instruction set reaches a narrower copy.
// The AVX copies fuse every Fma; the SSE2 copy multiplies and adds.

#include <immintrin.h>
#include <math.h>
#include <stdint.h>

namespace
{
// Single samples: exact division and the library's functions.
inline float Fma(float a, float b, float c)
{
#if defined(__FMA__)
    return __builtin_fmaf(a, b, c);
#else
    return a * b + c;
#endif
}

inline double Fma(double a, double b, double c)
{
#if defined(__FMA__)
    return __builtin_fma(a, b, c);
#else
    return a * b + c;
#endif
}

inline float Abs(float a) { return __builtin_fabsf(a); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline bool Less(float a, float b) { return a < b; }
inline bool LessEqual(float a, float b) { return a <= b; }
inline float Select(bool mask, float whenSet, float whenClear) { return mask ? whenSet : whenClear; }
inline float Divide(float numerator, float denominator) { return numerator / denominator; }
// Toward zero; defined for every float (from 2^23 on a float is whole already).
inline float Truncate(float a) { return Abs(a) < 8388608.0f ? float(int32_t(a)) : a; }
// The sign of the value flipped where the sign bit of from is set.
inline float FlipSign(float value, float from) { return __builtin_signbit(from) ? -value : value; }

// Four lanes.
struct F4
{
    __m128 v;
    F4() = default;
    F4(__m128 value) : v(value) {}
    F4(float value) : v(_mm_set1_ps(value)) {}
};

struct M4
{
    __m128 v;
};

inline F4 operator+(F4 a, F4 b) { return _mm_add_ps(a.v, b.v); }
inline F4 operator-(F4 a, F4 b) { return _mm_sub_ps(a.v, b.v); }
inline F4 operator*(F4 a, F4 b) { return _mm_mul_ps(a.v, b.v); }
inline F4 operator-(F4 a) { return _mm_xor_ps(a.v, _mm_set1_ps(-0.0f)); }
inline F4 Fma(F4 a, F4 b, F4 c)
{
#if defined(__FMA__)
    return _mm_fmadd_ps(a.v, b.v, c.v);
#else
    return a * b + c;
#endif
}
inline F4 Abs(F4 a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a.v); }
inline F4 Min(F4 a, F4 b) { return _mm_min_ps(a.v, b.v); }
inline M4 Less(F4 a, F4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline M4 LessEqual(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline M4 operator&(M4 a, M4 b) { return {_mm_and_ps(a.v, b.v)}; }
inline bool Any(M4 m) { return _mm_movemask_ps(m.v) != 0; }
inline bool All(M4 m) { return _mm_movemask_ps(m.v) == 0xF; }
inline F4 Select(M4 mask, F4 whenSet, F4 whenClear)
{
#if defined(__AVX__)
    return _mm_blendv_ps(whenClear.v, whenSet.v, mask.v);
#else
    return _mm_or_ps(_mm_and_ps(mask.v, whenSet.v), _mm_andnot_ps(mask.v, whenClear.v));
#endif
}
inline F4 FlipSign(F4 value, F4 from) { return _mm_xor_ps(value.v, _mm_and_ps(from.v, _mm_set1_ps(-0.0f))); }
// The 12-bit reciprocal estimate refined by one Newton-Raphson step.
inline F4 Divide(F4 numerator, F4 denominator)
{
    const F4 estimate = _mm_rcp_ps(denominator.v);
    const F4 quotient = numerator * estimate;
    return Fma(Fma(-denominator, quotient, numerator), estimate, quotient);
}
// Toward zero, exact below 2^31; the callers mask larger lanes.
inline F4 Truncate(F4 a) { return _mm_cvtepi32_ps(_mm_cvttps_epi32(a.v)); }
inline F4 LoadF4(const float* p) { return _mm_loadu_ps(p); }
inline void Store(float* p, F4 a) { _mm_storeu_ps(p, a.v); }
// A single-sample function applied to each lane.
template <float (*Function)(float)>
inline F4 EachLane(F4 a)
{
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, a.v);
    for (float& lane : lanes)
        lane = Function(lane);
    return _mm_load_ps(lanes);
}

#if defined(__AVX2__)
// Eight lanes.
struct F8
{
    __m256 v;
    F8() = default;
    F8(__m256 value) : v(value) {}
    F8(float value) : v(_mm256_set1_ps(value)) {}
};

struct M8
{
    __m256 v;
};

inline F8 operator+(F8 a, F8 b) { return _mm256_add_ps(a.v, b.v); }
inline F8 operator-(F8 a, F8 b) { return _mm256_sub_ps(a.v, b.v); }
inline F8 operator*(F8 a, F8 b) { return _mm256_mul_ps(a.v, b.v); }
inline F8 operator-(F8 a) { return _mm256_xor_ps(a.v, _mm256_set1_ps(-0.0f)); }
inline F8 Fma(F8 a, F8 b, F8 c) { return _mm256_fmadd_ps(a.v, b.v, c.v); }
inline F8 Abs(F8 a) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.v); }
inline F8 Min(F8 a, F8 b) { return _mm256_min_ps(a.v, b.v); }
inline M8 Less(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OQ)}; }
inline M8 LessEqual(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LE_OQ)}; }
inline M8 operator&(M8 a, M8 b) { return {_mm256_and_ps(a.v, b.v)}; }
inline bool Any(M8 m) { return _mm256_movemask_ps(m.v) != 0; }
inline bool All(M8 m) { return _mm256_movemask_ps(m.v) == 0xFF; }
inline F8 Select(M8 mask, F8 whenSet, F8 whenClear) { return _mm256_blendv_ps(whenClear.v, whenSet.v, mask.v); }
inline F8 FlipSign(F8 value, F8 from)
{
    return _mm256_xor_ps(value.v, _mm256_and_ps(from.v, _mm256_set1_ps(-0.0f)));
}
inline F8 Divide(F8 numerator, F8 denominator)
{
    const F8 estimate = _mm256_rcp_ps(denominator.v);
    const F8 quotient = numerator * estimate;
    return Fma(Fma(-denominator, quotient, numerator), estimate, quotient);
}
inline F8 Truncate(F8 a) { return _mm256_round_ps(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
inline F8 LoadF8(const float* p) { return _mm256_loadu_ps(p); }
inline void Store(float* p, F8 a) { _mm256_storeu_ps(p, a.v); }
#endif

#if defined(__AVX512F__)
// Sixteen lanes; they divide from the 14-bit reciprocal estimate.
struct F16
{
    __m512 v;
    F16() = default;
    F16(__m512 value) : v(value) {}
    F16(float value) : v(_mm512_set1_ps(value)) {}
};

struct M16
{
    __mmask16 v;
};

inline F16 operator+(F16 a, F16 b) { return _mm512_add_ps(a.v, b.v); }
inline F16 operator-(F16 a, F16 b) { return _mm512_sub_ps(a.v, b.v); }
inline F16 operator*(F16 a, F16 b) { return _mm512_mul_ps(a.v, b.v); }
inline F16 operator-(F16 a) { return _mm512_xor_ps(a.v, _mm512_set1_ps(-0.0f)); }
inline F16 Fma(F16 a, F16 b, F16 c) { return _mm512_fmadd_ps(a.v, b.v, c.v); }
inline F16 Abs(F16 a) { return _mm512_abs_ps(a.v); }
// The masked forms of min, rcp14 and roundscale: the plain ones read an undefined
// register, which the compiler warns about.
inline F16 Min(F16 a, F16 b) { return _mm512_maskz_min_ps(0xFFFF, a.v, b.v); }
inline M16 Less(F16 a, F16 b) { return {_mm512_cmp_ps_mask(a.v, b.v, _CMP_LT_OQ)}; }
inline M16 LessEqual(F16 a, F16 b) { return {_mm512_cmp_ps_mask(a.v, b.v, _CMP_LE_OQ)}; }
inline M16 operator&(M16 a, M16 b) { return {__mmask16(a.v & b.v)}; }
inline bool Any(M16 m) { return m.v != 0; }
inline bool All(M16 m) { return m.v == 0xFFFF; }
inline F16 Select(M16 mask, F16 whenSet, F16 whenClear) { return _mm512_mask_blend_ps(mask.v, whenClear.v, whenSet.v); }
inline F16 FlipSign(F16 value, F16 from)
{
    return _mm512_xor_ps(value.v, _mm512_and_ps(from.v, _mm512_set1_ps(-0.0f)));
}
inline F16 Divide(F16 numerator, F16 denominator)
{
    const F16 estimate = _mm512_maskz_rcp14_ps(0xFFFF, denominator.v);
    const F16 quotient = numerator * estimate;
    return Fma(Fma(-denominator, quotient, numerator), estimate, quotient);
}
inline F16 Truncate(F16 a) { return _mm512_maskz_roundscale_ps(0xFFFF, a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
inline F16 LoadF16(const float* p) { return _mm512_loadu_ps(p); }
inline void Store(float* p, F16 a) { _mm512_storeu_ps(p, a.v); }
#endif

template <typename P>
P Load(const float* p);
template <>
inline F4 Load<F4>(const float* p) { return LoadF4(p); }
#if defined(__AVX2__)
template <>
inline F8 Load<F8>(const float* p) { return LoadF8(p); }
#endif
#if defined(__AVX512F__)
template <>
inline F16 Load<F16>(const float* p) { return LoadF16(p); }
#endif
} // namespace
