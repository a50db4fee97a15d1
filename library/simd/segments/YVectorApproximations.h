/*
 * Computes logarithm, exponential, power and sine for whole vectors. Each algorithm is one
 * template over the vector type V: Ops supplies the lane operations, Constants and SineConstants
 * the numbers of the precision, and macros at the end stamp out the overloads per width. The
 * logarithm splits x into mantissa and exponent, the exponential splits z into a whole power of
 * two and a small rest, and both finish in a fix-up that replaces special lanes. The power feeds
 * the logarithm, times y, into the exponential. Nothing keeps state between calls.
 */
#pragma once

// Vector approximations of the natural logarithm, the exponential, the power and the sine,
// lane by lane in the vector registers instead of one math-library call per lane:
//
//   ApproximateLog(x), ApproximateExp(z), ApproximatePower(x, y) = exp(y * ln x)
//   ApproximateLogDouble, ApproximateExpDouble, ApproximatePowerDouble
//   VectorSine(p), VectorSineDouble(p)
//
// Float forms take __m128, __m256 or __m512; double forms __m128d, __m256d or __m512d.
// Every multiply-add is fused, so this header serves only files compiled for AVX2 with
// FMA (_avx2.cpp) or AVX-512 (_avx512.cpp); elsewhere it declares nothing. Everything
// here has internal linkage: a copy built for one instruction set is never linked into a
// body built for another.
//
// Accuracy against the math library in double (measured by the tests): log and exp
// within 1.5e-7 relative in float and 4.5e-16 in double (the log absolute where
// |ln x| < 1); the power of bases 0 to 1 by exponents e^-3 to e^3 within 2e-7 absolute
// (float) and 5e-16 (double); the sine within 1.8e-7 absolute for |p| <= 1e6 (float) and
// 4.5e-16 for |p| <= 1e9 (double).
//
// Special values:
//   log: +0, -0 and subnormals give -inf; negative numbers and -inf the quiet NaN
//        0x7FC00101 (float) or 0x7FF8000000000101 (double); +inf gives +inf; a NaN stays.
//   exp: |z| >= 87.3000031 (float) or 708.39 (double), or z infinite, gives +inf for a
//        clear sign bit and +0 for a set one; a NaN z is returned as it is. No result is
//        subnormal.
//   power: a base of 0 gives exactly 0 and a base of 1 exactly 1 for exponents above 0.
//   sine: +-0 keeps its sign; a finite |p| whose octant count reaches 2^31 (|p| about
//        1.69e9) gives +-0 (the sign of p). An infinite or NaN p gives NaN, except in a
//        float vector in which another lane is finite and that large: there every such
//        lane gives +-0. Double lanes never affect each other.

#if defined(__FMA__)

#include <immintrin.h>

#include <cstdint>

// The vector types carry alignment attributes that template arguments drop, harmlessly
// here. The AVX-512 forms use the zero-masked intrinsics with every lane selected: the
// plain ones start from an undefined register, which GCC 12 reports as uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace
{
namespace YVectorMath
{
// One set of lane operations per vector type: the algorithms below are written once.
template <typename V>
struct Ops;

// Vector forms before AVX-512 keep their masks in a vector of all-ones or all-zero lanes.
template <>
struct Ops<__m128>
{
    using Value = float;
    using Bits = __m128i;
    using Int32 = __m128i;
    using Mask = __m128;
    // Splat repeats a number in every lane; FromBits repeats a bit pattern, which is how
    // infinities and the particular NaN are made.
    static __m128 Splat(float v) { return _mm_set1_ps(v); }
    static __m128 FromBits(uint32_t b) { return _mm_castsi128_ps(_mm_set1_epi32(int32_t(b))); }
    static __m128 Add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
    static __m128 Sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
    static __m128 Mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
    // Computes a * b + c with a single rounding. The range reductions of the exponential and the
    // sine depend on this, because they subtract nearly equal values.
    static __m128 Fma(__m128 a, __m128 b, __m128 c) { return _mm_fmadd_ps(a, b, c); }
    static __m128 And(__m128 a, __m128 b) { return _mm_and_ps(a, b); }
    static __m128 Or(__m128 a, __m128 b) { return _mm_or_ps(a, b); }
    static __m128 Xor(__m128 a, __m128 b) { return _mm_xor_ps(a, b); }
    // Halves go to the even neighbour (2.5 gives 2), and the rounding is fixed in the instruction,
    // so the thread's current rounding mode does not matter.
    static __m128 RoundNearest(__m128 a) { return _mm_round_ps(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
    // ToBits and OfBits only reinterpret the register: 1.0f becomes 0x3F800000. IntToValue below
    // converts the number instead, so the two kinds must not be swapped.
    static __m128i ToBits(__m128 a) { return _mm_castps_si128(a); }
    static __m128 OfBits(__m128i a) { return _mm_castsi128_ps(a); }
    static __m128i AddBits(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
    static __m128i SplatBits(uint32_t b) { return _mm_set1_epi32(int32_t(b)); }
    static __m128i AndBits(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
    static __m128i OrBits(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
    // Both shifts fill with zeros. The right shift therefore brings a sign bit down as one extra
    // bit above the exponent field instead of smearing it over the upper bits.
    template <int N>
    static __m128i ShiftLeftBits(__m128i a) { return _mm_slli_epi32(a, N); }
    template <int N>
    static __m128i ShiftRightBits(__m128i a) { return _mm_srli_epi32(a, N); }
    static __m128 IntToValue(__m128i a) { return _mm_cvtepi32_ps(a); }
    // A lane that is NaN or does not fit 32 bits becomes 0x80000000. Sine relies on this value to
    // detect octant counts that are too large.
    static __m128i TruncToInt32(__m128 a) { return _mm_cvttps_epi32(a); }
    static __m128 Int32ToValue(__m128i a) { return _mm_cvtepi32_ps(a); }
    static __m128i AddInt32(__m128i a, int32_t b) { return _mm_add_epi32(a, _mm_set1_epi32(b)); }
    static __m128i AndInt32(__m128i a, int32_t b) { return _mm_and_si128(a, _mm_set1_epi32(b)); }
    static Mask Int32Equals(__m128i a, int32_t b) { return _mm_castsi128_ps(_mm_cmpeq_epi32(a, _mm_set1_epi32(b))); }
    // Tests 0 > a, as the integer compare exists only as greater-than and equal at this level.
    static Mask Int32Negative(__m128i a) { return _mm_castsi128_ps(_mm_cmpgt_epi32(_mm_setzero_si128(), a)); }
    // The sign bit taken from bit 2 of j.
    static __m128 SignOfBit2(__m128i j) { return _mm_castsi128_ps(_mm_slli_epi32(j, 29)); }
    // The four ordered comparisons are false whenever an operand is NaN. The fix-ups count on
    // that: a NaN lane fails every range test and is handled by the branch left over.
    static Mask Less(__m128 a, __m128 b) { return _mm_cmp_ps(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m128 a, __m128 b) { return _mm_cmp_ps(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m128 a, __m128 b) { return _mm_cmp_ps(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m128 a, __m128 b) { return _mm_cmp_ps(a, b, _CMP_GT_OQ); }
    // A value compares unordered with itself only when it is NaN.
    static Mask Unordered(__m128 a) { return _mm_cmp_ps(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return _mm_and_ps(a, b); }
    // The instruction complements its first operand, hence the swapped order: the result is a and
    // not notB.
    static Mask MaskAndNot(Mask a, Mask notB) { return _mm_andnot_ps(notB, a); }
    // The move-mask collects the sign bit of each lane, so Any and All need masks whose lanes are
    // entirely ones or zeros. Four lanes give 0xF when all are set.
    static bool Any(Mask m) { return _mm_movemask_ps(m) != 0; }
    static bool All(Mask m) { return _mm_movemask_ps(m) == 0xF; }
    // Lanes of a where the mask is set, of b elsewhere.
    static __m128 Select(Mask m, __m128 a, __m128 b) { return _mm_blendv_ps(b, a, m); }
};

// Two double lanes. The bit patterns are 64 bits wide while the octant counts stay 32-bit, so the
// integer tests must widen their masks. It has a division, which the float sets lack, and no
// IntToValue, which SplitMantissa replaces for doubles.
template <>
struct Ops<__m128d>
{
    using Value = double;
    using Bits = __m128i;
    using Int32 = __m128i; // two integers in the low half
    using Mask = __m128d;
    static __m128d Splat(double v) { return _mm_set1_pd(v); }
    static __m128d FromBits(uint64_t b) { return _mm_castsi128_pd(_mm_set1_epi64x(int64_t(b))); }
    static __m128d Add(__m128d a, __m128d b) { return _mm_add_pd(a, b); }
    static __m128d Sub(__m128d a, __m128d b) { return _mm_sub_pd(a, b); }
    static __m128d Mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
    static __m128d Div(__m128d a, __m128d b) { return _mm_div_pd(a, b); }
    static __m128d Fma(__m128d a, __m128d b, __m128d c) { return _mm_fmadd_pd(a, b, c); }
    static __m128d And(__m128d a, __m128d b) { return _mm_and_pd(a, b); }
    static __m128d Or(__m128d a, __m128d b) { return _mm_or_pd(a, b); }
    static __m128d Xor(__m128d a, __m128d b) { return _mm_xor_pd(a, b); }
    static __m128d RoundNearest(__m128d a) { return _mm_round_pd(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
    static __m128i ToBits(__m128d a) { return _mm_castpd_si128(a); }
    static __m128d OfBits(__m128i a) { return _mm_castsi128_pd(a); }
    static __m128i AddBits(__m128i a, __m128i b) { return _mm_add_epi64(a, b); }
    static __m128i SplatBits(uint64_t b) { return _mm_set1_epi64x(int64_t(b)); }
    static __m128i AndBits(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
    static __m128i OrBits(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
    template <int N>
    static __m128i ShiftLeftBits(__m128i a) { return _mm_slli_epi64(a, N); }
    template <int N>
    static __m128i ShiftRightBits(__m128i a) { return _mm_srli_epi64(a, N); }
    // The two results land in the low half and the upper half is zero; the operations on Int32
    // that follow use only the low two integers.
    static __m128i TruncToInt32(__m128d a) { return _mm_cvttpd_epi32(a); }
    static __m128d Int32ToValue(__m128i a) { return _mm_cvtepi32_pd(a); }
    static __m128i AddInt32(__m128i a, int32_t b) { return _mm_add_epi32(a, _mm_set1_epi32(b)); }
    static __m128i AndInt32(__m128i a, int32_t b) { return _mm_and_si128(a, _mm_set1_epi32(b)); }
    // Sign extension turns a 32-bit lane of ones into 64 bits of ones, so the result is a proper
    // mask for a double lane. Zero extension would leave the top bit clear, and the blend reads
    // that bit.
    static Mask Widen(__m128i m) { return _mm_castsi128_pd(_mm_cvtepi32_epi64(m)); }
    static Mask Int32Equals(__m128i a, int32_t b) { return Widen(_mm_cmpeq_epi32(a, _mm_set1_epi32(b))); }
    static Mask Int32Negative(__m128i a) { return Widen(_mm_cmpgt_epi32(_mm_setzero_si128(), a)); }
    // Shifting the widened count left by 61 puts bit 2 into bit 63. Bits 0 and 1 also land just
    // below it, so the caller has to mask the result with the sign bit.
    static __m128d SignOfBit2(__m128i j) { return _mm_castsi128_pd(_mm_slli_epi64(_mm_cvtepi32_epi64(j), 61)); }
    static Mask Less(__m128d a, __m128d b) { return _mm_cmp_pd(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m128d a, __m128d b) { return _mm_cmp_pd(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m128d a, __m128d b) { return _mm_cmp_pd(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m128d a, __m128d b) { return _mm_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask Unordered(__m128d a) { return _mm_cmp_pd(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return _mm_and_pd(a, b); }
    static Mask MaskAndNot(Mask a, Mask notB) { return _mm_andnot_pd(notB, a); }
    static bool Any(Mask m) { return _mm_movemask_pd(m) != 0; }
    static bool All(Mask m) { return _mm_movemask_pd(m) == 0x3; }
    static __m128d Select(Mask m, __m128d a, __m128d b) { return _mm_blendv_pd(b, a, m); }
};

// Eight float lanes with the same meaning as the four-lane set. Its integer operations are AVX2
// instructions, so plain AVX would not be enough. A full move-mask is 0xFF here.
template <>
struct Ops<__m256>
{
    using Value = float;
    using Bits = __m256i;
    using Int32 = __m256i;
    using Mask = __m256;
    static __m256 Splat(float v) { return _mm256_set1_ps(v); }
    static __m256 FromBits(uint32_t b) { return _mm256_castsi256_ps(_mm256_set1_epi32(int32_t(b))); }
    static __m256 Add(__m256 a, __m256 b) { return _mm256_add_ps(a, b); }
    static __m256 Sub(__m256 a, __m256 b) { return _mm256_sub_ps(a, b); }
    static __m256 Mul(__m256 a, __m256 b) { return _mm256_mul_ps(a, b); }
    static __m256 Fma(__m256 a, __m256 b, __m256 c) { return _mm256_fmadd_ps(a, b, c); }
    static __m256 And(__m256 a, __m256 b) { return _mm256_and_ps(a, b); }
    static __m256 Or(__m256 a, __m256 b) { return _mm256_or_ps(a, b); }
    static __m256 Xor(__m256 a, __m256 b) { return _mm256_xor_ps(a, b); }
    static __m256 RoundNearest(__m256 a) { return _mm256_round_ps(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
    static __m256i ToBits(__m256 a) { return _mm256_castps_si256(a); }
    static __m256 OfBits(__m256i a) { return _mm256_castsi256_ps(a); }
    static __m256i AddBits(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
    static __m256i SplatBits(uint32_t b) { return _mm256_set1_epi32(int32_t(b)); }
    static __m256i AndBits(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
    static __m256i OrBits(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
    template <int N>
    static __m256i ShiftLeftBits(__m256i a) { return _mm256_slli_epi32(a, N); }
    template <int N>
    static __m256i ShiftRightBits(__m256i a) { return _mm256_srli_epi32(a, N); }
    static __m256 IntToValue(__m256i a) { return _mm256_cvtepi32_ps(a); }
    static __m256i TruncToInt32(__m256 a) { return _mm256_cvttps_epi32(a); }
    static __m256 Int32ToValue(__m256i a) { return _mm256_cvtepi32_ps(a); }
    static __m256i AddInt32(__m256i a, int32_t b) { return _mm256_add_epi32(a, _mm256_set1_epi32(b)); }
    static __m256i AndInt32(__m256i a, int32_t b) { return _mm256_and_si256(a, _mm256_set1_epi32(b)); }
    static Mask Int32Equals(__m256i a, int32_t b)
    {
        return _mm256_castsi256_ps(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(b)));
    }
    static Mask Int32Negative(__m256i a) { return _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_setzero_si256(), a)); }
    static __m256 SignOfBit2(__m256i j) { return _mm256_castsi256_ps(_mm256_slli_epi32(j, 29)); }
    static Mask Less(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static Mask Unordered(__m256 a) { return _mm256_cmp_ps(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return _mm256_and_ps(a, b); }
    static Mask MaskAndNot(Mask a, Mask notB) { return _mm256_andnot_ps(notB, a); }
    static bool Any(Mask m) { return _mm256_movemask_ps(m) != 0; }
    static bool All(Mask m) { return _mm256_movemask_ps(m) == 0xFF; }
    static __m256 Select(Mask m, __m256 a, __m256 b) { return _mm256_blendv_ps(b, a, m); }
};

// Four double lanes. The octant counts fit a 128-bit register, so their arithmetic uses the
// 128-bit integer forms and Widen brings the test results back to 256 bits.
template <>
struct Ops<__m256d>
{
    using Value = double;
    using Bits = __m256i;
    using Int32 = __m128i; // four integers
    using Mask = __m256d;
    static __m256d Splat(double v) { return _mm256_set1_pd(v); }
    static __m256d FromBits(uint64_t b) { return _mm256_castsi256_pd(_mm256_set1_epi64x(int64_t(b))); }
    static __m256d Add(__m256d a, __m256d b) { return _mm256_add_pd(a, b); }
    static __m256d Sub(__m256d a, __m256d b) { return _mm256_sub_pd(a, b); }
    static __m256d Mul(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
    static __m256d Div(__m256d a, __m256d b) { return _mm256_div_pd(a, b); }
    static __m256d Fma(__m256d a, __m256d b, __m256d c) { return _mm256_fmadd_pd(a, b, c); }
    static __m256d And(__m256d a, __m256d b) { return _mm256_and_pd(a, b); }
    static __m256d Or(__m256d a, __m256d b) { return _mm256_or_pd(a, b); }
    static __m256d Xor(__m256d a, __m256d b) { return _mm256_xor_pd(a, b); }
    static __m256d RoundNearest(__m256d a) { return _mm256_round_pd(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
    static __m256i ToBits(__m256d a) { return _mm256_castpd_si256(a); }
    static __m256d OfBits(__m256i a) { return _mm256_castsi256_pd(a); }
    static __m256i AddBits(__m256i a, __m256i b) { return _mm256_add_epi64(a, b); }
    static __m256i SplatBits(uint64_t b) { return _mm256_set1_epi64x(int64_t(b)); }
    static __m256i AndBits(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
    static __m256i OrBits(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
    template <int N>
    static __m256i ShiftLeftBits(__m256i a) { return _mm256_slli_epi64(a, N); }
    template <int N>
    static __m256i ShiftRightBits(__m256i a) { return _mm256_srli_epi64(a, N); }
    // Four 32-bit results in a 128-bit register; NaN and values out of range give 0x80000000 as in
    // the float sets.
    static __m128i TruncToInt32(__m256d a) { return _mm256_cvttpd_epi32(a); }
    static __m256d Int32ToValue(__m128i a) { return _mm256_cvtepi32_pd(a); }
    static __m128i AddInt32(__m128i a, int32_t b) { return _mm_add_epi32(a, _mm_set1_epi32(b)); }
    static __m128i AndInt32(__m128i a, int32_t b) { return _mm_and_si128(a, _mm_set1_epi32(b)); }
    static Mask Widen(__m128i m) { return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(m)); }
    static Mask Int32Equals(__m128i a, int32_t b) { return Widen(_mm_cmpeq_epi32(a, _mm_set1_epi32(b))); }
    static Mask Int32Negative(__m128i a) { return Widen(_mm_cmpgt_epi32(_mm_setzero_si128(), a)); }
    static __m256d SignOfBit2(__m128i j) { return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_cvtepi32_epi64(j), 61)); }
    static Mask Less(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask Unordered(__m256d a) { return _mm256_cmp_pd(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask MaskAndNot(Mask a, Mask notB) { return _mm256_andnot_pd(notB, a); }
    static bool Any(Mask m) { return _mm256_movemask_pd(m) != 0; }
    static bool All(Mask m) { return _mm256_movemask_pd(m) == 0xF; }
    // The blend takes its second operand where the mask is set, so a and b are passed in reverse.
    static __m256d Select(Mask m, __m256d a, __m256d b) { return _mm256_blendv_pd(b, a, m); }
};

#if defined(__AVX512F__) && defined(__AVX512DQ__)
// AVX-512 keeps its masks in mask registers.
template <>
struct Ops<__m512>
{
    using Value = float;
    using Bits = __m512i;
    using Int32 = __m512i;
    using Mask = __mmask16;
    static __m512 Splat(float v) { return _mm512_set1_ps(v); }
    static __m512 FromBits(uint32_t b) { return _mm512_castsi512_ps(_mm512_set1_epi32(int32_t(b))); }
    static __m512 Add(__m512 a, __m512 b) { return _mm512_add_ps(a, b); }
    static __m512 Sub(__m512 a, __m512 b) { return _mm512_sub_ps(a, b); }
    static __m512 Mul(__m512 a, __m512 b) { return _mm512_mul_ps(a, b); }
    static __m512 Fma(__m512 a, __m512 b, __m512 c) { return _mm512_fmadd_ps(a, b, c); }
    // The floating-point and, or and xor at this width belong to AVX512DQ rather than to the base
    // set, which is why the guard asks for both.
    static __m512 And(__m512 a, __m512 b) { return _mm512_and_ps(a, b); }
    static __m512 Or(__m512 a, __m512 b) { return _mm512_or_ps(a, b); }
    static __m512 Xor(__m512 a, __m512 b) { return _mm512_xor_ps(a, b); }
    static __m512 RoundNearest(__m512 a)
    {
        // The upper half of the immediate, the number of fraction bits to keep, is zero, so the
        // result is a whole number.
        return _mm512_maskz_roundscale_ps(0xFFFF, a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static __m512i ToBits(__m512 a) { return _mm512_castps_si512(a); }
    static __m512 OfBits(__m512i a) { return _mm512_castsi512_ps(a); }
    static __m512i AddBits(__m512i a, __m512i b) { return _mm512_add_epi32(a, b); }
    static __m512i SplatBits(uint32_t b) { return _mm512_set1_epi32(int32_t(b)); }
    static __m512i AndBits(__m512i a, __m512i b) { return _mm512_and_si512(a, b); }
    static __m512i OrBits(__m512i a, __m512i b) { return _mm512_or_si512(a, b); }
    template <int N>
    static __m512i ShiftLeftBits(__m512i a) { return _mm512_maskz_slli_epi32(0xFFFF, a, N); }
    template <int N>
    static __m512i ShiftRightBits(__m512i a) { return _mm512_maskz_srli_epi32(0xFFFF, a, N); }
    static __m512 IntToValue(__m512i a) { return _mm512_maskz_cvtepi32_ps(0xFFFF, a); }
    static __m512i TruncToInt32(__m512 a) { return _mm512_maskz_cvttps_epi32(0xFFFF, a); }
    static __m512 Int32ToValue(__m512i a) { return _mm512_maskz_cvtepi32_ps(0xFFFF, a); }
    static __m512i AddInt32(__m512i a, int32_t b) { return _mm512_add_epi32(a, _mm512_set1_epi32(b)); }
    static __m512i AndInt32(__m512i a, int32_t b) { return _mm512_and_si512(a, _mm512_set1_epi32(b)); }
    static Mask Int32Equals(__m512i a, int32_t b) { return _mm512_cmpeq_epi32_mask(a, _mm512_set1_epi32(b)); }
    static Mask Int32Negative(__m512i a) { return _mm512_cmplt_epi32_mask(a, _mm512_setzero_si512()); }
    static __m512 SignOfBit2(__m512i j) { return _mm512_castsi512_ps(_mm512_maskz_slli_epi32(0xFFFF, j, 29)); }
    static Mask Less(__m512 a, __m512 b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m512 a, __m512 b) { return _mm512_cmp_ps_mask(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m512 a, __m512 b) { return _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m512 a, __m512 b) { return _mm512_cmp_ps_mask(a, b, _CMP_GT_OQ); }
    static Mask Unordered(__m512 a) { return _mm512_cmp_ps_mask(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return Mask(a & b); }
    // The complement is computed as an int with all high bits set; the and with a and the cast
    // bring it back to 16 lanes.
    static Mask MaskAndNot(Mask a, Mask notB) { return Mask(a & ~notB); }
    static bool Any(Mask m) { return m != 0; }
    static bool All(Mask m) { return m == 0xFFFF; }
    // A set mask bit takes the last operand, so a goes last.
    static __m512 Select(Mask m, __m512 a, __m512 b) { return _mm512_mask_blend_ps(m, b, a); }
};

// Eight double lanes with one mask bit each. The octant counts sit in a 256-bit register and are
// widened to 64 bits before they are tested, so that the test yields an eight-lane mask.
template <>
struct Ops<__m512d>
{
    using Value = double;
    using Bits = __m512i;
    using Int32 = __m256i; // eight integers
    using Mask = __mmask8;
    static __m512d Splat(double v) { return _mm512_set1_pd(v); }
    static __m512d FromBits(uint64_t b) { return _mm512_castsi512_pd(_mm512_set1_epi64(int64_t(b))); }
    static __m512d Add(__m512d a, __m512d b) { return _mm512_add_pd(a, b); }
    static __m512d Sub(__m512d a, __m512d b) { return _mm512_sub_pd(a, b); }
    static __m512d Mul(__m512d a, __m512d b) { return _mm512_mul_pd(a, b); }
    static __m512d Div(__m512d a, __m512d b) { return _mm512_div_pd(a, b); }
    static __m512d Fma(__m512d a, __m512d b, __m512d c) { return _mm512_fmadd_pd(a, b, c); }
    static __m512d And(__m512d a, __m512d b) { return _mm512_and_pd(a, b); }
    static __m512d Or(__m512d a, __m512d b) { return _mm512_or_pd(a, b); }
    static __m512d Xor(__m512d a, __m512d b) { return _mm512_xor_pd(a, b); }
    static __m512d RoundNearest(__m512d a)
    {
        return _mm512_maskz_roundscale_pd(0xFF, a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static __m512i ToBits(__m512d a) { return _mm512_castpd_si512(a); }
    static __m512d OfBits(__m512i a) { return _mm512_castsi512_pd(a); }
    static __m512i AddBits(__m512i a, __m512i b) { return _mm512_add_epi64(a, b); }
    static __m512i SplatBits(uint64_t b) { return _mm512_set1_epi64(int64_t(b)); }
    static __m512i AndBits(__m512i a, __m512i b) { return _mm512_and_si512(a, b); }
    static __m512i OrBits(__m512i a, __m512i b) { return _mm512_or_si512(a, b); }
    template <int N>
    static __m512i ShiftLeftBits(__m512i a) { return _mm512_maskz_slli_epi64(0xFF, a, N); }
    template <int N>
    static __m512i ShiftRightBits(__m512i a) { return _mm512_maskz_srli_epi64(0xFF, a, N); }
    static __m256i TruncToInt32(__m512d a) { return _mm512_maskz_cvttpd_epi32(0xFF, a); }
    static __m512d Int32ToValue(__m256i a) { return _mm512_maskz_cvtepi32_pd(0xFF, a); }
    static __m256i AddInt32(__m256i a, int32_t b) { return _mm256_add_epi32(a, _mm256_set1_epi32(b)); }
    static __m256i AndInt32(__m256i a, int32_t b) { return _mm256_and_si256(a, _mm256_set1_epi32(b)); }
    static Mask Int32Equals(__m256i a, int32_t b)
    {
        // A mask-producing compare directly on the 256-bit integers would need AVX512VL, which the
        // guard does not test. Widening first keeps to the instructions it does test.
        return _mm512_cmpeq_epi64_mask(_mm512_maskz_cvtepi32_epi64(0xFF, a), _mm512_set1_epi64(b));
    }
    // After sign extension bit 63 equals the sign of the 32-bit count, and the instruction copies
    // that bit into the mask.
    static Mask Int32Negative(__m256i a) { return _mm512_movepi64_mask(_mm512_maskz_cvtepi32_epi64(0xFF, a)); }
    static __m512d SignOfBit2(__m256i j) { return _mm512_castsi512_pd(_mm512_maskz_slli_epi64(0xFF, _mm512_maskz_cvtepi32_epi64(0xFF, j), 61)); }
    static Mask Less(__m512d a, __m512d b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static Mask LessEqual(__m512d a, __m512d b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
    static Mask GreaterEqual(__m512d a, __m512d b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
    static Mask Greater(__m512d a, __m512d b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static Mask Unordered(__m512d a) { return _mm512_cmp_pd_mask(a, a, _CMP_UNORD_Q); }
    static Mask MaskAnd(Mask a, Mask b) { return Mask(a & b); }
    static Mask MaskAndNot(Mask a, Mask notB) { return Mask(a & ~notB); }
    static bool Any(Mask m) { return m != 0; }
    static bool All(Mask m) { return m == 0xFF; }
    static __m512d Select(Mask m, __m512d a, __m512d b) { return _mm512_mask_blend_pd(m, b, a); }
};
#endif

// The constants of one precision.
template <typename T>
struct Constants;

// Numbers for float. Members of type Bits are patterns for FromBits or SplatBits, the float
// members are values for Splat; passing one to the wrong function compiles but gives a different
// number.
template <>
struct Constants<float>
{
    using Bits = uint32_t;
    static constexpr Bits kSignBit = 0x80000000u;
    static constexpr Bits kMantissaBits = 0x007FFFFFu;
    static constexpr Bits kHalfExponent = 0x3F000000u; // the exponent field of 0.5
    static constexpr int kMantissaWidth = 23;
    static constexpr Bits kExponentMask = 0xFFu;
    static constexpr float kExponentOffset = 126.0f; // a mantissa in [0.5, 1)
    static constexpr Bits kPlusInfinity = 0x7F800000u;
    static constexpr Bits kMinusInfinity = 0xFF800000u;
    // A quiet NaN with a recognisable payload, given for the logarithm of negative numbers and
    // also by Sine for infinite and NaN input.
    static constexpr Bits kLogNaN = 0x7FC00101u;
    static constexpr float kSmallestNormal = 1.17549435e-38f;
    // The split point of the mantissa. Moving values up to it into the next octave keeps f between
    // about -0.293 and 0.414, the range the polynomials are used on.
    static constexpr float kSqrtHalf = 0.707106769f;
    // Equal to 355/512, so its product with any exponent here is exact in float. The small
    // correction is kept apart in kLn2Low; a single rounded ln 2 would carry an error that grows
    // with the exponent.
    static constexpr float kLn2High = 0.693359375f;
    static constexpr float kLn2Low = 2.12194442e-4f; // ln 2 = high - low
    static constexpr float kLog2E = 1.44269502f;
    // Keeps n within -126 to 126. At z = -87.3, n is -126 and the rest r is about +0.037, so the
    // result stays just above the smallest normal number.
    static constexpr float kExpLimit = 87.3000031f;
    // n + kPowerOfTwoBias, shifted left by the mantissa width, is the pattern of 2^n.
    static constexpr float kPowerOfTwoBias = 8388735.0f; // 2^23 + 127
};

// The same set for double. The logarithm and the exponential split ln 2 differently here, and the
// signs differ too: the logarithm's low part is subtracted, the exponential's is added.
template <>
struct Constants<double>
{
    using Bits = uint64_t;
    static constexpr Bits kSignBit = 0x8000000000000000ull;
    static constexpr Bits kMantissaBits = 0x000FFFFFFFFFFFFFull;
    static constexpr Bits kHalfExponent = 0x3FE0000000000000ull;
    static constexpr int kMantissaWidth = 52;
    static constexpr Bits kExponentMask = 0x7FFull;
    // One less than the exponent bias 1023, because the mantissa is taken as 0.5 to 1 rather than
    // 1 to 2.
    static constexpr double kExponentOffset = 1022.0;
    static constexpr Bits kPlusInfinity = 0x7FF0000000000000ull;
    static constexpr Bits kMinusInfinity = 0xFFF0000000000000ull;
    static constexpr Bits kLogNaN = 0x7FF8000000000101ull;
    static constexpr double kSmallestNormal = 2.2250738585072014e-308;
    static constexpr double kSqrtHalf = 0.7071067811865476;
    static constexpr double kLn2High = 0.693359375;
    static constexpr double kLn2Low = 2.1219444005469057e-4;
    static constexpr double kLog2E = 1.4426950408889634;
    // Equal to 22713/32768, which has 15 significant bits, so its product with a whole n of up to
    // 1022 is exact.
    static constexpr double kExpLn2High = 0.693145751953125;
    static constexpr double kExpLn2Low = 1.4286068203094173e-6; // ln 2 = high + low
    // Keeps n within -1022 to 1022. At the lower end r is about +0.006, so the result is still a
    // normal number.
    static constexpr double kExpLimit = 708.39;
    static constexpr double kPowerOfTwoBias = 4503599627371519.0; // 2^52 + 1023
    // A small whole number placed in the low mantissa bits of 2^52.
    static constexpr Bits kTwoPow52Bits = 0x4330000000000000ull;
    // The value whose pattern is kTwoPow52Bits; the two must stay equal, since SplitMantissa sets
    // the one and subtracts the other.
    static constexpr double kTwoPow52 = 4503599627370496.0;
};

// Lets the algorithms write plain literals: the parameter type converts them to the lane type of
// V.
template <typename V>
inline V SplatV(typename Ops<V>::Value v)
{
    return Ops<V>::Splat(v);
}

// x = m * 2^e with m in [0.5, 1), moved to [sqrt(1/2), sqrt(2)): returns f = m - 1 or
// 2m - 1 and the matching e. Only meaningful for positive normal x.
template <typename V>
inline V SplitMantissa(V x, V& e)
{
    using O = Ops<V>;
    using C = Constants<typename O::Value>;
    // Works on the raw pattern. Replacing the exponent field by that of 0.5 and dropping the sign
    // leaves m: for x = 3 = 1.5 * 2 the result is 0.75.
    const auto bits = O::ToBits(x);
    const V m = O::OfBits(O::OrBits(O::AndBits(bits, O::SplatBits(C::kMantissaBits)), O::SplatBits(C::kHalfExponent)));
    // The exponent field as a number, still biased. Float lanes convert it directly. For 64-bit
    // integers AVX2 has no such conversion, so the field is set into the low mantissa bits of 2^52
    // and 2^52 is subtracted: field 1024 reads as 2^52 + 1024 and leaves 1024.
    V exponent;
    if constexpr (sizeof(typename O::Value) == 4)
        exponent = O::IntToValue(O::template ShiftRightBits<C::kMantissaWidth>(bits));
    else
        exponent = O::Sub(O::OfBits(O::OrBits(O::template ShiftRightBits<C::kMantissaWidth>(bits), O::SplatBits(C::kTwoPow52Bits))),
                          SplatV<V>(C::kTwoPow52));
    // A set sign bit would add 256 (2048) to the field: such lanes are special anyway.
    const auto above = O::Greater(m, SplatV<V>(C::kSqrtHalf));
    // With x = 3 the float field is 128 and m = 0.75 is above the split, so e = 128 - 126 = 2 and
    // f = -0.25: 0.75 * 4 = 3. With x = 8 the field is 130 and m = 0.5 is below it, so e = 130 -
    // 127 = 3 and f = 0.
    const V one = SplatV<V>(1);
    e = O::Sub(exponent, O::Select(above, SplatV<V>(C::kExponentOffset), SplatV<V>(C::kExponentOffset + 1)));
    // For the lower half 2m - 1 is formed as m + (m - 1), where both steps are exact. Both lanes'
    // values are computed and one is selected.
    return O::Select(above, O::Sub(m, one), O::Add(m, O::Sub(m, one)));
}

// The fix-up of the logarithm for lanes that are not positive normal finite numbers.
template <typename V>
inline V FixLogSpecials(V x, V result)
{
    using O = Ops<V>;
    using C = Constants<typename O::Value>;
    // A lane is ordinary when it lies from the smallest normal number up to but excluding +inf.
    // NaN fails both comparisons, so it counts as special.
    const V plusInfinity = O::FromBits(C::kPlusInfinity);
    const auto ordinary = O::MaskAnd(O::GreaterEqual(x, SplatV<V>(C::kSmallestNormal)), O::Less(x, plusInfinity));
    // The early return skips the blends when no lane is special; the lanes would come out the same
    // without it.
    if (O::All(ordinary))
        return result;
    // Clears the sign bit so that one comparison catches both zeros and the subnormals of either
    // sign.
    const V magnitude = O::And(x, O::OfBits(O::SplatBits(~C::kSignBit)));
    // NaN and +inf give themselves; below the smallest normal magnitude -inf; negative
    // numbers a NaN.
    result = O::Select(O::Less(x, plusInfinity), result, x);
    // Also covers -inf, which passed the previous selection because it is less than +inf. A NaN
    // fails the comparison and keeps its own value.
    result = O::Select(O::LessEqual(x, SplatV<V>(-C::kSmallestNormal)), O::FromBits(C::kLogNaN), result);
    // Comes last and touches only lanes of magnitude below the smallest normal, which the step
    // before left alone. Negative subnormals therefore give -inf, not the NaN of negative numbers.
    return O::Select(O::Less(magnitude, SplatV<V>(C::kSmallestNormal)), O::FromBits(C::kMinusInfinity), result);
}

// The fix-up of the exponential outside its ordinary range.
template <typename V>
inline V FixExpSpecials(V z, V result)
{
    using O = Ops<V>;
    using C = Constants<typename O::Value>;
    // The limit is symmetric, so one test on |z| covers both overflow and underflow. NaN fails it
    // and is treated below.
    const V magnitude = O::And(z, O::OfBits(O::SplatBits(~C::kSignBit)));
    const auto ordinary = O::Less(magnitude, SplatV<V>(C::kExpLimit));
    if (O::All(ordinary))
        return result;
    // Negative lanes get 0, the others +inf. A NaN is not less than 0 and so picks +inf for the
    // moment.
    const V limit = O::Select(O::Less(z, SplatV<V>(0)), SplatV<V>(0), O::FromBits(C::kPlusInfinity));
    result = O::Select(ordinary, result, limit);
    // Has to follow the selection above, which gave the NaN lanes +inf; here they get their input
    // back.
    return O::Select(O::Unordered(z), z, result);
}

// 2^n for a whole n inside the normal exponent range.
template <typename V>
inline V PowerOfTwo(V n)
{
    using O = Ops<V>;
    using C = Constants<typename O::Value>;
    // The sum lies between 2^23 and 2^24 in float, where neighbouring values are 1 apart, so its
    // low mantissa bits hold n + 127. The shift moves them into the exponent field and pushes the
    // rest out. For n = 3 the low bits are 130, and 130 << 23 is 0x41000000, which is 8. An n
    // outside the normal range gives a meaningless value that FixExpSpecials must replace.
    return O::OfBits(O::template ShiftLeftBits<C::kMantissaWidth>(O::ToBits(O::Add(n, SplatV<V>(C::kPowerOfTwoBias)))));
}

// The float logarithm.
template <typename V>
inline V LogFloat(V x)
{
    using O = Ops<V>;
    using C = Constants<float>;
    // Filled by SplitMantissa: x = (1 + f) 2^e, so ln x = ln(1 + f) + e ln 2 and only ln(1 + f)
    // needs a polynomial.
    V e;
    const V f = SplitMantissa(x, e);
    // The powers f^2, f^4 and f^8 let the degree-8 polynomial P be evaluated as short independent
    // parts instead of one long chain.
    const V z = O::Mul(f, f), z2 = O::Mul(z, z), z4 = O::Mul(z2, z2);
    // The lowest terms of P, close to the series of ln(1 + f): 1/3 - f/4, then 1/5 - f/6 added in
    // d2. The coefficients are slightly off those fractions, so they belong together and should
    // not be replaced singly.
    V d1 = O::Fma(SplatV<V>(-0.24999994f), f, SplatV<V>(0.333333313f));
    d1 = O::Fma(z4, SplatV<V>(0.0703768358f), d1);
    V d2 = O::Fma(SplatV<V>(-0.166680574f), f, SplatV<V>(0.200007141f));
    d2 = O::Fma(d2, z, d1);
    // The terms from f^4 to f^7, two per step, which the last line scales by f^4 and adds to the
    // lower ones.
    const V d3 = O::Fma(SplatV<V>(-0.12420141f), f, SplatV<V>(0.142493233f));
    V d4 = O::Fma(SplatV<V>(-0.115146101f), f, SplatV<V>(0.116769984f));
    d4 = O::Fma(d4, z, d3);
    const V p = O::Fma(d4, z2, d2);
    // ln x = f - z/2 + f^3 P + e ln 2, adding the exponent's large part last.
    V t = O::Mul(O::Mul(z, f), p);
    // From here the sum is carried negated: t becomes e * kLn2Low - f^3 P. The low part enters
    // with this sign because ln 2 is high minus low.
    t = O::Fma(e, SplatV<V>(C::kLn2Low), O::Sub(SplatV<V>(0), t));
    // The negated f - z/2, from the two largest terms of the mantissa's share; it is kept apart
    // from the smaller t until both are complete.
    const V w = O::Fma(z, SplatV<V>(0.5f), O::Sub(SplatV<V>(0), f));
    const V v = O::Add(w, t);
    // Subtracting v undoes the negation. For x = 1 both f and e are 0, so the result is exactly 0,
    // which is what makes a power of base 1 exactly 1. The fix-up needs the original x, as the
    // special lanes went through the polynomial with meaningless values.
    return FixLogSpecials(x, O::Fma(SplatV<V>(C::kLn2High), e, O::Sub(SplatV<V>(0), v)));
}

// The float exponential.
template <typename V>
inline V ExpFloat(V z)
{
    using O = Ops<V>;
    using C = Constants<float>;
    // Picks n so that z = n ln 2 + r with |r| at most about 0.347. For z = 1, n = 1 and r =
    // 0.3069, and 2 * e^0.3069 = 2.7183.
    const V n = O::RoundNearest(O::Mul(z, SplatV<V>(C::kLog2E)));
    // Removes n ln 2 in two steps, the exact large part first. The second step adds, because
    // kLn2Low is what the large part has too much.
    V r = O::Fma(n, SplatV<V>(-C::kLn2High), z);
    r = O::Fma(n, SplatV<V>(C::kLn2Low), r);
    // r^2 and r^4 split the series into pairs of terms. On this range the first term left out, r^8
    // / 8!, is at most about 5e-9, below the rounding of a float.
    const V r2 = O::Mul(r, r), r4 = O::Mul(r2, r2);
    // e^r - 1 by its Taylor series to r^7.
    const V g1 = O::Fma(r, SplatV<V>(0.166666672f), SplatV<V>(0.5f));
    // The pairs hold 1/6! and 1/7! here, 1/4! and 1/5! in g3, and 1/2! and 1/3! in g1; the
    // multiplications by r^4 and r^2 give each its place.
    V g2 = O::Fma(SplatV<V>(1.98412701e-4f), r, SplatV<V>(0.00138888892f));
    g2 = O::Fma(g2, r4, g1);
    V g3 = O::Fma(SplatV<V>(0.00833333377f), r, SplatV<V>(0.0416666679f));
    g3 = O::Fma(g3, r2, g2);
    // q is e^r - 1 without the 1. Keeping the 1 out until the last step preserves the low digits
    // of a small r.
    const V q = O::Fma(g3, r2, r);
    const V scale = PowerOfTwo(n);
    // Scale * q + scale is 2^n e^r with one rounding. For z = 0 both r and q are 0 and the scale
    // is 1, so the result is exactly 1.
    return FixExpSpecials(z, O::Fma(scale, q, scale));
}

// The double logarithm: a rational approximation of degree 5 over 5.
template <typename V>
inline V LogDouble(V x)
{
    using O = Ops<V>;
    using C = Constants<double>;
    // As in the float form, x = (1 + f) 2^e, and the rest computes ln(1 + f) + e ln 2.
    V e;
    const V f = SplitMantissa(x, e);
    const V z = O::Mul(f, f);
    // The numerator by Horner's rule. At f = 0 the ratio p / q is 7.7084 / 23.1252 = 1/3, the
    // coefficient of f^3 in the series of ln(1 + f).
    V p = O::Fma(SplatV<V>(1.0187566380458093e-4), f, SplatV<V>(0.497494994976747));
    p = O::Fma(p, f, SplatV<V>(4.705791198788817));
    p = O::Fma(p, f, SplatV<V>(14.498922534161093));
    p = O::Fma(p, f, SplatV<V>(17.936867850781983));
    p = O::Fma(p, f, SplatV<V>(7.708387337558854));
    // The denominator's leading coefficient is 1, so its first step is a plain addition. It is
    // positive over the range of f, so an ordinary lane does not divide by zero.
    V q = O::Add(f, SplatV<V>(11.287358718916746));
    q = O::Fma(q, f, SplatV<V>(45.227914583753225));
    q = O::Fma(q, f, SplatV<V>(82.98752669127767));
    q = O::Fma(q, f, SplatV<V>(71.15447506185639));
    q = O::Fma(q, f, SplatV<V>(23.125162012676533));
    // f^3 p / q, the smallest part of the mantissa's share. The terms are then added in rising
    // size: the low part of e ln 2, -f^2 / 2, f itself and the large part of e ln 2. Adding a
    // large term earlier would round away digits of the small ones.
    V y = O::Mul(f, O::Div(O::Mul(z, p), q));
    // Negative because ln 2 is kLn2High minus kLn2Low.
    y = O::Fma(e, SplatV<V>(-C::kLn2Low), y);
    y = O::Fma(z, SplatV<V>(-0.5), y);
    const V result = O::Fma(e, SplatV<V>(C::kLn2High), O::Add(f, y));
    // The fix-up looks at the untouched x, so zeros, subnormals, negative numbers, infinities and
    // NaN are replaced whatever the rational part made of them.
    return FixLogSpecials(x, result);
}

// The double exponential: the Taylor series of e^r - 1 to r^13, split for short chains.
template <typename V>
inline V ExpDouble(V z)
{
    using O = Ops<V>;
    using C = Constants<double>;
    // The same reduction as in float: n is the nearest whole number of ln 2 in z, which leaves |r|
    // at most about 0.347.
    const V n = O::RoundNearest(O::Mul(z, SplatV<V>(C::kLog2E)));
    // Uses the exponential's own split of ln 2, high plus low, so both steps subtract. With the
    // logarithm's constants the second sign would have to change.
    V r = O::Fma(n, SplatV<V>(-C::kExpLn2High), z);
    r = O::Fma(n, SplatV<V>(-C::kExpLn2Low), r);
    // The powers join the six coefficient pairs as a tree, so many products can run side by side.
    // The first term left out, r^14 / 14!, is at most about 4e-18, below the rounding of a double.
    const V r2 = O::Mul(r, r), r4 = O::Mul(r2, r2), r8 = O::Mul(r4, r4);
    // Coefficients of r^k for k = 2 .. 13 (1/k!).
    const V p01 = O::Fma(r, SplatV<V>(1.0 / 6), SplatV<V>(1.0 / 2));
    const V p23 = O::Fma(r, SplatV<V>(1.0 / 120), SplatV<V>(1.0 / 24));
    const V p45 = O::Fma(r, SplatV<V>(1.0 / 5040), SplatV<V>(1.0 / 720));
    const V p67 = O::Fma(r, SplatV<V>(1.0 / 362880), SplatV<V>(1.0 / 40320));
    const V p89 = O::Fma(r, SplatV<V>(1.0 / 39916800), SplatV<V>(1.0 / 3628800));
    const V p1011 = O::Fma(r, SplatV<V>(1.0 / 6227020800.0), SplatV<V>(1.0 / 479001600));
    // Each q joins two pairs: q0 holds 1/2! to 1/5!, q1 holds 1/6! to 1/9! and q2 holds 1/10! to
    // 1/13!. The next line sets them 4 and 8 powers of r apart.
    const V q0 = O::Fma(r2, p23, p01), q1 = O::Fma(r2, p67, p45), q2 = O::Fma(r2, p1011, p89);
    const V inner = O::Fma(r8, q2, O::Fma(r4, q1, q0));
    // r + r^2 * inner is e^r - 1; the 1 comes in only with the scaling, so that a small r keeps
    // its digits.
    const V em1 = O::Fma(r2, inner, r);
    const V scale = PowerOfTwo(n);
    return FixExpSpecials(z, O::Fma(scale, em1, scale));
}

// The sine's coefficients of one precision.
template <typename T>
struct SineConstants;

// Three sine and three cosine coefficients are enough for float on [-pi/4, pi/4].
template <>
struct SineConstants<float>
{
    static constexpr float kFourOverPi = 1.27323954473516f;
    // The three parts add up to pi/4. The first has only 8 significant bits (201/256), so its
    // products with moderate octant counts are exact and the later parts restore the digits it
    // lacks.
    static constexpr float kP1 = 0.78515625f, kP2 = 2.4187564849853515625e-4f, kP3 = 3.77489497744594108e-8f;
    static constexpr float kS0 = -1.6666654611e-1f, kS1 = 8.3321608736e-3f, kS2 = -1.9515295891e-4f;
    static constexpr float kC0 = 4.166664568298827e-2f, kC1 = -1.388731625493765e-3f, kC2 = 2.443315711809948e-5f;
};

// The double set has six coefficients per polynomial, and Sine evaluates it in a separate branch.
template <>
struct SineConstants<double>
{
    static constexpr double kFourOverPi = 1.2732395447351628;
    // Again three parts of pi/4 from large to small. They must be subtracted in this order, since
    // each corrects what the one before left over.
    static constexpr double kP1 = 0.7853981554508209228515625, kP2 = 7.94662735614792836714e-9,
                            kP3 = 3.06161699786838294307e-17;
    // The first values are close to -1/3!, 1/5! and -1/7!, the sine series after its leading r.
    // The cosine set starts at 1/4!, as 1 - z/2 is written out in the code.
    static constexpr double kS0 = -1.66666666666666307295e-1, kS1 = 8.33333333332211858878e-3,
                            kS2 = -1.98412698295895385996e-4, kS3 = 2.75573136213857245213e-6,
                            kS4 = -2.50507477628578072866e-8, kS5 = 1.58962301576546568060e-10;
    static constexpr double kC0 = 4.16666666666665929218e-2, kC1 = -1.38888888888730564116e-3,
                            kC2 = 2.48015872888517045348e-5, kC3 = -2.75573141792967388112e-7,
                            kC4 = 2.08757008419747316778e-9, kC5 = -1.13585365213876817300e-11;
};

// The sine: octant reduction with 4/pi, pi/4 subtracted in three parts, then the sine or
// the cosine polynomial on [-pi/4, pi/4] per lane, both computed and blended.
template <typename V>
inline V Sine(V p)
{
    using O = Ops<V>;
    using T = typename O::Value;
    using K = SineConstants<T>;
    constexpr bool kFloat = sizeof(T) == 4;
    // Works on |p| and puts the sign back at the end, since sin(-p) = -sin(p). This also keeps the
    // sign of -0.
    const V a = O::And(p, O::OfBits(O::SplatBits(~Constants<T>::kSignBit)));
    // One more than the octant of |p|, so that clearing the lowest bit rounds up to an even count.
    // For p = 2, 2 * 4/pi = 2.546 truncates to 2 and j = 3. A product too large for 32 bits, or
    // NaN, becomes 0x80000000 and stays negative after the addition.
    const auto j = O::AddInt32(O::TruncToInt32(O::Mul(a, SplatV<V>(K::kFourOverPi))), 1);
    // The even count y marks the nearest multiple of pi/2, so the rest falls in [-pi/4, pi/4]. For
    // p = 2, y = 2 and r = 2 - pi/2 = 0.4292.
    const V y = O::Int32ToValue(O::AndInt32(j, ~1));
    // Subtracts y * pi/4 part by part. Near a multiple of pi/2 almost everything cancels, and one
    // rounded pi/4 would leave too few correct digits in r.
    V r = O::Fma(y, SplatV<V>(-K::kP1), a);
    r = O::Fma(y, SplatV<V>(-K::kP2), r);
    r = O::Fma(y, SplatV<V>(-K::kP3), r);
    // Both polynomials run in z = r^2, since the sine is r times an even function and the cosine
    // is even itself.
    const V z = O::Mul(r, r), z2 = O::Mul(z, z);
    V sine, cosine;
    if constexpr (kFloat)
    {
        // Sine is r + r z (S0 + S1 z + S2 z^2); r is added last, so tiny arguments come back
        // nearly unchanged.
        const V ps = O::Fma(z2, SplatV<V>(K::kS2), O::Fma(z, SplatV<V>(K::kS1), SplatV<V>(K::kS0)));
        sine = O::Fma(O::Mul(z, r), ps, r);
        const V pc = O::Fma(z2, SplatV<V>(K::kC2), O::Fma(z, SplatV<V>(K::kC1), SplatV<V>(K::kC0)));
        // The cosine is 1 - z/2 + z^2 (C0 + C1 z + C2 z^2), with the small polynomial part added
        // last.
        cosine = O::Fma(z2, pc, O::Fma(z, SplatV<V>(-0.5), SplatV<V>(1)));
    }
    else
    {
        const V z4 = O::Mul(z2, z2);
        // The same shape with six coefficients, taken in pairs scaled by 1, z^2 and z^4 to shorten
        // the dependency chain.
        const V ps = O::Fma(z2, O::Fma(z, SplatV<V>(K::kS3), SplatV<V>(K::kS2)),
                            O::Fma(z4, O::Fma(z, SplatV<V>(K::kS5), SplatV<V>(K::kS4)),
                                   O::Fma(z, SplatV<V>(K::kS1), SplatV<V>(K::kS0))));
        sine = O::Fma(O::Mul(z, r), ps, r);
        const V pc = O::Fma(z2, O::Fma(z, SplatV<V>(K::kC3), SplatV<V>(K::kC2)),
                            O::Fma(z4, O::Fma(z, SplatV<V>(K::kC5), SplatV<V>(K::kC4)),
                                   O::Fma(z, SplatV<V>(K::kC1), SplatV<V>(K::kC0))));
        cosine = O::Fma(z2, pc, O::Fma(z, SplatV<V>(-0.5), SplatV<V>(1)));
    }
    // Octant counts beyond 32 bits: finite lanes give 0 (float: every such lane of the
    // vector once one finite lane overflows). Infinite and NaN lanes left give NaN, which
    // the double polynomials alone would not (they reach infinity).
    const auto overflow = O::Int32Negative(j);
    // A negative j marks a count that did not fit, including the one whose added 1 wrapped past
    // the largest integer. Without such a lane the whole fix-up is skipped.
    if (O::Any(overflow))
    {
        // False for infinity and NaN, so it separates large but finite arguments from those
        // without a sine.
        const auto finite = O::Less(a, O::FromBits(Constants<T>::kPlusInfinity));
        const auto finiteOverflow = O::MaskAnd(overflow, finite);
        // The && binds before the ?:, so float vectors with a finite overflowing lane zero every
        // overflowing lane, and all other vectors zero only the finite ones.
        const auto zeroed = kFloat && O::Any(finiteOverflow) ? overflow : finiteOverflow;
        // The overflowing lanes that are neither finite nor already zeroed. In a float vector that
        // took the wide choice above, this is empty.
        const auto undefined = O::MaskAndNot(O::MaskAndNot(overflow, finite), zeroed);
        const V nan = O::FromBits(Constants<T>::kLogNaN);
        // Overflowing counts are 0x80000000 or 0x80000001, both with bit 1 clear, so the sine is
        // what gets chosen for them below. The cosine is set to match, at its value for r = 0.
        sine = O::Select(undefined, nan, O::Select(zeroed, SplatV<V>(0), sine));
        cosine = O::Select(undefined, nan, O::Select(zeroed, SplatV<V>(1), cosine));
    }
    // Bit 1 of j tells the quarter turn: counts 2, 3, 6 and 7 lie around odd multiples of pi/2,
    // where the sine of p is plus or minus the cosine of r. For p = 2, j = 3 picks cos(0.4292) =
    // 0.9093.
    const V chosen = O::Select(O::Int32Equals(O::AndInt32(j, 2), 2), cosine, sine);
    // Bit 2 of j marks the negative half of the period; combined with the sign of p it gives the
    // final sign. For p = 4, j = 6 and r = -0.7124, so cos(r) = 0.7568 is negated to -0.7568. The
    // mask is needed because SignOfBit2 leaves other bits set.
    const V sign = O::And(O::Xor(p, O::SignOfBit2(j)), O::OfBits(O::SplatBits(Constants<T>::kSignBit)));
    return O::Xor(chosen, sign);
}
} // namespace YVectorMath

// The public forms, one overload per vector width.
#define Y_VECTOR_MATH_FLOAT(V)                                                                                        \
    [[maybe_unused]] inline V ApproximateLog(V x) { return YVectorMath::LogFloat(x); }                                \
    [[maybe_unused]] inline V ApproximateExp(V z) { return YVectorMath::ExpFloat(z); }                                \
    [[maybe_unused]] inline V ApproximatePower(V x, V y)                                                              \
    {                                                                                                                 \
        return YVectorMath::ExpFloat(YVectorMath::Ops<V>::Mul(y, YVectorMath::LogFloat(x)));                          \
    }                                                                                                                 \
    [[maybe_unused]] inline V VectorSine(V p) { return YVectorMath::Sine(p); }
// The power form works through ln x, so a negative base gives NaN even for a whole exponent. A
// base of 0 needs an exponent above 0: its logarithm is -inf, and 0 times -inf is NaN, which the
// exponential passes on. The double names differ from the float ones, so a call shows its
// precision.
#define Y_VECTOR_MATH_DOUBLE(V)                                                                                       \
    [[maybe_unused]] inline V ApproximateLogDouble(V x) { return YVectorMath::LogDouble(x); }                         \
    [[maybe_unused]] inline V ApproximateExpDouble(V z) { return YVectorMath::ExpDouble(z); }                         \
    [[maybe_unused]] inline V ApproximatePowerDouble(V x, V y)                                                        \
    {                                                                                                                 \
        return YVectorMath::ExpDouble(YVectorMath::Ops<V>::Mul(y, YVectorMath::LogDouble(x)));                        \
    }                                                                                                                 \
    [[maybe_unused]] inline V VectorSineDouble(V p) { return YVectorMath::Sine(p); }

// Must stay inside the unnamed namespace, which gives these overloads their internal linkage. The
// 512-bit ones follow the same guard as their Ops sets, without which they would not compile.
Y_VECTOR_MATH_FLOAT(__m128)
Y_VECTOR_MATH_FLOAT(__m256)
Y_VECTOR_MATH_DOUBLE(__m128d)
Y_VECTOR_MATH_DOUBLE(__m256d)
#if defined(__AVX512F__) && defined(__AVX512DQ__)
Y_VECTOR_MATH_FLOAT(__m512)
Y_VECTOR_MATH_DOUBLE(__m512d)
#endif
#undef Y_VECTOR_MATH_FLOAT
#undef Y_VECTOR_MATH_DOUBLE
} // namespace

#pragma GCC diagnostic pop

#endif
