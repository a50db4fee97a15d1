// The spectral stage's band smoothing: a Gaussian of 2d + 1 taps along 1,024 band values,
// direct (the kernels up to the direct form's longest run so), for the kernel widths the
// stage meets.
#include "dsp/YSpectrumSmoother.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

static void SpectrumSmootherDirect(benchmark::State& state)
{
    constexpr int32_t Bands = 1024;
    YSpectrumSmoother smoother(double(state.range(0)));
    std::vector<float> values(Bands);
    for (int32_t i = 0; i < Bands; ++i)
        values[size_t(i)] = float(1.0 + std::sin(0.05 * i));
    for (auto _ : state)
    {
        smoother.Apply(values.data(), values.data(), Bands, false);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Bands);
    state.counters["taps"] = double(2 * smoother.GetHalfLength() + 1);
}
BENCHMARK(SpectrumSmootherDirect)->Arg(8)->Arg(30)->Arg(52)->Arg(72);
