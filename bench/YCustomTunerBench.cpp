// The tuner element's feed with both analysers running on a 48 kHz stereo tap in blocks
// of 256 (the feed takes the first channel), beside the bare transforms of the same
// frames: the poly analyser's 16384-point frame every 2048 samples and the single tuner's
// 16384-point frame every 3277. The feed should cost at most twice the transforms.
// "required": those transforms and the single tuner's autocorrelation of each of its
// frames, a zero-padded 32768-point forward and inverse transform: the transforms the
// analysis cannot do without.
#include "RealTimeCounter.h"
#include "dsp/YFFT.h"
#include "editors/YCustomTuner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;
constexpr int32_t Block = 256;
constexpr int32_t Seconds = 2;
constexpr int32_t Samples = int32_t(Rate) * Seconds;

// Left and right of a strummed chord: six strings with five harmonics each.
std::vector<float> Chord(double detune)
{
    const double strings[] = {82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};
    std::vector<float> out(Samples, 0.0f);
    for (double f : strings)
        for (int32_t h = 1; h <= 5; ++h)
            for (int32_t i = 0; i < Samples; ++i)
                out[size_t(i)] += float(0.05 / h * std::sin(2 * 3.141592653589793 * h * f * detune * i / Rate));
    return out;
}

// Argument 1: both analysers; 0: the poly analyser alone.
void BM_CustomTunerFeed(benchmark::State& state)
{
    YCustomTuner tuner;
    tuner.Settings.TunerEnabled = state.range(0) != 0;
    tuner.Prepare(Rate, nullptr);
    const std::vector<float> channels[2] = {Chord(1.0), Chord(1.001)};
    for (auto _ : state)
        for (int32_t i = 0; i < Samples; i += Block)
        {
            const float* block[2] = {channels[0].data() + i, channels[1].data() + i};
            tuner.Feed(block, 2, Block);
        }
    benchmark::DoNotOptimize(tuner.PolyAnalyzer.GetShownDeviation(1));
    SetRealTime(state, Samples, Rate);
}
BENCHMARK(BM_CustomTunerFeed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CustomTunerBareTransforms(benchmark::State& state)
{
    constexpr int32_t n = 16384;
    const int32_t frames = Samples / 2048 + int32_t(state.range(0)) * (Samples / 3277);
    YFFT fft;
    fft.SetSize(n);
    const std::vector<float> signal = Chord(1.0);
    std::vector<float> frame(n);
    for (auto _ : state)
        for (int32_t f = 0; f < frames; ++f)
        {
            std::copy(signal.begin() + (f * 1024) % (Samples - n), signal.begin() + (f * 1024) % (Samples - n) + n,
                      frame.begin());
            fft.Forward(frame.data());
            benchmark::DoNotOptimize(frame[1]);
        }
    SetRealTime(state, Samples, Rate);
}
BENCHMARK(BM_CustomTunerBareTransforms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CustomTunerRequiredTransforms(benchmark::State& state)
{
    constexpr int32_t n = 16384;
    const int32_t polyFrames = Samples / 2048, tunerFrames = Samples / 3277;
    YFFT fft, autocorrelation;
    fft.SetSize(n);
    autocorrelation.SetSize(2 * n);
    const std::vector<float> signal = Chord(1.0);
    std::vector<float> frame(n), padded(2 * n);
    const auto take = [&](int32_t f, float* into) {
        const auto from = signal.begin() + (f * 1024) % (Samples - n);
        std::copy(from, from + n, into);
    };
    for (auto _ : state)
    {
        for (int32_t f = 0; f < polyFrames + tunerFrames; ++f)
        {
            take(f, frame.data());
            fft.Forward(frame.data());
            benchmark::DoNotOptimize(frame[1]);
        }
        for (int32_t f = 0; f < tunerFrames; ++f)
        {
            take(f, padded.data());
            std::fill(padded.begin() + n, padded.end(), 0.0f);
            autocorrelation.Forward(padded.data());
            autocorrelation.Inverse(padded.data());
            benchmark::DoNotOptimize(padded[1]);
        }
    }
    SetRealTime(state, Samples, Rate);
}
BENCHMARK(BM_CustomTunerRequiredTransforms)->Unit(benchmark::kMillisecond);
} // namespace
