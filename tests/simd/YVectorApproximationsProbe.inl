// The probe loops, compiled once per instruction set (see YVectorApproximationsProbe.h).
#include "YVectorApproximationsProbe.h"
#include "simd/segments/YVectorApproximations.h"

#include <immintrin.h>

#include <algorithm>

#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace
{
template <typename V>
struct Memory;

template <>
struct Memory<__m128>
{
    static __m128 Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
};
template <>
struct Memory<__m256>
{
    static __m256 Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
};
template <>
struct Memory<__m128d>
{
    static __m128d Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, __m128d v) { _mm_storeu_pd(p, v); }
};
template <>
struct Memory<__m256d>
{
    static __m256d Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
};
#if defined(__AVX512F__)
template <>
struct Memory<__m512>
{
    static __m512 Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, __m512 v) { _mm512_storeu_ps(p, v); }
};
template <>
struct Memory<__m512d>
{
    static __m512d Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, __m512d v) { _mm512_storeu_pd(p, v); }
};
#endif

// Applies f to x (and y) vector by vector; the last partial vector is padded with ones.
template <typename V, typename T, typename F>
void Each(const T* x, const T* y, T* out, int count, F f)
{
    constexpr int lanes = int(sizeof(V) / sizeof(T));
    for (int i = 0; i < count; i += lanes)
    {
        T a[lanes], b[lanes], r[lanes];
        const int n = std::min(lanes, count - i);
        std::fill(a, a + lanes, T(1));
        std::fill(b, b + lanes, T(1));
        std::copy(x + i, x + i + n, a);
        if (y)
            std::copy(y + i, y + i + n, b);
        Memory<V>::Store(r, f(Memory<V>::Load(a), Memory<V>::Load(b)));
        std::copy(r, r + n, out + i);
    }
}

template <typename F, typename D>
constexpr YApproximationProbe MakeProbe(const char* name)
{
    using T = float;
    using U = double;
    return {name,
            [](const T* x, T* out, int n) { Each<F>(x, static_cast<const T*>(nullptr), out, n, [](F a, F) { return ApproximateLog(a); }); },
            [](const T* x, T* out, int n) { Each<F>(x, static_cast<const T*>(nullptr), out, n, [](F a, F) { return ApproximateExp(a); }); },
            [](const T* x, const T* y, T* out, int n) { Each<F>(x, y, out, n, [](F a, F b) { return ApproximatePower(a, b); }); },
            [](const T* x, T* out, int n) { Each<F>(x, static_cast<const T*>(nullptr), out, n, [](F a, F) { return VectorSine(a); }); },
            [](const U* x, U* out, int n) { Each<D>(x, static_cast<const U*>(nullptr), out, n, [](D a, D) { return ApproximateLogDouble(a); }); },
            [](const U* x, U* out, int n) { Each<D>(x, static_cast<const U*>(nullptr), out, n, [](D a, D) { return ApproximateExpDouble(a); }); },
            [](const U* x, const U* y, U* out, int n) { Each<D>(x, y, out, n, [](D a, D b) { return ApproximatePowerDouble(a, b); }); },
            [](const U* x, U* out, int n) { Each<D>(x, static_cast<const U*>(nullptr), out, n, [](D a, D) { return VectorSineDouble(a); }); },
            int(sizeof(F) / sizeof(float))};
}
}
