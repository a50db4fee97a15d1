// The multiband modules per stereo block of 512 samples at 48 kHz. "DynMB/module" runs a
// three-band multiband dynamics module (Analog, 24 dB/oct, Processor 1 on in every band);
// "DynMB/parts" runs the same work called bare: the crossover split, three dynamics
// modules' ProcessBlock and a plain sum. Their ratio is the multiband base's overhead.
// "<module>/<type>" gives the real-time factor ("realtime": seconds of audio per second
// of processing) of both multiband modules at the Analog, Linear-phase and Level types.
#include "ModuleBenchSupport.h"
#include "RealTimeCounter.h"
#include "dsp/YTransportInfo.h"
#include "modules/YDynamicsMBModule.h"
#include "modules/YDynamicsModule.h"
#include "modules/YSaturatorMBModule.h"
#include "multiband/crossover/YCrossoverNetwork.h"
#include "multiband/crossover/YCrossoverTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace ModuleBench;

template <class M>
void Start(M& module)
{
    module.SetHostSampleRate(Rate);
    module.SetHostMaxBlockSize(Block);
    module.SetTotalChannelCount(2);
    module.Initialize();
    module.Setup();
}

void Compress(YDynamicsModule& band)
{
    Set(band.Processors[0].Switch, 1.0);
    SetValue(band.Processors[0].Threshold, 0.3);
    SetValue(band.Processors[0].Ratio, 4.0);
    band.MarkChanged();
}

void DynamicsModule(benchmark::State& state)
{
    YDynamicsMBModule module(YPluginIdentity{});
    Start(module);
    for (int32_t k = 0; k < 3; ++k)
        Compress(static_cast<YDynamicsModule&>(module.GetBandModule(k)));
    Stereo audio;
    const YTransportInfo transport;
    for (auto _ : state)
    {
        module.ProcessBlock(audio.inputs, audio.outputs, Block, transport);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}

void DynamicsParts(benchmark::State& state)
{
    std::vector<std::unique_ptr<YDynamicsModule>> bands;
    for (int32_t k = 0; k < 3; ++k)
    {
        bands.push_back(std::make_unique<YDynamicsModule>(YPluginIdentity{}));
        Start(*bands.back());
        Compress(*bands.back());
    }
    YCrossoverNetwork network;
    const double f[2] = {200.0, 2000.0};
    network.Design(3, f, Rate, 3);
    YCrossoverState states[2];
    for (YCrossoverState& s : states)
    {
        s.Reserve(Block);
        s.SetBandCount(3);
    }
    Stereo audio;
    std::vector<float> bandIn(2 * Block), bandOut(2 * Block);
    float* in[4] = {bandIn.data(), bandIn.data() + Block, nullptr, nullptr};
    float* out[2] = {bandOut.data(), bandOut.data() + Block};
    const YTransportInfo transport;
    for (auto _ : state)
    {
        std::fill(audio.outLeft, audio.outLeft + Block, 0.0f);
        std::fill(audio.outRight, audio.outRight + Block, 0.0f);
        for (int32_t k = 0; k < 3; ++k)
        {
            network.ProcessBand(states[0], k, audio.left, in[0], Block);
            network.ProcessBand(states[1], k, audio.right, in[1], Block);
            bands[size_t(k)]->ProcessBlock(in, out, Block, transport);
            for (int32_t i = 0; i < Block; ++i)
            {
                audio.outLeft[i] += out[0][i];
                audio.outRight[i] += out[1][i];
            }
        }
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}

template <class M>
void ModuleByType(benchmark::State& state)
{
    M module(YPluginIdentity{});
    Start(module);
    module.CrossoverType.GetValue().SetIndex(int32_t(state.range(0)));
    module.Setup();
    Stereo audio;
    const YTransportInfo transport;
    for (auto _ : state)
    {
        module.ProcessBlock(audio.inputs, audio.outputs, Block, transport);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}
}

BENCHMARK(DynamicsModule)->Name("DynMB/module");
BENCHMARK(DynamicsParts)->Name("DynMB/parts");
BENCHMARK_TEMPLATE(ModuleByType, YDynamicsMBModule)
    ->Name("DynMB/type")
    ->Arg(YCrossoverTypes::Analog)
    ->Arg(YCrossoverTypes::LinearPhase)
    ->Arg(YCrossoverTypes::Level);
BENCHMARK_TEMPLATE(ModuleByType, YSaturatorMBModule)
    ->Name("SatMB/type")
    ->Arg(YCrossoverTypes::Analog)
    ->Arg(YCrossoverTypes::LinearPhase)
    ->Arg(YCrossoverTypes::Level);
