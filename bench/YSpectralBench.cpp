// One STFT frame of one channel with a copying frame callback (window, forward
// transform, copy, inverse transform, overlap-add) against bare FFTW running an r2c and a
// c2r transform of the same size, 256 to 8192 points, at overlaps 0.5 and 0.875.
#include "FftwRoundTrip.h"
#include "dsp/YSTFT.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
class CopyingSTFT : public YSTFT
{
protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override
    {
        std::copy(analysis[0], analysis[0] + n, synthesis[0]);
    }
};

void BareFftwRoundTrip(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    std::mt19937 random(1);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    FftwRoundTrip roundTrip(n, [&](int32_t) { return value(random); });
    for (auto _ : state)
    {
        roundTrip.Run();
        benchmark::ClobberMemory();
    }
}

// One call of one hop: exactly one frame each.
void StftFrame(benchmark::State& state, double overlap)
{
    SetAudioFloatingPointMode();
    const int n = int(state.range(0));
    CopyingSTFT stft;
    stft.FrameSize = n;
    stft.Overlap = overlap;
    stft.Setup();
    const int32_t hop = stft.GetHop();
    std::vector<float> input(static_cast<size_t>(hop)), output(static_cast<size_t>(hop));
    std::mt19937 random(1);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (float& x : input)
        x = value(random);
    const float* in[] = {input.data()};
    float* out[] = {output.data()};
    for (auto _ : state)
    {
        stft.Process(in, out, hop);
        benchmark::ClobberMemory();
    }
}

void StftFrameHalf(benchmark::State& state)
{
    StftFrame(state, 0.5);
}

void StftFrameSevenEighths(benchmark::State& state)
{
    StftFrame(state, 0.875);
}
} // namespace

BENCHMARK(BareFftwRoundTrip)->Name("FftwRoundTrip")->RangeMultiplier(2)->Range(256, 8192);
BENCHMARK(StftFrameHalf)->RangeMultiplier(2)->Range(256, 8192);
BENCHMARK(StftFrameSevenEighths)->RangeMultiplier(2)->Range(256, 8192);
