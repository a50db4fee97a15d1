// The resampler against a block-form polyphase FIR with the same taps that the compiler
// vectorises at -O3: up- plus down-sampling of a stereo pair in blocks of 512 host
// samples, HQ at factors 2, 4 and 8 (44.1 kHz), and normal quality beside them. Transforms:
// the FFTW transforms HQ runs for the same blocks, bare, with the plans the process's plan
// cache gives the resampler too (the same plans, code for code): HQ less Transforms is the
// resampler's own work beside its transforms.
#include "ResamplerTransforms.h"
#include "YOversamplerBench/PolyphaseFIR.h"
#include "platform/YInstructionSet.h"
#include "plugin/YOversampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int Block = 512;
constexpr double Rate = 44100;

std::vector<float> Signal(int n, double hz)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float(0.5 * std::sin(2 * 3.141592653589793 * hz * i / Rate));
    return x;
}

void Resampler(benchmark::State& state, bool hq)
{
    const int factor = int(state.range(0));
    YOversampler resampler;
    resampler.Setup(Rate, factor, hq);
    YOversamplerChannel channels[2];
    for (YOversamplerChannel& channel : channels)
    {
        resampler.PrepareChannel(channel, Block);
        resampler.ResetChannel(channel);
    }
    const std::vector<float> in = Signal(Block, 997);
    std::vector<float> out(Block);
    for (auto _ : state)
        for (YOversamplerChannel& channel : channels)
        {
            // The copy writes every down sample, as the product's slices do: no clear.
            resampler.UpSample(channel, in.data(), Block, false);
            std::copy(channel.Up.GetData(), channel.Up.GetData() + Block * factor, channel.Down.GetData());
            resampler.DownSample(channel, out.data(), Block, false);
            benchmark::DoNotOptimize(out.data());
        }
    state.SetItemsProcessed(state.iterations() * Block);
}

void Transforms(benchmark::State& state)
{
    ResamplerTransforms transforms(Rate, int(state.range(0)));
    if (!transforms.IsReady())
    {
        state.SkipWithError("no plans");
        return;
    }
    for (auto _ : state)
    {
        transforms.Run(Block, 2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Block);
}

void Polyphase(benchmark::State& state)
{
    const int factor = int(state.range(0));
    YOversampler design;
    design.Setup(Rate, factor, true);
    const YFIRKernel& kernel = design.GetKernel();
    PolyphaseFIR channels[2] = {{kernel.GetTaps(), kernel.GetTapCount(), factor, Block},
                                {kernel.GetTaps(), kernel.GetTapCount(), factor, Block}};
    const std::vector<float> in = Signal(Block, 997);
    std::vector<float> up(size_t(Block) * factor), out(Block);
    for (auto _ : state)
        for (PolyphaseFIR& channel : channels)
        {
            channel.Up(in.data(), up.data(), Block);
            channel.Down(up.data(), out.data(), Block);
            benchmark::DoNotOptimize(out.data());
        }
    state.SetItemsProcessed(state.iterations() * Block);
}
}

BENCHMARK_CAPTURE(Resampler, HQ, true)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(Transforms)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(Polyphase)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK_CAPTURE(Resampler, Normal, false)->Arg(2)->Arg(4)->Arg(8);

namespace
{
const int kRegistered = [] {
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    return 0;
}();
}
