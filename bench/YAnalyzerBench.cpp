// The analyser's audio path against its bare parts: PushAudio of a stereo signal at 48 kHz
// (N 4096, overlap 0.75, all four accumulators, one level and five) in blocks of one hop,
// beside a reference frame (window, bare FFTW real-to-complex, an -O3 magnitude loop);
// and one display refresh (RefreshCurves with the four curve slots of one feed shown:
// display spectrum, prefilter, tilt, gain and smoothing of each).
// What five levels must do beyond one: 1 + 1/2 + 1/4 + 1/8 + 1/16 frames a hop instead of
// one (a mono hop of one level is one frame's work alone, without the stereo mix), and the
// half-band step of each level but the last over its frame's fresh samples (N / 4 of them,
// 1 + 1/2 + 1/4 + 1/8 steps a hop).
#include "multiband/analyser/YAnalyzer.h"
#include "simd/biquad/YBiquadKernels.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

void MagnitudeLoopO3(const float* spectrum, float* out, int bins, float scale);

namespace
{
constexpr int32_t N = 4096;
constexpr int32_t Hop = N / 4;
constexpr double Rate = 48000.0;

std::vector<float> Signal(int32_t n, double frequency)
{
    std::vector<float> samples(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        samples[size_t(i)] = float(0.3 * std::sin(i * frequency) + 0.01 * ((i * 7919) % 17));
    return samples;
}

void SetUp(YAnalyzer& analyzer, bool multiLevel)
{
    for (bool& plot : analyzer.Settings.PlotEnabled)
        plot = true;
    analyzer.Setup(Rate, true);
    analyzer.Setup(Rate, N, 20000, 0.0);
    YAnalyzer::FeedSettings settings;
    settings.AveragingTime = 0.3;
    settings.Overlap = 0.75;
    settings.MultiLevel = multiLevel;
    analyzer.SetupFeed(analyzer.GetFeed(0), settings);
}

void PushAudio(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    YAnalyzer analyzer;
    SetUp(analyzer, state.range(0) == 5);
    const std::vector<float> left = Signal(Hop * 16, 0.05), right = Signal(Hop * 16, 0.031);
    int32_t position = 0;
    for (auto _ : state)
    {
        const float* channels[2] = {left.data() + position, right.data() + position};
        analyzer.PushAudio(channels, Hop, 2, -1);
        position = (position + Hop) % (Hop * 16);
    }
    state.SetItemsProcessed(state.iterations() * Hop);
}

void PushAudioMono(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    YAnalyzer analyzer;
    SetUp(analyzer, state.range(0) == 5);
    const std::vector<float> left = Signal(Hop * 16, 0.05);
    int32_t position = 0;
    for (auto _ : state)
    {
        const float* channels[1] = {left.data() + position};
        analyzer.PushAudio(channels, Hop, 1, -1);
        position = (position + Hop) % (Hop * 16);
    }
    state.SetItemsProcessed(state.iterations() * Hop);
}

// One level's half-band step: its frame's fresh samples through the four sections.
void HalfBandStep(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    YBiquad sections[YAnalyzer::SectionCount];
    YBiquadState states[YAnalyzer::SectionCount];
    YAnalyzer::DesignHalfBand(sections);
    const std::vector<float> fresh = Signal(Hop, 0.05);
    std::vector<float> filtered(Hop);
    for (auto _ : state)
    {
        ProcessBiquadCascade(sections, states, YAnalyzer::SectionCount, fresh.data(), filtered.data(), Hop, false);
        benchmark::DoNotOptimize(filtered.data());
    }
    state.SetItemsProcessed(state.iterations() * Hop);
}

void ReferenceFrame(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    float* in = static_cast<float*>(fftwf_malloc(sizeof(float) * N));
    float* spectrum = static_cast<float*>(fftwf_malloc(sizeof(float) * (N + 2)));
    std::vector<float> magnitudes(N / 2), window(N), frame = Signal(N, 0.05);
    for (int32_t i = 0; i < N; ++i)
        window[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / N));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(N, in, reinterpret_cast<fftwf_complex*>(spectrum), FFTW_ESTIMATE);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < N; ++i)
            in[i] = frame[size_t(i)] * window[size_t(i)];
        fftwf_execute(plan);
        MagnitudeLoopO3(spectrum, magnitudes.data(), N / 2, 1.0f / 2048.0f);
        benchmark::DoNotOptimize(magnitudes.data());
    }
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(spectrum);
}

void DisplayRefresh(benchmark::State& state)
{
    YAnalyzer analyzer;
    SetUp(analyzer, state.range(0) == 5);
    const std::vector<float> left = Signal(N * 4, 0.05);
    const float* channels[1] = {left.data()};
    analyzer.PushAudio(channels, N * 4, 1, -1);
    for (auto _ : state)
    {
        analyzer.RefreshCurves();
        benchmark::DoNotOptimize(analyzer.GetCurve(3, 0).GetDisplayValues());
    }
}
} // namespace

BENCHMARK(PushAudio)->Arg(1)->Arg(5);
BENCHMARK(PushAudioMono)->Arg(1);
BENCHMARK(HalfBandStep);
BENCHMARK(ReferenceFrame);
BENCHMARK(DisplayRefresh)->Arg(1)->Arg(5);
