// The packed real FFT against bare FFTW execution of the same plans (estimated, real to
// complex out of place), forward and inverse, at 256 to 16,384 points, in place (one
// layout copy) and out of place; the inverse also against bare FFTW that first copies its
// spectrum into the input; the out-of-place forms and bare FFTW also in turn on the same
// arrays (PairedOutOfPlace, the cost the bench table judges); and the packed
// transforms of the mixing sizes (8,192 and 65,536 points) with estimated plans (what
// every object planned for itself before the plan cache) and with measured plans.
#include "platform/YRealFFT.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace
{
float* RandomArray(int n)
{
    auto* data = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n + 2)));
    std::mt19937 random(1);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int i = 0; i < n + 2; ++i)
        data[i] = value(random);
    return data;
}

// Bare FFTW, out of place: real to complex forward, complex to real inverse.
template <bool Inverse>
void Fftw(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    float* in = RandomArray(n);
    float* out = RandomArray(n);
    fftwf_plan plan = Inverse ? fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(in), out, FFTW_ESTIMATE)
                              : fftwf_plan_dft_r2c_1d(n, in, reinterpret_cast<fftwf_complex*>(out), FFTW_ESTIMATE);
    for (auto _ : state)
    {
        fftwf_execute(plan);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);
}

void FftwForward(benchmark::State& state)
{
    Fftw<false>(state);
}

void FftwInverse(benchmark::State& state)
{
    Fftw<true>(state);
}

// The inverse destroys its input, so a caller that runs it again on a spectrum has to
// write that spectrum anew each time: bare FFTW with that one copy is the least any
// wrapper can cost when its spectrum does not sit in the library's own layout.
void FftwInverseFromCopy(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    float* kept = RandomArray(n);
    float* in = RandomArray(n);
    float* out = RandomArray(n);
    fftwf_plan plan = fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(in), out, FFTW_ESTIMATE);
    for (auto _ : state)
    {
        std::memcpy(in, kept, sizeof(float) * size_t(n + 2));
        fftwf_execute(plan);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(kept);
    fftwf_free(in);
    fftwf_free(out);
}

// The wrapper in place. It runs the bare benchmarks' estimated plans: measured ones, which
// PermPlanned makes for every queued size, would not compare like with like.
template <bool Inverse>
void PermInPlace(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    YRealFFT fft;
    fft.Init(__builtin_ctz(unsigned(n)), YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Estimated);
    float* data = RandomArray(n);
    for (auto _ : state)
    {
        if constexpr (Inverse)
            fft.InverseFromPerm(data);
        else
            fft.ForwardToPerm(data);
        benchmark::ClobberMemory();
    }
    fftwf_free(data);
}

void PermForward(benchmark::State& state)
{
    PermInPlace<false>(state);
}

void PermInverse(benchmark::State& state)
{
    PermInPlace<true>(state);
}
// The out-of-place forms, as the STFTs run them: the spectrum written and read where the
// caller keeps it (n + SpectrumRoom floats), no layout copy.
template <bool Inverse>
void PermOutOfPlace(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    YRealFFT fft;
    fft.Init(__builtin_ctz(unsigned(n)), YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Estimated);
    float* in = RandomArray(n);
    float* out = RandomArray(n);
    for (auto _ : state)
    {
        if constexpr (Inverse)
            fft.InverseFromPerm(in, out);
        else
            fft.ForwardToPerm(in, out);
        benchmark::ClobberMemory();
    }
    fftwf_free(in);
    fftwf_free(out);
}

void PermForwardOutOfPlace(benchmark::State& state)
{
    PermOutOfPlace<false>(state);
}

void PermInverseOutOfPlace(benchmark::State& state)
{
    PermOutOfPlace<true>(state);
}

// How fast one plan runs depends on where its arrays fall in memory: bare FFTW's 256-point
// inverse takes from about 200 to over 330 ns from one pair of arrays to the next on the
// same core, far more than the wrapper adds. "PairedOutOfPlace" therefore times bare FFTW and the wrapper's
// out-of-place form in turn on the same arrays, several pairs of them, in samples of a few
// calls, each form first in turn, and gives each form's fastest sample (ns per call) as a
// counter: what the wrapper adds, with both forms measured at the same times and places.
constexpr int kPlacements = 4;
constexpr int kCallsPerSample = 8;

template <bool Inverse>
void PairedOutOfPlace(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    YRealFFT fft;
    fft.Init(__builtin_ctz(unsigned(n)), YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Estimated);
    std::vector<std::pair<float*, float*>> placements;
    for (int p = 0; p < kPlacements; ++p)
        placements.emplace_back(RandomArray(n), RandomArray(n));
    float* in = placements[0].first;
    float* out = placements[0].second;
    auto* spectrum = reinterpret_cast<fftwf_complex*>(Inverse ? in : out);
    fftwf_plan plan = Inverse ? fftwf_plan_dft_c2r_1d(n, spectrum, out, FFTW_ESTIMATE)
                              : fftwf_plan_dft_r2c_1d(n, in, spectrum, FFTW_ESTIMATE);
    const std::function<void(float*, float*)> forms[] = {
        [plan](float* from, float* to) {
            if constexpr (Inverse)
                fftwf_execute_dft_c2r(plan, reinterpret_cast<fftwf_complex*>(from), to);
            else
                fftwf_execute_dft_r2c(plan, from, reinterpret_cast<fftwf_complex*>(to));
        },
        [&fft](float* from, float* to) {
            if constexpr (Inverse)
                fft.InverseFromPerm(from, to);
            else
                fft.ForwardToPerm(from, to);
        }};
    double fastest[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    size_t first = 0;
    for (auto _ : state)
        for (const auto& [from, to] : placements)
        {
            // Untimed: this pair into the caches.
            forms[0](from, to);
            benchmark::ClobberMemory();
            first ^= 1;
            for (size_t turn = 0; turn < 2; ++turn)
            {
                const size_t f = first ^ turn;
                const auto start = std::chrono::steady_clock::now();
                for (int call = 0; call < kCallsPerSample; ++call)
                {
                    forms[f](from, to);
                    benchmark::ClobberMemory();
                }
                const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
                fastest[f] = std::min(fastest[f], took.count() / kCallsPerSample);
            }
        }
    state.counters["fftw"] = fastest[0];
    state.counters["perm"] = fastest[1];
    fftwf_destroy_plan(plan);
    for (const auto& [from, to] : placements)
    {
        fftwf_free(from);
        fftwf_free(to);
    }
}

// range(1): 0 estimated plans, 1 measured ones (the queued size is measured first).
template <bool Inverse>
void PermPlanned(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    const int order = __builtin_ctz(unsigned(n));
    const bool measured = state.range(1) != 0;
    YRealFFT fft;
    if (measured)
    {
        fft.Init(order, YRealFFT::Scaling::DivideInverseByN); // queues the size
        YFFTPlanCache::Shared().MeasureQueuedNow();
    }
    fft.Init(order, YRealFFT::Scaling::DivideInverseByN,
             measured ? YRealFFT::Planning::Best : YRealFFT::Planning::Estimated);
    if (fft.HasMeasuredPlans() != measured)
    {
        state.SkipWithError("the plans are not of the kind asked for");
        return;
    }
    float* data = RandomArray(n);
    for (auto _ : state)
    {
        if (Inverse)
            fft.InverseFromPerm(data);
        else
            fft.ForwardToPerm(data);
        benchmark::ClobberMemory();
    }
    fftwf_free(data);
}
} // namespace

BENCHMARK(FftwForward)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(PermForward)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(FftwInverse)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(FftwInverseFromCopy)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(PermInverse)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(PermForwardOutOfPlace)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK(PermInverseOutOfPlace)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK_TEMPLATE(PairedOutOfPlace, false)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK_TEMPLATE(PairedOutOfPlace, true)->RangeMultiplier(2)->Range(256, 16384);
BENCHMARK_TEMPLATE(PermPlanned, false)->ArgsProduct({{8192, 65536}, {0, 1}})->ArgNames({"n", "measured"});
BENCHMARK_TEMPLATE(PermPlanned, true)->ArgsProduct({{8192, 65536}, {0, 1}})->ArgNames({"n", "measured"});
