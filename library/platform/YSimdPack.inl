// The "pack" every SIMD body is written over: one vector register of floats (and one of
// doubles) with the operations the loops need, for the instruction set the including file
// is compiled for: SSE2 (plain files), AVX2 with FMA (_avx2.cpp) or AVX-512 (_avx512.cpp).
// Loops written once over these names compile to the three bodies of a kernel.
//
// Everything here has internal linkage and calls nothing inline from other headers, so no
// code built for a wider instruction set can be shared with a narrower body. Bodies that
// are called from outside go into the namespace YSIMD_BODIES: YSimdSse2, YSimdAvx2 or
// YSimdAvx512.
//
// Overloads take a pack or a single value with the same rules, so one generic lambda
// serves a vector loop and its scalar tail:
// - Min and Max give the second operand when the comparison fails (a NaN first operand),
//   as the vector instructions do;
// - SelectLess(a, b, x, y) is x where a < b and y elsewhere (also where either is NaN);
// - MulAdd(a, b, c) = a * b + c and NegMulAdd(a, b, c) = c - a * b are one fused operation
//   in the AVX2 and AVX-512 bodies and a rounded product and sum in the SSE2 bodies.
// Greater(a, b) sets every bit of the lanes where a > b (a NaN compares false); SignBits
// gives the lanes' sign bits as an integer, lane 0 the lowest; SelectWhereSign(s, x, y) is
// x where the sign bit of s is set (every lane of a comparison's mask) and y elsewhere;
// WithSignOf(a, s) is a with the sign bit of s or-ed in. For doubles: Truncate rounds
// towards zero, for values from 0 up to 2^31 only; AllBelow tells whether every lane is
// below the limit (a NaN is not); FlipSignWhere(a, s) flips the sign of a where s has its
// sign bit set.

#include "platform/YSimdBody.h"

#include <immintrin.h>

#include <cstdint>

#if defined(__AVX512F__)
// GCC 12's AVX-512 headers fill unused mask operands from a deliberately undefined
// register, which its own uninitialised-use analysis reports where they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define YSIMD_BODIES YSimdAvx512
#elif defined(__AVX2__)
#define YSIMD_BODIES YSimdAvx2
#else
#define YSIMD_BODIES YSimdSse2
#endif

// Packs as template arguments lose only their aliasing attribute, which the loops here
// never rely on.
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace
{
#if defined(__AVX512F__)
using Pack = __m512;
using DoublePack = __m512d;
constexpr int kLanes = 16;
constexpr YSimdBody kBody = YSimdBody::Avx512;
inline Pack Load(const float* p) { return _mm512_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm512_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm512_set1_ps(v); }
inline Pack Min(Pack a, Pack b) { return _mm512_min_ps(a, b); }
inline Pack Max(Pack a, Pack b) { return _mm512_max_ps(a, b); }
inline Pack Abs(Pack a) { return _mm512_abs_ps(a); }
inline Pack ExponentBits(Pack a) { return _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(a), _mm512_set1_epi32(0x7f800000))); }
inline Pack ZeroWhereNaN(Pack test, Pack v) { return _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(test, test, _CMP_ORD_Q), v); }
inline Pack Sqrt(Pack a) { return _mm512_sqrt_ps(a); }
inline Pack Floor(Pack a) { return _mm512_roundscale_ps(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
inline Pack MulAdd(Pack a, Pack b, Pack c) { return _mm512_fmadd_ps(a, b, c); }
inline Pack NegMulAdd(Pack a, Pack b, Pack c) { return _mm512_fnmadd_ps(a, b, c); }
inline Pack Negate(Pack a) { return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(a), _mm512_set1_epi32(INT32_MIN))); }
inline unsigned EqualMask(Pack a, Pack b) { return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
inline Pack Greater(Pack a, Pack b) { return _mm512_castsi512_ps(_mm512_movm_epi32(_mm512_cmp_ps_mask(a, b, _CMP_GT_OQ))); }
inline unsigned SignBits(Pack a) { return _mm512_movepi32_mask(_mm512_castps_si512(a)); }
inline Pack SelectWhereSign(Pack s, Pack x, Pack y) { return _mm512_mask_blend_ps(_mm512_movepi32_mask(_mm512_castps_si512(s)), y, x); }
inline Pack WithSignOf(Pack a, Pack s) { return _mm512_or_ps(a, _mm512_and_ps(s, _mm512_set1_ps(-0.0f))); }
template <int Imm> inline Pack Permute(Pack a) { return _mm512_permute_ps(a, Imm); }
inline Pack NegateOdd(Pack a) { return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(a), _mm512_set1_epi64(INT64_MIN))); }
inline Pack ReversePairs(Pack a) { return _mm512_permutexvar_ps(_mm512_set_epi32(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14), a); }
inline void Deinterleave(Pack x0, Pack x1, Pack& even, Pack& odd)
{
    const __m512i evens = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    even = _mm512_permutex2var_ps(x0, evens, x1);
    odd = _mm512_permutex2var_ps(x0, _mm512_add_epi32(evens, _mm512_set1_epi32(1)), x1);
}
inline DoublePack LoadDoubles(const float* p) { return _mm512_cvtps_pd(_mm256_loadu_ps(p)); }
inline DoublePack Load(const double* p) { return _mm512_loadu_pd(p); }
inline void Store(double* p, DoublePack v) { _mm512_storeu_pd(p, v); }
inline DoublePack SplatDouble(double v) { return _mm512_set1_pd(v); }
inline DoublePack ZeroDoubles() { return _mm512_setzero_pd(); }
inline DoublePack Min(DoublePack a, DoublePack b) { return _mm512_min_pd(a, b); }
inline DoublePack Max(DoublePack a, DoublePack b) { return _mm512_max_pd(a, b); }
inline DoublePack Sqrt(DoublePack a) { return _mm512_sqrt_pd(a); }
inline DoublePack MulAdd(DoublePack a, DoublePack b, DoublePack c) { return _mm512_fmadd_pd(a, b, c); }
inline DoublePack Negate(DoublePack a) { return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), _mm512_set1_epi64(INT64_MIN))); }
inline DoublePack LaneIndices() { return _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0); }
inline DoublePack RoundToFloat(DoublePack a) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(a)); }
inline DoublePack SwapPairs(DoublePack a) { return _mm512_permute_pd(a, 0x55); }
inline DoublePack EvenTwice(DoublePack a) { return _mm512_movedup_pd(a); }
inline DoublePack NegateEven(DoublePack a) { return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), _mm512_set_epi64(0, INT64_MIN, 0, INT64_MIN, 0, INT64_MIN, 0, INT64_MIN))); }
inline DoublePack NegMulAdd(DoublePack a, DoublePack b, DoublePack c) { return _mm512_fnmadd_pd(a, b, c); }
inline DoublePack SelectLess(DoublePack a, DoublePack b, DoublePack x, DoublePack y) { return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(a, b, _CMP_LT_OQ), y, x); }
inline DoublePack Abs(DoublePack a) { return _mm512_abs_pd(a); }
inline DoublePack Truncate(DoublePack a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
inline bool AllBelow(DoublePack a, double limit) { return _mm512_cmp_pd_mask(a, _mm512_set1_pd(limit), _CMP_LT_OQ) == 0xff; }
inline unsigned LessMask(DoublePack a, DoublePack b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
inline DoublePack FlipSignWhere(DoublePack a, DoublePack s) { return _mm512_xor_pd(a, _mm512_and_pd(s, _mm512_set1_pd(-0.0))); }
// Rounds two packs of doubles (lanes 0 .. 7 and 8 .. 15) into one pack of floats.
inline Pack ToFloats(DoublePack low, DoublePack high)
{
    return _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(low)), _mm512_cvtpd_ps(high), 1);
}
inline double AddLanes(DoublePack v) { return _mm512_reduce_add_pd(v); }
// Combines the lanes pairwise by swapping halves, quarters, ... of the pack.
template <typename VectorOp>
inline float ReduceLanes(Pack v, VectorOp op)
{
    v = op(v, _mm512_shuffle_f32x4(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = op(v, _mm512_shuffle_f32x4(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    v = op(v, _mm512_permute_ps(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = op(v, _mm512_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm512_cvtss_f32(v);
}
#elif defined(__AVX2__)
using Pack = __m256;
using DoublePack = __m256d;
constexpr int kLanes = 8;
constexpr YSimdBody kBody = YSimdBody::Avx2;
inline Pack Load(const float* p) { return _mm256_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm256_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm256_set1_ps(v); }
inline Pack Min(Pack a, Pack b) { return _mm256_min_ps(a, b); }
inline Pack Max(Pack a, Pack b) { return _mm256_max_ps(a, b); }
inline Pack Abs(Pack a) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), a); }
inline Pack ExponentBits(Pack a) { return _mm256_and_ps(a, _mm256_castsi256_ps(_mm256_set1_epi32(0x7f800000))); }
inline Pack ZeroWhereNaN(Pack test, Pack v) { return _mm256_and_ps(_mm256_cmp_ps(test, test, _CMP_ORD_Q), v); }
inline Pack Sqrt(Pack a) { return _mm256_sqrt_ps(a); }
inline Pack Floor(Pack a) { return _mm256_floor_ps(a); }
inline Pack MulAdd(Pack a, Pack b, Pack c) { return _mm256_fmadd_ps(a, b, c); }
inline Pack NegMulAdd(Pack a, Pack b, Pack c) { return _mm256_fnmadd_ps(a, b, c); }
inline Pack Negate(Pack a) { return _mm256_xor_ps(a, _mm256_set1_ps(-0.0f)); }
inline unsigned EqualMask(Pack a, Pack b) { return unsigned(_mm256_movemask_ps(_mm256_cmp_ps(a, b, _CMP_EQ_OQ))); }
inline Pack Greater(Pack a, Pack b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
inline unsigned SignBits(Pack a) { return unsigned(_mm256_movemask_ps(a)); }
inline Pack SelectWhereSign(Pack s, Pack x, Pack y) { return _mm256_blendv_ps(y, x, s); }
inline Pack WithSignOf(Pack a, Pack s) { return _mm256_or_ps(a, _mm256_and_ps(s, _mm256_set1_ps(-0.0f))); }
template <int Imm> inline Pack Permute(Pack a) { return _mm256_permute_ps(a, Imm); }
inline Pack NegateOdd(Pack a) { return _mm256_xor_ps(a, _mm256_castsi256_ps(_mm256_set1_epi64x(INT64_MIN))); }
inline Pack ReversePairs(Pack a) { return _mm256_permute_ps(_mm256_permute2f128_ps(a, a, 1), _MM_SHUFFLE(1, 0, 3, 2)); }
inline void Deinterleave(Pack x0, Pack x1, Pack& even, Pack& odd)
{
    // In-lane shuffles give the halves in the order 0, 2, 1, 3.
    even = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0))), _MM_SHUFFLE(3, 1, 2, 0)));
    odd = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1))), _MM_SHUFFLE(3, 1, 2, 0)));
}
inline DoublePack LoadDoubles(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
inline DoublePack Load(const double* p) { return _mm256_loadu_pd(p); }
inline void Store(double* p, DoublePack v) { _mm256_storeu_pd(p, v); }
inline DoublePack SplatDouble(double v) { return _mm256_set1_pd(v); }
inline DoublePack ZeroDoubles() { return _mm256_setzero_pd(); }
inline DoublePack Min(DoublePack a, DoublePack b) { return _mm256_min_pd(a, b); }
inline DoublePack Max(DoublePack a, DoublePack b) { return _mm256_max_pd(a, b); }
inline DoublePack Sqrt(DoublePack a) { return _mm256_sqrt_pd(a); }
inline DoublePack MulAdd(DoublePack a, DoublePack b, DoublePack c) { return _mm256_fmadd_pd(a, b, c); }
inline DoublePack Negate(DoublePack a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
inline DoublePack LaneIndices() { return _mm256_set_pd(3, 2, 1, 0); }
inline DoublePack RoundToFloat(DoublePack a) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(a)); }
inline DoublePack SwapPairs(DoublePack a) { return _mm256_permute_pd(a, 0x5); }
inline DoublePack EvenTwice(DoublePack a) { return _mm256_movedup_pd(a); }
inline DoublePack NegateEven(DoublePack a) { return _mm256_xor_pd(a, _mm256_set_pd(0.0, -0.0, 0.0, -0.0)); }
inline DoublePack NegMulAdd(DoublePack a, DoublePack b, DoublePack c) { return _mm256_fnmadd_pd(a, b, c); }
inline DoublePack SelectLess(DoublePack a, DoublePack b, DoublePack x, DoublePack y) { return _mm256_blendv_pd(y, x, _mm256_cmp_pd(a, b, _CMP_LT_OQ)); }
inline DoublePack Abs(DoublePack a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
inline DoublePack Truncate(DoublePack a) { return _mm256_round_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
inline bool AllBelow(DoublePack a, double limit) { return _mm256_movemask_pd(_mm256_cmp_pd(a, _mm256_set1_pd(limit), _CMP_LT_OQ)) == 15; }
inline unsigned LessMask(DoublePack a, DoublePack b) { return unsigned(_mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_LT_OQ))); }
inline DoublePack FlipSignWhere(DoublePack a, DoublePack s) { return _mm256_xor_pd(a, _mm256_and_pd(s, _mm256_set1_pd(-0.0))); }
inline Pack ToFloats(DoublePack low, DoublePack high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)), _mm256_cvtpd_ps(high), 1);
}
inline double AddLanes(DoublePack v)
{
    const __m128d half = _mm256_castpd256_pd128(v) + _mm256_extractf128_pd(v, 1);
    return _mm_cvtsd_f64(half + _mm_unpackhi_pd(half, half));
}
template <typename VectorOp>
inline float ReduceLanes(Pack v, VectorOp op)
{
    v = op(v, _mm256_permute2f128_ps(v, v, 1));
    v = op(v, _mm256_permute_ps(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = op(v, _mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm256_cvtss_f32(v);
}
#else
using Pack = __m128;
using DoublePack = __m128d;
constexpr int kLanes = 4;
constexpr YSimdBody kBody = YSimdBody::Sse2;
inline Pack Load(const float* p) { return _mm_loadu_ps(p); }
inline void Store(float* p, Pack v) { _mm_storeu_ps(p, v); }
inline Pack Splat(float v) { return _mm_set1_ps(v); }
inline Pack Min(Pack a, Pack b) { return _mm_min_ps(a, b); }
inline Pack Max(Pack a, Pack b) { return _mm_max_ps(a, b); }
inline Pack Abs(Pack a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
inline Pack ExponentBits(Pack a) { return _mm_and_ps(a, _mm_castsi128_ps(_mm_set1_epi32(0x7f800000))); }
inline Pack ZeroWhereNaN(Pack test, Pack v) { return _mm_and_ps(_mm_cmpord_ps(test, test), v); }
inline Pack Sqrt(Pack a) { return _mm_sqrt_ps(a); }
// SSE2 has no rounding instruction: the library's floor, lane by lane.
inline Pack Floor(Pack a)
{
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, a);
    for (float& lane : lanes)
        lane = __builtin_floorf(lane);
    return _mm_load_ps(lanes);
}
inline Pack MulAdd(Pack a, Pack b, Pack c) { return a * b + c; }
inline Pack NegMulAdd(Pack a, Pack b, Pack c) { return c - a * b; }
inline Pack Negate(Pack a) { return _mm_xor_ps(a, _mm_set1_ps(-0.0f)); }
inline unsigned EqualMask(Pack a, Pack b) { return unsigned(_mm_movemask_ps(_mm_cmpeq_ps(a, b))); }
inline Pack Greater(Pack a, Pack b) { return _mm_cmpgt_ps(a, b); }
inline unsigned SignBits(Pack a) { return unsigned(_mm_movemask_ps(a)); }
inline Pack SelectWhereSign(Pack s, Pack x, Pack y)
{
    const Pack mask = _mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(s), 31));
    return _mm_or_ps(_mm_and_ps(mask, x), _mm_andnot_ps(mask, y));
}
inline Pack WithSignOf(Pack a, Pack s) { return _mm_or_ps(a, _mm_and_ps(s, _mm_set1_ps(-0.0f))); }
template <int Imm> inline Pack Permute(Pack a) { return _mm_shuffle_ps(a, a, Imm); }
inline Pack NegateOdd(Pack a) { return _mm_xor_ps(a, _mm_castsi128_ps(_mm_set1_epi64x(INT64_MIN))); }
inline Pack ReversePairs(Pack a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 0, 3, 2)); }
inline void Deinterleave(Pack x0, Pack x1, Pack& even, Pack& odd)
{
    even = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0));
    odd = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1));
}
inline DoublePack LoadDoubles(const float* p) { return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p)))); }
inline DoublePack Load(const double* p) { return _mm_loadu_pd(p); }
inline void Store(double* p, DoublePack v) { _mm_storeu_pd(p, v); }
inline DoublePack SplatDouble(double v) { return _mm_set1_pd(v); }
inline DoublePack ZeroDoubles() { return _mm_setzero_pd(); }
inline DoublePack Min(DoublePack a, DoublePack b) { return _mm_min_pd(a, b); }
inline DoublePack Max(DoublePack a, DoublePack b) { return _mm_max_pd(a, b); }
inline DoublePack Sqrt(DoublePack a) { return _mm_sqrt_pd(a); }
inline DoublePack MulAdd(DoublePack a, DoublePack b, DoublePack c) { return a * b + c; }
inline DoublePack Negate(DoublePack a) { return _mm_xor_pd(a, _mm_set1_pd(-0.0)); }
inline DoublePack LaneIndices() { return _mm_set_pd(1, 0); }
inline DoublePack RoundToFloat(DoublePack a) { return _mm_cvtps_pd(_mm_cvtpd_ps(a)); }
inline DoublePack SwapPairs(DoublePack a) { return _mm_shuffle_pd(a, a, 1); }
inline DoublePack EvenTwice(DoublePack a) { return _mm_unpacklo_pd(a, a); }
inline DoublePack NegateEven(DoublePack a) { return _mm_xor_pd(a, _mm_set_pd(0.0, -0.0)); }
inline DoublePack NegMulAdd(DoublePack a, DoublePack b, DoublePack c) { return c - a * b; }
inline DoublePack SelectLess(DoublePack a, DoublePack b, DoublePack x, DoublePack y)
{
    const __m128d less = _mm_cmplt_pd(a, b);
    return _mm_or_pd(_mm_and_pd(less, x), _mm_andnot_pd(less, y));
}
inline DoublePack Abs(DoublePack a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
// SSE2 has no rounding instruction: through int32, exact for the range Truncate takes.
inline DoublePack Truncate(DoublePack a) { return _mm_cvtepi32_pd(_mm_cvttpd_epi32(a)); }
inline bool AllBelow(DoublePack a, double limit) { return _mm_movemask_pd(_mm_cmplt_pd(a, _mm_set1_pd(limit))) == 3; }
inline unsigned LessMask(DoublePack a, DoublePack b) { return unsigned(_mm_movemask_pd(_mm_cmplt_pd(a, b))); }
inline DoublePack FlipSignWhere(DoublePack a, DoublePack s) { return _mm_xor_pd(a, _mm_and_pd(s, _mm_set1_pd(-0.0))); }
inline Pack ToFloats(DoublePack low, DoublePack high) { return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)); }
inline double AddLanes(DoublePack v) { return _mm_cvtsd_f64(v + _mm_unpackhi_pd(v, v)); }
template <typename VectorOp>
inline float ReduceLanes(Pack v, VectorOp op)
{
    v = op(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = op(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}
#endif
constexpr int kDoubleLanes = kLanes / 2;
// Permute moves lanes within each group of four (as _MM_SHUFFLE selects); NegateOdd
// flips the sign of every odd lane; ReversePairs reverses the order of the pack's pairs,
// each pair kept as it is; Deinterleave splits two packs of pairs into the
// pack of their first and the pack of their second elements. For doubles, SwapPairs
// swaps the two values of every pair, EvenTwice copies each pair's first value over its
// second, NegateEven flips the sign of every first value.
constexpr int kEvenTwice = _MM_SHUFFLE(2, 2, 0, 0);
constexpr int kOddTwice = _MM_SHUFFLE(3, 3, 1, 1);
constexpr int kPairsSwapped = _MM_SHUFFLE(2, 3, 0, 1);
constexpr bool kFused = kBody != YSimdBody::Sse2;

// The single-value forms, with the same rules as the packs.
// A value in the shape (and element type) of the first argument.
template <typename V> inline float Splat(float, V v) { return float(v); }
template <typename V> inline Pack Splat(Pack, V v) { return Splat(float(v)); }
template <typename V> inline double Splat(double, V v) { return double(v); }
template <typename V> inline DoublePack Splat(DoublePack, V v) { return SplatDouble(double(v)); }
inline double RoundToFloat(double a) { return double(float(a)); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }
// x where a < b, else y (a NaN compares false).
inline double SelectLess(double a, double b, double x, double y) { return a < b ? x : y; }
inline float Abs(float a) { return __builtin_fabsf(a); }
// v where test is a number, else 0.
inline float ZeroWhereNaN(float test, float v) { return test == test ? v : 0.0f; }
inline float Sqrt(float a) { return __builtin_sqrtf(a); }
inline double Sqrt(double a) { return __builtin_sqrt(a); }
inline float Floor(float a) { return __builtin_floorf(a); }
inline float MulAdd(float a, float b, float c)
{
    if constexpr (kFused)
        return __builtin_fmaf(a, b, c);
    else
        return a * b + c;
}
inline double MulAdd(double a, double b, double c)
{
    if constexpr (kFused)
        return __builtin_fma(a, b, c);
    else
        return a * b + c;
}
inline float NegMulAdd(float a, float b, float c)
{
    if constexpr (kFused)
        return __builtin_fmaf(-a, b, c);
    else
        return c - a * b;
}
inline double NegMulAdd(double a, double b, double c)
{
    if constexpr (kFused)
        return __builtin_fma(-a, b, c);
    else
        return c - a * b;
}
inline float Negate(float a) { return __builtin_bit_cast(float, __builtin_bit_cast(uint32_t, a) ^ 0x80000000u); }
inline double Negate(double a) { return __builtin_bit_cast(double, __builtin_bit_cast(uint64_t, a) ^ (uint64_t(1) << 63)); }

// Loads and stores in the shape of a pack or of a single value.
inline Pack Load(Pack, const float* p) { return Load(p); }
inline float Load(float, const float* p) { return *p; }
inline void Store(float* p, float v) { *p = v; }
inline DoublePack Load(DoublePack, const double* p) { return Load(p); }
inline double Load(double, const double* p) { return *p; }
inline void Store(double* p, double v) { *p = v; }

// Runs op(i, shape) over count elements: four packs at a time, then single packs, then
// single values; shape is a Vector or a Single and tells op which form to load and store.
// Element i of an output may depend only on element i of the inputs.
template <typename Vector, typename Single, typename Op>
inline void ForEachIn(int32_t count, Op op)
{
    constexpr int32_t lanes = sizeof(Vector) / sizeof(Single);
    int32_t i = 0;
    for (; i + 4 * lanes <= count; i += 4 * lanes)
    {
        op(i, Vector{});
        op(i + lanes, Vector{});
        op(i + 2 * lanes, Vector{});
        op(i + 3 * lanes, Vector{});
    }
    for (; i + lanes <= count; i += lanes)
        op(i, Vector{});
    for (; i < count; ++i)
        op(i, Single{});
}

template <typename Op>
inline void ForEach(int32_t count, Op op)
{
    ForEachIn<Pack, float>(count, op);
}

template <typename Op>
inline void ForEachDouble(int32_t count, Op op)
{
    ForEachIn<DoublePack, double>(count, op);
}

// A ramp of doubles over the lanes of a float pack: lane k starts at start + k * step (one
// fused operation where the body fuses); Next gives the lanes rounded to floats and then
// adds step times the lane count to every lane.
class LaneRamp
{
public:
    LaneRamp(double start, double step)
        : low(MulAdd(LaneIndices(), SplatDouble(step), SplatDouble(start))),
          high(MulAdd(LaneIndices() + SplatDouble(kDoubleLanes), SplatDouble(step), SplatDouble(start))),
          advance(SplatDouble(step * kLanes))
    {
    }

    Pack Next()
    {
        const Pack values = ToFloats(low, high);
        Advance();
        return values;
    }

    // The lanes mapped by f (DoublePack to DoublePack) and rounded to floats.
    template <typename F>
    Pack Map(F f) const
    {
        return ToFloats(f(low), f(high));
    }

    void Advance()
    {
        low = low + advance;
        high = high + advance;
    }

private:
    DoublePack low, high, advance;
};
// x within +-limit; 0 for NaN and infinities, where x - x is NaN (0 for every finite x):
// the limit of the samples that leave a plug-in, on a pack or a float.
template <typename T>
inline T Limited(T x, float limit)
{
    return ZeroWhereNaN(x - x, Max(Min(x, Splat(x, limit)), Splat(x, -limit)));
}

// Runs op(i, g) over count elements along a ramp start + i * step held in double: whole
// blocks of the given size in packs of lanes (g a Pack of the lanes' values rounded to
// float, see LaneRamp), then single elements from start + done * step, adding step after
// each (g a float). Returns the value after the last element.
template <int Block, typename Op>
inline double ForEachOnRamp(int32_t count, double start, double step, Op op)
{
    const int32_t done = count >= Block ? count - count % Block : 0;
    if (done > 0)
    {
        LaneRamp ramp(start, step);
        for (int32_t i = 0; i < done; i += kLanes)
            op(i, ramp.Next());
    }
    double value = done > 0 ? MulAdd(double(done), step, start) : start;
    for (int32_t i = done; i < count; ++i)
    {
        op(i, float(value));
        value += step;
    }
    return value;
}

// The complex product of a pack of interleaved pairs, as the vector functions' complex
// multiply rounds it: (a.re b.re, a.re b.im) rounded, then (-a.im b.im, a.im b.re) added
// to it (fused where the body fuses).
inline Pack ComplexProduct(Pack x, Pack y)
{
    return MulAdd(Permute<kOddTwice>(x), Permute<kPairsSwapped>(NegateOdd(y)), Permute<kEvenTwice>(x) * y);
}

// The same for the pair at a and b, into product.
inline void ComplexProduct(const float* a, const float* b, float* product)
{
    const float are = a[0], aim = a[1], bre = b[0], bim = b[1];
    product[0] = MulAdd(aim, Negate(bim), are * bre);
    product[1] = MulAdd(aim, bre, are * bim);
}

} // namespace
