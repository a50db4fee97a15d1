// The segment evaluator loops, written once over packs of floats and doubles and compiled
// for SSE2 (YSegmentKernels.cpp), AVX2 with FMA (_avx2.cpp) and AVX-512 (_avx512.cpp).
// Everything but the bodies themselves has internal linkage, so no code built for a
// wider instruction set is shared with a narrower body. Define Y_SEGMENT_BODY_SUFFIX
// before including.

#include "platform/YVector.h"
#include "simd/segments/YSegmentKernelBodies.h"
#include "simd/segments/YVectorApproximations.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace
{
#if defined(__FMA__)
constexpr bool kFused = true;
#else
constexpr bool kFused = false;
#endif

template <typename... P>
struct PackList
{
};

// Widest first; the narrower widths take what the widest leaves, one block each.
#if defined(__AVX512F__)
using FloatPacks = PackList<__m512, __m256, __m128>;
using DoublePacks = PackList<__m512d, __m256d, __m128d>;
using WidestDouble = __m512d;
#elif defined(__AVX2__)
using FloatPacks = PackList<__m256, __m128>;
using DoublePacks = PackList<__m256d, __m128d>;
using WidestDouble = __m256d;
#else
using FloatPacks = PackList<__m128>;
using DoublePacks = PackList<__m128d>;
using WidestDouble = __m128d;
#endif

template <typename W>
using PacksOf = std::conditional_t<std::is_same_v<W, float>, FloatPacks, DoublePacks>;

// Loads, stores and constants per pack type (and per scalar). Double packs also load
// from and store to float arrays, converting.
template <typename P>
struct Io;

template <>
struct Io<float>
{
    using Elem = float;
    static float Load(const float* p) { return *p; }
    static void Store(float* p, float v) { *p = v; }
    static float Splat(double v) { return float(v); }
};

template <>
struct Io<double>
{
    using Elem = double;
    static double Load(const double* p) { return *p; }
    static double Load(const float* p) { return *p; }
    static void Store(double* p, double v) { *p = v; }
    static void Store(float* p, double v) { *p = float(v); }
    static double Splat(double v) { return v; }
};

template <>
struct Io<__m128>
{
    using Elem = float;
    static __m128 Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
    static __m128 Splat(double v) { return _mm_set1_ps(float(v)); }
};

template <>
struct Io<__m128d>
{
    using Elem = double;
    static __m128d Load(const double* p) { return _mm_loadu_pd(p); }
    static __m128d Load(const float* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    static void Store(double* p, __m128d v) { _mm_storeu_pd(p, v); }
    static void Store(float* p, __m128d v)
    {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
    }
    static __m128d Splat(double v) { return _mm_set1_pd(v); }
};

#if defined(__AVX2__)
template <>
struct Io<__m256>
{
    using Elem = float;
    static __m256 Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
    static __m256 Splat(double v) { return _mm256_set1_ps(float(v)); }
};

template <>
struct Io<__m256d>
{
    using Elem = double;
    static __m256d Load(const double* p) { return _mm256_loadu_pd(p); }
    static __m256d Load(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
    static void Store(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
    static void Store(float* p, __m256d v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }
    static __m256d Splat(double v) { return _mm256_set1_pd(v); }
};
#endif

#if defined(__AVX512F__)
template <>
struct Io<__m512>
{
    using Elem = float;
    static __m512 Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, __m512 v) { _mm512_storeu_ps(p, v); }
    static __m512 Splat(double v) { return _mm512_set1_ps(float(v)); }
};

template <>
struct Io<__m512d>
{
    using Elem = double;
    static __m512d Load(const double* p) { return _mm512_loadu_pd(p); }
    static __m512d Load(const float* p) { return _mm512_maskz_cvtps_pd(0xFF, _mm256_loadu_ps(p)); }
    static void Store(double* p, __m512d v) { _mm512_storeu_pd(p, v); }
    static void Store(float* p, __m512d v) { _mm256_storeu_ps(p, _mm512_maskz_cvtpd_ps(0xFF, v)); }
    static __m512d Splat(double v) { return _mm512_set1_pd(v); }
};
#endif

template <typename P>
constexpr int32_t kLanes = int32_t(sizeof(P) / sizeof(typename Io<P>::Elem));

// A coefficient in the precision of the pack (rounded to float for float packs).
template <typename P>
inline P K(double v)
{
    return Io<P>::Splat(v);
}

// x * y + z: one fused operation in the AVX2 and AVX-512 bodies, two roundings in SSE2.
inline float MulAdd(float x, float y, float z)
{
    if constexpr (kFused)
        return std::fma(x, y, z);
    return x * y + z;
}
inline double MulAdd(double x, double y, double z)
{
    if constexpr (kFused)
        return std::fma(x, y, z);
    return x * y + z;
}

// Truncation toward zero through the 32-bit conversion: NaN and values out of range give
// -2^31.
inline float ConvertTrunc(float s)
{
    return float(_mm_cvttss_si32(_mm_set_ss(s)));
}
inline double ConvertTrunc(double s)
{
    return double(_mm_cvttsd_si32(_mm_set_sd(s)));
}

// The truncation of the stairs' last elements: the wider bodies truncate in the working
// precision, SSE2 converts.
template <typename T>
inline T TailTrunc(T s)
{
    if constexpr (kFused)
        return std::trunc(s);
    return ConvertTrunc(s);
}

inline bool IsOddTrunc(float s)
{
    return (_mm_cvttss_si32(_mm_set_ss(s)) & 1) != 0;
}
inline bool IsOddTrunc(double s)
{
    return (_mm_cvttsd_si32(_mm_set_sd(s)) & 1) != 0;
}

template <typename T>
inline T Max(T a, T b)
{
    return a > b ? a : b;
}
inline float Floor(float x) { return std::floor(x); }
inline double Floor(double x) { return std::floor(x); }
inline float Abs(float x) { return std::fabs(x); }
inline double Abs(double x) { return std::fabs(x); }
inline double Sqrt(double x) { return std::sqrt(x); }
inline bool GreaterEqual(double a, double b) { return a >= b; }
template <typename T>
inline T Select(bool m, T a, T b)
{
    return m ? a : b;
}
inline float Power(float x, float y) { return std::pow(x, y); }
inline double Power(double x, double y) { return std::pow(x, y); }
inline float Sine(float p) { return std::sin(p); }
inline double Sine(double p) { return std::sin(p); }

// The 128-bit packs: SSE2 alone in the SSE2 body, SSE4.1 and FMA in the wider ones.
inline __m128 MulAdd(__m128 x, __m128 y, __m128 z)
{
#if defined(__FMA__)
    return _mm_fmadd_ps(x, y, z);
#else
    return x * y + z;
#endif
}
inline __m128d MulAdd(__m128d x, __m128d y, __m128d z)
{
#if defined(__FMA__)
    return _mm_fmadd_pd(x, y, z);
#else
    return x * y + z;
#endif
}
inline __m128 Max(__m128 a, __m128 b) { return _mm_max_ps(a, b); }
inline __m128d Max(__m128d a, __m128d b) { return _mm_max_pd(a, b); }
inline __m128d Sqrt(__m128d x) { return _mm_sqrt_pd(x); }
inline __m128 Abs(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
inline __m128d Abs(__m128d x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
inline __m128 ConvertTrunc(__m128 s) { return _mm_cvtepi32_ps(_mm_cvttps_epi32(s)); }
inline __m128d ConvertTrunc(__m128d s) { return _mm_cvtepi32_pd(_mm_cvttpd_epi32(s)); }
inline __m128 IsOddTrunc(__m128 s)
{
    const __m128i one = _mm_set1_epi32(1);
    return _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(_mm_cvttps_epi32(s), one), one));
}
inline __m128d IsOddTrunc(__m128d s)
{
    const __m128i one = _mm_set1_epi32(1);
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(_mm_cvttpd_epi32(s), one), one);
    return _mm_castsi128_pd(_mm_unpacklo_epi32(odd, odd));
}
inline __m128d GreaterEqual(__m128d a, __m128d b) { return _mm_cmpge_pd(a, b); }
#if defined(__SSE4_1__)
inline __m128 Floor(__m128 x) { return _mm_floor_ps(x); }
inline __m128d Floor(__m128d x) { return _mm_floor_pd(x); }
inline __m128 Select(__m128 m, __m128 a, __m128 b) { return _mm_blendv_ps(b, a, m); }
inline __m128d Select(__m128d m, __m128d a, __m128d b) { return _mm_blendv_pd(b, a, m); }
#else
// The SSE2 body takes the math library's floor for every element.
template <typename P>
inline P FloorByLanes(P x)
{
    alignas(16) typename Io<P>::Elem lanes[kLanes<P>];
    Io<P>::Store(lanes, x);
    for (auto& v : lanes)
        v = std::floor(v);
    return Io<P>::Load(lanes);
}
inline __m128 Floor(__m128 x) { return FloorByLanes(x); }
inline __m128d Floor(__m128d x) { return FloorByLanes(x); }
inline __m128 Select(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
inline __m128d Select(__m128d m, __m128d a, __m128d b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
#endif

#if defined(__AVX2__)
inline __m256 MulAdd(__m256 x, __m256 y, __m256 z) { return _mm256_fmadd_ps(x, y, z); }
inline __m256d MulAdd(__m256d x, __m256d y, __m256d z) { return _mm256_fmadd_pd(x, y, z); }
inline __m256 Max(__m256 a, __m256 b) { return _mm256_max_ps(a, b); }
inline __m256d Max(__m256d a, __m256d b) { return _mm256_max_pd(a, b); }
inline __m256d Sqrt(__m256d x) { return _mm256_sqrt_pd(x); }
inline __m256 Floor(__m256 x) { return _mm256_floor_ps(x); }
inline __m256d Floor(__m256d x) { return _mm256_floor_pd(x); }
inline __m256 Abs(__m256 x) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), x); }
inline __m256d Abs(__m256d x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
inline __m256 ConvertTrunc(__m256 s) { return _mm256_cvtepi32_ps(_mm256_cvttps_epi32(s)); }
inline __m256d ConvertTrunc(__m256d s) { return _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(s)); }
inline __m256 IsOddTrunc(__m256 s)
{
    const __m256i one = _mm256_set1_epi32(1);
    return _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(_mm256_cvttps_epi32(s), one), one));
}
inline __m256d IsOddTrunc(__m256d s)
{
    const __m128i one = _mm_set1_epi32(1);
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(_mm256_cvttpd_epi32(s), one), one);
    return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(odd));
}
inline __m256d GreaterEqual(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
inline __m256 Select(__m256 m, __m256 a, __m256 b) { return _mm256_blendv_ps(b, a, m); }
inline __m256d Select(__m256d m, __m256d a, __m256d b) { return _mm256_blendv_pd(b, a, m); }
#endif

#if defined(__AVX512F__)
inline __m512 MulAdd(__m512 x, __m512 y, __m512 z) { return _mm512_fmadd_ps(x, y, z); }
inline __m512d MulAdd(__m512d x, __m512d y, __m512d z) { return _mm512_fmadd_pd(x, y, z); }
inline __m512 Max(__m512 a, __m512 b) { return _mm512_maskz_max_ps(0xFFFF, a, b); }
inline __m512d Max(__m512d a, __m512d b) { return _mm512_maskz_max_pd(0xFF, a, b); }
inline __m512d Sqrt(__m512d x) { return _mm512_maskz_sqrt_pd(0xFF, x); }
inline __m512 Floor(__m512 x) { return _mm512_maskz_roundscale_ps(0xFFFF, x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
inline __m512d Floor(__m512d x) { return _mm512_maskz_roundscale_pd(0xFF, x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
inline __m512 Abs(__m512 x) { return _mm512_abs_ps(x); }
inline __m512d Abs(__m512d x) { return _mm512_abs_pd(x); }
inline __m512 ConvertTrunc(__m512 s) { return _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_maskz_cvttps_epi32(0xFFFF, s)); }
inline __m512d ConvertTrunc(__m512d s) { return _mm512_maskz_cvtepi32_pd(0xFF, _mm512_maskz_cvttpd_epi32(0xFF, s)); }
inline __mmask16 IsOddTrunc(__m512 s) { return _mm512_test_epi32_mask(_mm512_maskz_cvttps_epi32(0xFFFF, s), _mm512_set1_epi32(1)); }
inline __mmask8 IsOddTrunc(__m512d s) { return _mm256_test_epi32_mask(_mm512_maskz_cvttpd_epi32(0xFF, s), _mm256_set1_epi32(1)); }
inline __mmask8 GreaterEqual(__m512d a, __m512d b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
inline __m512 Select(__mmask16 m, __m512 a, __m512 b) { return _mm512_mask_blend_ps(m, b, a); }
inline __m512d Select(__mmask8 m, __m512d a, __m512d b) { return _mm512_mask_blend_pd(m, b, a); }
#endif

// The vector approximations of power and sine, in the bodies that fuse.
#if defined(__FMA__)
template <typename P>
inline P Power(P x, P y)
{
    if constexpr (std::is_same_v<typename Io<P>::Elem, float>)
        return ApproximatePower(x, y);
    else
        return ApproximatePowerDouble(x, y);
}
template <typename P>
inline P Sine(P p)
{
    if constexpr (std::is_same_v<typename Io<P>::Elem, float>)
        return VectorSine(p);
    else
        return VectorSineDouble(p);
}
#endif

// out[i] = f(in[i]) for the packs of one list: the first width while it fits, every
// further width once if it fits. Returns the index of the first element left. The
// shapes travel by value: a copy of its own lets the compiler keep the coefficients in
// registers while the loop stores through out.
template <typename T, typename F, typename P, typename... Rest>
int32_t MapBlocks(T* out, const T* in, int32_t i, int32_t count, F f, PackList<P, Rest...>, bool repeat)
{
    constexpr int32_t lanes = kLanes<P>;
    for (; i + lanes <= count; i += lanes)
    {
        Io<P>::Store(out + i, f(Io<P>::Load(in + i)));
        if (!repeat)
        {
            i += lanes;
            break;
        }
    }
    if constexpr (sizeof...(Rest) > 0)
        return MapBlocks(out, in, i, count, f, PackList<Rest...>{}, false);
    else
        return i;
}

// out[i] = f(x = in[i]) with x and f in the working precision W; the elements that fill
// no vector go one by one. Without vectors every element goes one by one.
template <typename W, bool Vectors = true, typename T, typename F>
void MapArray(T* out, const T* in, int32_t count, F f)
{
    int32_t i = 0;
    if constexpr (Vectors)
        i = MapBlocks(out, in, 0, count, f, PacksOf<W>{}, true);
    for (; i < count; ++i)
        Io<W>::Store(out + i, f(Io<W>::Load(in + i)));
}

// out[i] = f(x_i) for the running ramp x_i = first + i step formed in double: lanes
// start at first + j step and advance by lanes * step; the rest starts at first + i0 step
// and adds step.
template <typename T, typename F>
void MapRamp(T* out, double first, double step, int32_t count, F f)
{
    using P = WidestDouble;
    constexpr int32_t lanes = kLanes<P>;
    int32_t i = 0;
    if (count >= lanes)
    {
        alignas(64) static constexpr double kIndices[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        P x = MulAdd(Io<P>::Load(kIndices), Io<P>::Splat(step), Io<P>::Splat(first));
        const P stride = Io<P>::Splat(lanes * step);
        for (; i + lanes <= count; i += lanes, x = x + stride)
            Io<P>::Store(out + i, f(x));
    }
    double x = MulAdd(double(i), step, first);
    for (; i < count; ++i, x += step)
        Io<double>::Store(out + i, f(x));
}

const auto kIdentity = [](auto x) { return x; };

// The positions of a fill-then-evaluate ramp: the running ramp, or the first x in every
// element when |step| < 1e-10 (or step is not a number).
template <typename T>
void FillPositions(T* out, double first, double step, int32_t count)
{
    if (std::fabs(step) >= 1e-10)
        MapRamp(out, first, step, count, kIdentity);
    else
        YVector::Set(T(first), out, count);
}

// A float shape on a running ramp: the positions are formed in double and rounded to
// float before the shape sees them, which is the same as writing them out first.
template <typename T, typename F>
void RampInFloat(T* out, double first, double step, int32_t count, const F& f)
{
    MapRamp(out, first, step, count, kIdentity);
    MapArray<T>(out, out, count, f);
}

// The shapes, as functions of x in the precision of the pack or scalar they are given.
auto Quadratic(const YQuadraticCoefficients& r)
{
    return [a = r.A, b = r.B, c = r.C](auto x) {
        using V = decltype(x);
        return MulAdd(MulAdd(K<V>(a), x, K<V>(b)), x, K<V>(c));
    };
}

auto RootQuadratic(const YRootQuadraticCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V s = Max(MulAdd(x, K<V>(r.G), K<V>(r.V)), K<V>(0));
        const V t = MulAdd(Sqrt(s), K<V>(r.InverseG), K<V>(r.O));
        return MulAdd(MulAdd(K<V>(r.A), t, K<V>(r.B)), t, K<V>(r.C));
    };
}

auto Cubic(const YCubicCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        return MulAdd(MulAdd(MulAdd(K<V>(r.A3), x, K<V>(r.A2)), x, K<V>(r.A1)), x, K<V>(r.A0));
    };
}

// The quartic of w (= x + offset, formed by the caller).
template <typename V>
V QuarticOfW(const YQuarticCoefficients& r, V w)
{
    const V w2 = w * w;
    const V high = MulAdd(K<V>(r.K4), w2, MulAdd(K<V>(r.K3), w, K<V>(r.K2)));
    return MulAdd(w2, high, MulAdd(K<V>(r.K1), w, K<V>(r.Y0)));
}

auto Quartic(const YQuarticCoefficients& r)
{
    return [r](auto x) { return QuarticOfW(r, x + K<decltype(x)>(r.Offset)); };
}

auto TwoPieceQuartic(const YTwoPieceQuarticCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V first = QuarticOfW(r.First, x + K<V>(r.First.Offset));
        const V second = QuarticOfW(r.Second, x + K<V>(r.Second.Offset));
        return Select(GreaterEqual(x, K<V>(r.Middle)), second, first);
    };
}

auto PowerCurve(const YPowerCurveCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V v = (x + K<V>(r.Offset)) * K<V>(r.Scale);
        const V w = Max(K<V>(1) - Power(v, K<V>(r.P)), K<V>(0));
        return MulAdd(K<V>(1) - Power(w, K<V>(r.Q)), K<V>(r.Height), K<V>(r.Base));
    };
}

auto Stairs(const YStairsCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V s = (x - K<V>(r.X0)) * K<V>(r.InverseWidth);
        if constexpr (std::is_floating_point_v<V>)
            return MulAdd(TailTrunc(s), K<V>(r.Height), K<V>(r.Y0));
        else
            return MulAdd(ConvertTrunc(s), K<V>(r.Height), K<V>(r.Y0));
    };
}

auto Pulses(const YPulsesCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V s = (x - K<V>(r.X0)) * K<V>(r.InverseHalfPeriod);
        return Select(IsOddTrunc(s), K<V>(r.Level1), K<V>(r.Level0));
    };
}

// f = s - floor(s) of s = (x - x0) k.
template <typename V>
V Fraction(V x, double x0, double k)
{
    const V s = (x - K<V>(x0)) * K<V>(k);
    return s - Floor(s);
}

auto Saw(const YSawCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        return MulAdd(Fraction(x, r.X0, r.K), K<V>(r.Height), K<V>(r.Base));
    };
}

auto Triangles(const YTrianglesCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V t = K<V>(2) * Fraction(x, r.X0, r.K) - K<V>(1);
        return MulAdd(K<V>(1) - Abs(t), K<V>(r.Height), K<V>(r.Base));
    };
}

// pi/2 in the working precision: the float forms subtract the float value.
template <typename V>
V HalfPi()
{
    if constexpr (std::is_same_v<typename Io<V>::Elem, float>)
        return K<V>(1.5707963705062866);
    else
        return K<V>(1.5707963267948966);
}

auto Sines(const YSinesCoefficients& r)
{
    return [r](auto x) {
        using V = decltype(x);
        const V p = MulAdd(x - K<V>(r.X0), K<V>(r.Omega), K<V>(0) - HalfPi<V>());
        return MulAdd(Sine(p), K<V>(r.Amplitude), K<V>(r.Middle));
    };
}

// Both halves' curves in double with the math library's power, whatever the body.
template <typename T>
void EvaluateTwoPiecePowerCurves(const YTwoPiecePowerCurveCoefficients& r, T* out, const T* in, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const double x = in[i];
        const YPowerCurveCoefficients& half = x < r.Middle ? r.First : r.Second;
        const double v = (x + half.Offset) * half.Scale;
        const double w = Max(1.0 - std::pow(v, half.P), 0.0);
        out[i] = T(MulAdd(1.0 - std::pow(w, half.Q), half.Height, half.Base));
    }
}

// The power curve and the sines use vector approximations only where the body fuses.
template <typename T, typename F>
void MapApproximated(T* out, const T* in, int32_t count, const F& f)
{
    MapArray<T, kFused>(out, in, count, f);
}

// The bodies by shape: ramp and array forms for one element type.
template <typename T>
struct Bodies
{
    static void LinearRamp(const YLinearCoefficients& r, T* out, double first, double step, int32_t count)
    {
        MapRamp(out, MulAdd(first, r.Gradient, r.Offset), step * r.Gradient, count, kIdentity);
    }
    static void LinearArray(const YLinearCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, [k = r.Gradient, o = r.Offset](auto x) {
            using V = decltype(x);
            return MulAdd(x, K<V>(k), K<V>(o));
        });
    }
    static void QuadraticRamp(const YQuadraticCoefficients& r, T* out, double first, double step, int32_t count)
    {
        if constexpr (std::is_same_v<T, float>)
            RampInFloat(out, first, step, count, Quadratic(r));
        else
            MapRamp(out, first, step, count, Quadratic(r));
    }
    static void QuadraticArray(const YQuadraticCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, Quadratic(r));
    }
    static void RootQuadraticRamp(const YRootQuadraticCoefficients& r, T* out, double first, double step,
                                  int32_t count)
    {
        MapRamp(out, first, step, count, RootQuadratic(r));
    }
    static void RootQuadraticArray(const YRootQuadraticCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<double>(out, in, count, RootQuadratic(r));
    }
    static void CubicRamp(const YCubicCoefficients& r, T* out, double first, double step, int32_t count)
    {
        MapRamp(out, first, step, count, Cubic(r));
    }
    static void CubicArray(const YCubicCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<double>(out, in, count, Cubic(r));
    }
    static void QuarticRamp(const YQuarticCoefficients& r, T* out, double first, double step, int32_t count)
    {
        MapRamp(out, first + r.Offset, step, count, [&r](auto w) { return QuarticOfW(r, w); });
    }
    static void QuarticArray(const YQuarticCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<double>(out, in, count, Quartic(r));
    }
    static void TwoPieceQuarticArray(const YTwoPieceQuarticCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<double>(out, in, count, TwoPieceQuartic(r));
    }
    static void PowerCurveRamp(const YPowerCurveCoefficients& r, T* out, double first, double step, int32_t count)
    {
        FillPositions(out, first, step, count);
        PowerCurveArray(r, out, out, count);
    }
    static void PowerCurveArray(const YPowerCurveCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapApproximated(out, in, count, PowerCurve(r));
    }
    static void TwoPiecePowerCurveArray(const YTwoPiecePowerCurveCoefficients& r, T* out, const T* in, int32_t count)
    {
        EvaluateTwoPiecePowerCurves(r, out, in, count);
    }
    static void StairsRamp(const YStairsCoefficients& r, T* out, double first, double step, int32_t count)
    {
        FillPositions(out, first, step, count);
        StairsArray(r, out, out, count);
    }
    static void StairsArray(const YStairsCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, Stairs(r));
    }
    // The pulses, saw and triangles ramps run in the precision of the element type.
    template <typename F>
    static void PeriodicRamp(T* out, double first, double step, int32_t count, const F& f)
    {
        if constexpr (std::is_same_v<T, float>)
            RampInFloat(out, first, step, count, f);
        else
            MapRamp(out, first, step, count, f);
    }
    static void PulsesRamp(const YPulsesCoefficients& r, T* out, double first, double step, int32_t count)
    {
        PeriodicRamp(out, first, step, count, Pulses(r));
    }
    static void PulsesArray(const YPulsesCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, Pulses(r));
    }
    static void SawRamp(const YSawCoefficients& r, T* out, double first, double step, int32_t count)
    {
        PeriodicRamp(out, first, step, count, Saw(r));
    }
    static void SawArray(const YSawCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, Saw(r));
    }
    static void TrianglesRamp(const YTrianglesCoefficients& r, T* out, double first, double step, int32_t count)
    {
        PeriodicRamp(out, first, step, count, Triangles(r));
    }
    static void TrianglesArray(const YTrianglesCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapArray<T>(out, in, count, Triangles(r));
    }
    static void SinesRamp(const YSinesCoefficients& r, T* out, double first, double step, int32_t count)
    {
        FillPositions(out, first, step, count);
        SinesArray(r, out, out, count);
    }
    static void SinesArray(const YSinesCoefficients& r, T* out, const T* in, int32_t count)
    {
        MapApproximated(out, in, count, Sines(r));
    }
};
}

#pragma GCC diagnostic pop

// The exported bodies: EvalXxxRamp<suffix> runs Bodies<T>::XxxRamp, and so on.
#define Y_SEGMENT_GLUE2(a, b) a##b
#define Y_SEGMENT_GLUE(a, b) Y_SEGMENT_GLUE2(a, b)
#define Y_SEGMENT_RAMP_BODY(kernel, shape, Record, T)                                                                \
    void Y_SEGMENT_GLUE(kernel, Y_SEGMENT_BODY_SUFFIX)(const Record* record, T* out, double first, double step,      \
                                                       int32_t count)                                                 \
    {                                                                                                                 \
        if (count > 0)                                                                                                \
            Bodies<T>::shape##Ramp(*record, out, first, step, count);                                                 \
    }
#define Y_SEGMENT_ARRAY_BODY(kernel, shape, Record, T)                                                               \
    void Y_SEGMENT_GLUE(kernel, Y_SEGMENT_BODY_SUFFIX)(const Record* record, T* out, const T* in, int32_t count)     \
    {                                                                                                                 \
        if (count > 0)                                                                                                \
            Bodies<T>::shape##Array(*record, out, in, count);                                                         \
    }
#define Y_SEGMENT_SHAPE_BODIES(shape, Record)                                                                         \
    Y_SEGMENT_RAMP_BODY(Eval##shape##Ramp, shape, Record, float)                                                      \
    Y_SEGMENT_RAMP_BODY(Eval##shape##RampDouble, shape, Record, double)                                               \
    Y_SEGMENT_ARRAY_BODY(Eval##shape##Array, shape, Record, float)                                                    \
    Y_SEGMENT_ARRAY_BODY(Eval##shape##ArrayDouble, shape, Record, double)

Y_SEGMENT_SHAPE_BODIES(Linear, YLinearCoefficients)
Y_SEGMENT_SHAPE_BODIES(Quadratic, YQuadraticCoefficients)
Y_SEGMENT_SHAPE_BODIES(RootQuadratic, YRootQuadraticCoefficients)
Y_SEGMENT_SHAPE_BODIES(Cubic, YCubicCoefficients)
Y_SEGMENT_SHAPE_BODIES(Quartic, YQuarticCoefficients)
Y_SEGMENT_SHAPE_BODIES(PowerCurve, YPowerCurveCoefficients)
Y_SEGMENT_SHAPE_BODIES(Stairs, YStairsCoefficients)
Y_SEGMENT_SHAPE_BODIES(Pulses, YPulsesCoefficients)
Y_SEGMENT_SHAPE_BODIES(Saw, YSawCoefficients)
Y_SEGMENT_SHAPE_BODIES(Triangles, YTrianglesCoefficients)
Y_SEGMENT_SHAPE_BODIES(Sines, YSinesCoefficients)
Y_SEGMENT_ARRAY_BODY(EvalTwoPieceQuarticArray, TwoPieceQuartic, YTwoPieceQuarticCoefficients, float)
Y_SEGMENT_ARRAY_BODY(EvalTwoPieceQuarticArrayDouble, TwoPieceQuartic, YTwoPieceQuarticCoefficients, double)
Y_SEGMENT_ARRAY_BODY(EvalTwoPiecePowerCurveArray, TwoPiecePowerCurve, YTwoPiecePowerCurveCoefficients, float)
Y_SEGMENT_ARRAY_BODY(EvalTwoPiecePowerCurveArrayDouble, TwoPiecePowerCurve, YTwoPiecePowerCurveCoefficients, double)
