// Playing a sample at a rate is on the audio path of the sample renderer: one block of
// stereo output from a mono or stereo source, plain, panned, and with a gain envelope.
#include "data/YEnvelopeSegments.h"
#include "data/YResampling.h"
#include "data/YSampleBuffer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int32_t kFrames = 1024;

void FillSource(YSampleBuffer& source, int32_t channels)
{
    source.Allocate(channels, 1 << 20);
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < source.GetLength(); ++i)
            source.GetChannel(c)[i] = float(std::sin(i * 0.01 + c));
}

// Arguments: source channels, pan (in percent), with envelope (0 or 1).
void RenderBlock(benchmark::State& state)
{
    YSampleBuffer source, destination;
    FillSource(source, int32_t(state.range(0)));
    destination.Allocate(2, kFrames);
    const float pan = float(state.range(1)) / 100.0f;
    YEnvelope curve;
    curve.MaxX = source.GetLength();
    curve.ResetTwoPoints(0.0, 1.0);
    curve.AddPoint(YEnvelope::Point(curve.MaxX / 2, 0.5, 0.3));
    curve.UpdatePoints();
    YEnvelopeSegments segments;
    segments.Build(curve, true, false);
    YEnvelopeSegments* envelope = state.range(2) ? &segments : nullptr;
    double position = 0.0;
    for (auto _ : state)
    {
        position = RenderResampled(destination, 0, kFrames, source, position, 1.37, 0.8f, pan, 1.0f, envelope, false);
        if (position > source.GetLength() - 2 * kFrames)
            position = 0.0;
        benchmark::DoNotOptimize(destination.GetChannel(1)[kFrames - 1]);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
}

BENCHMARK(RenderBlock)->ArgNames({"channels", "pan", "envelope"})->Args({1, 0, 0})->Args({2, 0, 0})->Args({1, 30, 0})->Args({2, 30, 0})->Args({2, 30, 1});
