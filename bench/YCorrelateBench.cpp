// The direct FIR kernel (Correlate) as the spectral dynamics module's smoothers run it:
// 64, 128 and 1,024 outputs of 105 symmetric taps, each body, the dispatched call and the
// plain ordered loop; and, for AVX2, the additions alone (one an output and tap, eight packs
// side by side), the least a sum in the plain loop's order can take.
#include "platform/YKernel.h"
#include "simd/YFloatKernelBodies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int kTaps = 105;
const int kSizes[] = {64, 128, 1024};

// A symmetric Gaussian kernel and random inputs, as a smoother holds them.
struct Filter
{
    explicit Filter(int n) : w(size_t(n + kTaps - 1)), y(size_t(n)), c(size_t(kTaps))
    {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        for (float& x : w)
            x = value(random);
        for (int j = 0; j < kTaps; ++j)
        {
            const float d = float(j - kTaps / 2) / float(kTaps / 2);
            c[size_t(j)] = std::exp(-4.0f * d * d) / 40.0f;
        }
    }
    std::vector<float> w, y, c;
};

using CorrelateForm = decltype(&::Correlate);

void RegisterForm(const char* variant, bool runnable, CorrelateForm form)
{
    RegisterSizedBenchmarks<Filter>("Correlate/105", variant, runnable, kSizes, [form](Filter& f, int n) {
        form(f.y.data(), f.w.data(), n, f.c.data(), kTaps);
        benchmark::DoNotOptimize(f.y.data());
    });
}

void PlainLoop(float* y, const float* w, int32_t count, const float* c, int32_t taps)
{
    for (int32_t k = 0; k < count; ++k)
    {
        float sum = w[k] * c[0];
        for (int32_t j = 1; j < taps; ++j)
            sum = sum + c[j] * w[k + j];
        y[k] = sum;
    }
}

// The additions alone: eight packs of eight sums take one addition a tap each (of one
// loaded input, the same for all packs), without the multiplications and coefficient loads.
[[gnu::target("avx2")]] void AdditionsAlone(float* y, const float* w, int32_t count, const float*, int32_t taps)
{
    for (int32_t k = 0; k + 64 <= count; k += 64)
    {
        __m256 a[8];
        for (auto& p : a)
            p = _mm256_setzero_ps();
        for (int32_t j = 0; j < taps; ++j)
        {
            const __m256 v = _mm256_loadu_ps(w + k + j);
#pragma GCC unroll 8
            for (int p = 0; p < 8; ++p)
                a[p] = _mm256_add_ps(a[p], v);
        }
        for (int p = 0; p < 8; ++p)
            _mm256_storeu_ps(y + k + 8 * p, a[p]);
    }
}

const bool kRegistered = [] {
    RegisterForm("sse2", true, YSimdSse2::Correlate);
    RegisterForm("avx2", SimdBodyRunnable(YSimdBody::Avx2), YSimdAvx2::Correlate);
    RegisterForm("avx512", SimdBodyRunnable(YSimdBody::Avx512), YSimdAvx512::Correlate);
    RegisterForm("dispatched", true, &::Correlate);
    RegisterForm("plain", true, PlainLoop);
    RegisterForm("additions-avx2", SimdBodyRunnable(YSimdBody::Avx2), AdditionsAlone);
    return true;
}();
} // namespace
