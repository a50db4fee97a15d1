// The effect modules per stereo block of 512 samples at 48 kHz, each beside its core
// called bare: the volume and panorama module beside a plain -O3 gain-pan loop, the
// saturator beside the waveshaper, the dynamics module beside the dynamics engine. The
// "realtime" counter is the real-time factor (seconds of audio per second of processing);
// the module benchmarks run at oversampling 1x and 8x. Names: <module>/<form>/<factor>,
// form "module" or "core"; "chain" runs the recording chain (volume and panorama,
// dynamics, saturator, volume and panorama).
#include "YEffectModuleBench/GainPan.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"
#include "dsp/YWaveShaper.h"
#include "ModuleBenchSupport.h"
#include "modules/YDynamicsModule.h"
#include "modules/YSaturatorModule.h"
#include "modules/YVolumePanoramaModule.h"
#include "plugin/YTransportInfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace ModuleBench;

template <class M>
std::unique_ptr<M> MakeModule(int32_t factor)
{
    auto module = std::make_unique<M>(YPluginIdentity{});
    module->Initialize();
    module->SetHostSampleRate(Rate);
    module->SetHostMaxBlockSize(Block);
    module->SetTotalChannelCount(2);
    module->SetOversamplingFactor(factor);
    module->Setup();
    return module;
}

void ConfigureVolPan(YVolumePanoramaModule& m, const GainPanSettings& s)
{
    SetValue(m.GetGain(), s.GainDb);
    SetValue(m.GetVolume(), s.Volume);
    SetValue(m.GetGainLeft(), s.LeftDb);
    SetValue(m.GetGainRight(), s.RightDb);
    SetValue(m.GetPanorama(), s.Pan);
    SetValue(m.GetPanoramaLaw(), s.LawDb);
    SetValue(m.GetWidening(), s.Widening);
}

// The product's saturator settings: "Soft 4", threshold 0.0893, even harmonics 0.48,
// dry/wet 0.752.
void ConfigureSaturator(YSaturatorModule& m)
{
    Set(m.GetMode(), m.GetMode().GetValue().IndexToNormalized(3));
    SetValue(m.GetThreshold(), 0.0893);
    SetValue(m.GetEvenHarmonics(), 0.48);
    SetValue(m.GetMix(), 0.752);
}

// The product's dynamics settings: threshold 0.29116, ratio 1.3, knee 0.25.
void ConfigureDynamics(YDynamicsModule& m)
{
    SetValue(m.Processors[0].Threshold, 0.29116);
    SetValue(m.Processors[0].Ratio, 1.3);
    SetValue(m.Processors[0].KneeSize, 0.25);
}

void SetRealTime(benchmark::State& state)
{
    state.counters["realtime"] =
        benchmark::Counter(double(state.iterations()) * Block / Rate, benchmark::Counter::kIsRate);
}

template <class M, class Configure>
void ModuleBlock(benchmark::State& state, Configure configure)
{
    auto module = MakeModule<M>(int32_t(state.range(0)));
    configure(*module);
    Stereo audio;
    const YTransportInfo transport;
    for (auto _ : state)
    {
        module->ProcessBlock(audio.inputs, audio.outputs, Block, transport);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state);
}

void VolPanModule(benchmark::State& state)
{
    ModuleBlock<YVolumePanoramaModule>(state, [](YVolumePanoramaModule& m) { ConfigureVolPan(m, GainPanSettings()); });
}

void VolPanCore(benchmark::State& state)
{
    Stereo audio;
    const GainPanSettings settings;
    for (auto _ : state)
    {
        GainPanLoop(audio.left, audio.right, audio.outLeft, audio.outRight, Block, settings);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state);
}

void SaturatorModule(benchmark::State& state)
{
    ModuleBlock<YSaturatorModule>(state, ConfigureSaturator);
}

void SaturatorCore(benchmark::State& state)
{
    Stereo audio;
    YWaveShaper shaper;
    shaper.SetShape(3, 0.0893 * 0.0893, false);
    WaveshaperHistory histories[2] = {};
    for (auto _ : state)
    {
        shaper.Process(histories, audio.inputs, audio.outputs, Block, 2, false, 0.752, 0.0, 1.0, 0.0, 0.48, 0.0);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state);
}

void DynamicsModule(benchmark::State& state)
{
    ModuleBlock<YDynamicsModule>(state, ConfigureDynamics);
}

void DynamicsCore(benchmark::State& state)
{
    Stereo audio;
    YDynamicsEngine engine;
    YDynamicsSettings settings;
    settings.SampleRate = Rate;
    settings.Attack = 0.01;
    settings.Release = 0.1;
    const YCurveSection section{0.29116 * 0.29116, 1.3, 0.25, 96.0, true};
    YDynamicsEngine::BuildShapeTables(&section, 1, nullptr, settings.Curve1, 0.0, false);
    settings.SecondCurve = true;
    engine.ApplyDetectorSettings(settings);
    YDetectorChannel channels[2];
    for (YDetectorChannel& channel : channels)
    {
        engine.ClearBuffers(channel);
        settings.ApplyToDynamics(engine, channel);
    }
    for (auto _ : state)
    {
        engine.Process(audio.inputs, audio.outputs, audio.inputs, Block, 2, channels, false);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state);
}

void Chain(benchmark::State& state)
{
    const int32_t factor = int32_t(state.range(0));
    auto first = MakeModule<YVolumePanoramaModule>(factor);
    auto dynamics = MakeModule<YDynamicsModule>(factor);
    auto saturator = MakeModule<YSaturatorModule>(factor);
    auto last = MakeModule<YVolumePanoramaModule>(factor);
    ConfigureVolPan(*first, GainPanSettings());
    ConfigureDynamics(*dynamics);
    ConfigureSaturator(*saturator);
    Stereo audio;
    const YTransportInfo transport;
    // The dynamics module reads a side-chain bus after the main one: none here.
    float* chained[4] = {audio.outLeft, audio.outRight, nullptr, nullptr};
    for (auto _ : state)
    {
        first->ProcessBlock(audio.inputs, chained, Block, transport);
        dynamics->ProcessBlock(chained, chained, Block, transport);
        saturator->ProcessBlock(chained, chained, Block, transport);
        last->ProcessBlock(chained, chained, Block, transport);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state);
}
}

BENCHMARK(VolPanModule)->Name("volpan/module")->Arg(1)->Arg(8);
BENCHMARK(VolPanCore)->Name("volpan/core/1");
BENCHMARK(SaturatorModule)->Name("saturator/module")->Arg(1)->Arg(8);
BENCHMARK(SaturatorCore)->Name("saturator/core/1");
BENCHMARK(DynamicsModule)->Name("dynamics/module")->Arg(1)->Arg(8);
BENCHMARK(DynamicsCore)->Name("dynamics/core/1");
BENCHMARK(Chain)->Name("chain/module")->Arg(1)->Arg(8);
