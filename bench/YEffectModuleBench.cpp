// The effect modules per stereo block of 512 samples at 48 kHz, each beside its core
// called bare: the volume and panorama module beside a plain -O3 gain-pan loop (built for
// the processor's vector width, as the module's kernels are), the saturator beside the
// waveshaper and its clip, the dynamics module beside the dynamics engine. A core first
// shows that it computes its module's output, or its benchmark stops with an error. The
// "realtime" counter is the real-time factor (seconds of audio per second of
// processing); the module benchmarks run at oversampling 1x and 8x. Names:
// <module>/<form>/<factor>, form "module" or "core"; "chain" runs the recording chain
// (volume and panorama, dynamics, saturator, volume and panorama); "chain/processing" and
// "chain/transforms" are the floor of the chain at 8x, its modules' processing at the
// processing rate and its HQ resamplers' transforms. "empty/module/1" is the block path's
// fixed work alone: a module that processes in place and whose block only declares its
// outputs limited, as the saturator and the volume/panorama module do; "empty/inputcheck/1"
// and "empty/locks/1" are the two of its steps that the behaviour needs, alone.
#include "ModuleBenchSupport.h"
#include "RealTimeCounter.h"
#include "ResamplerTransforms.h"
#include "YEffectModuleBench/GainPan.h"
#include "core/YLock.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"
#include "dsp/YTransportInfo.h"
#include "dsp/YWaveShaper.h"
#include "modules/YDynamicsModule.h"
#include "modules/YSaturatorModule.h"
#include "modules/YVolumePanoramaModule.h"
#include "platform/YFFTPlanCache.h"
#include "platform/YThreadId.h"
#include "simd/YFloatKernels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace ModuleBench;

template <class M>
std::unique_ptr<M> MakeModule(int32_t factor, double rate = Rate, int32_t block = Block)
{
    auto module = std::make_unique<M>(YPluginIdentity{});
    module->Initialize();
    module->SetHostSampleRate(rate);
    module->SetHostMaxBlockSize(block);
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
    SetRealTime(state, Block, Rate);
}

// The bare cores, each doing what its module does with the settings above.
struct VolPanCore
{
    void Run(Stereo& audio) const
    {
        GainPanLoop(audio.left, audio.right, audio.outLeft, audio.outRight, Block, settings);
    }
    GainPanSettings settings;
};

// The waveshaper through the steady block's entry the module takes, then the module's clip
// at full scale (on by default; it runs because the dry/wet is below 100%).
struct SaturatorCore
{
    SaturatorCore() { shaper.SetShape(3, 0.0893 * 0.0893, false); }
    void Run(Stereo& audio)
    {
        shaper.ProcessSteady(histories, audio.inputs, audio.outputs, Block, 2, 0.752, 0.48);
        for (float* out : audio.outputs)
            ClampSamples(out, out, Block, -1.0f, 1.0f);
    }
    YWaveShaper shaper;
    WaveshaperHistory histories[2] = {};
};

struct DynamicsCore
{
    DynamicsCore()
    {
        YDynamicsSettings settings;
        settings.SampleRate = Rate;
        settings.Attack = 0.01;
        settings.Release = 0.1;
        settings.RMSLength = 0.001;
        settings.AutoReleaseSpeed = 1.0;
        const YCurveSection section{0.29116 * 0.29116, 1.3, 0.25, 96.0, true};
        // The detector opens at the curve's first level, as the module's does.
        const double opening = YDynamicsEngine::BuildShapeTables(&section, 1, nullptr, settings.Curve1, 0.0, false);
        if (opening <= 1.0)
            settings.Threshold = opening;
        settings.SecondCurve = true;
        engine.ApplyDetectorSettings(settings);
        for (YDetectorChannel& channel : channels)
        {
            engine.ClearBuffers(channel);
            settings.ApplyToDynamics(engine, channel);
        }
    }
    void Run(Stereo& audio) { engine.Process(audio.inputs, audio.outputs, audio.inputs, Block, 2, channels, false); }
    YDynamicsEngine engine;
    YDetectorChannel channels[2];
};

// Whether the core does its module's work: fresh ones run the same blocks (the first
// one lets the module's parameters ramp into place) and agree on the last.
template <class M, class Core, class Configure>
bool SameWork(Configure configure)
{
    auto module = MakeModule<M>(1);
    configure(*module);
    Core core;
    Stereo byModule, byCore;
    const YTransportInfo transport;
    for (int32_t block = 0; block < 3; ++block)
    {
        module->ProcessBlock(byModule.inputs, byModule.outputs, Block, transport);
        core.Run(byCore);
    }
    for (int32_t i = 0; i < Block; ++i)
        if (std::fabs(byModule.outLeft[i] - byCore.outLeft[i]) > 1e-5f ||
            std::fabs(byModule.outRight[i] - byCore.outRight[i]) > 1e-5f)
            return false;
    return true;
}

template <class M, class Core, class Configure>
void CoreBlock(benchmark::State& state, Configure configure)
{
    if (!SameWork<M, Core>(configure))
    {
        state.SkipWithError("the core's output differs from the module's");
        return;
    }
    Core core;
    Stereo audio;
    for (auto _ : state)
    {
        core.Run(audio);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}

// The floor every module's block stands on.
class EmptyModule : public YEffectModule
{
public:
    explicit EmptyModule(const YPluginIdentity& request) : YEffectModule(request, "Empty", "Filter", 1, Counts{0, 0, 0})
    {
        DeclareProcessingInPlace();
    }
    void ProcessBasicPlugin(float** /*inputs*/, float** /*outputs*/, int32_t /*n*/) override
    {
        DeclareOutputsLimited(2);
    }
};

void EmptyBlock(benchmark::State& state)
{
    ModuleBlock<EmptyModule>(state, [](EmptyModule&) {});
}

// The steps of the empty block that a module's behaviour needs, alone: the input check
// (a NaN or infinite input sample enters as silence) over the block's two channels, and
// the module's two locks tried and released (a refused lock passes the block dry).
void EmptyInputCheck(benchmark::State& state)
{
    Stereo audio;
    for (auto _ : state)
    {
        bool garbage = false;
        for (int32_t c = 0; c < 2; ++c)
            garbage = AnyNotFinite(audio.inputs[c], Block) || garbage;
        benchmark::DoNotOptimize(garbage);
    }
}

void EmptyLocks(benchmark::State& state)
{
    auto module = MakeModule<EmptyModule>(1);
    for (auto _ : state)
    {
        const uint64_t self = YThreadId::GetCurrent();
        YLock* processing = module->GetProcessingLock();
        YLock* audio = module->GetAudioLock();
        const bool taken = processing->TryLockAs(self, false) && audio->TryLockAs(self, false);
        benchmark::DoNotOptimize(taken);
        audio->Unlock(false);
        processing->Unlock(false);
    }
}

void ConfigureDefaultVolPan(YVolumePanoramaModule& m)
{
    ConfigureVolPan(m, GainPanSettings());
}

void VolPanModule(benchmark::State& state)
{
    ModuleBlock<YVolumePanoramaModule>(state, ConfigureDefaultVolPan);
}

void VolPanBare(benchmark::State& state)
{
    CoreBlock<YVolumePanoramaModule, VolPanCore>(state, ConfigureDefaultVolPan);
}

void SaturatorModule(benchmark::State& state)
{
    ModuleBlock<YSaturatorModule>(state, ConfigureSaturator);
}

void SaturatorBare(benchmark::State& state)
{
    CoreBlock<YSaturatorModule, SaturatorCore>(state, ConfigureSaturator);
}

void DynamicsModule(benchmark::State& state)
{
    ModuleBlock<YDynamicsModule>(state, ConfigureDynamics);
}

void DynamicsBare(benchmark::State& state)
{
    CoreBlock<YDynamicsModule, DynamicsCore>(state, ConfigureDynamics);
}

// The chain's four modules, oversampled by factor each, run over a stereo block of n
// samples at the rate.
class ChainOfModules
{
public:
    ChainOfModules(int32_t factor, double rate, int32_t n)
        : first(MakeModule<YVolumePanoramaModule>(factor, rate, n)),
          dynamics(MakeModule<YDynamicsModule>(factor, rate, n)),
          saturator(MakeModule<YSaturatorModule>(factor, rate, n)),
          last(MakeModule<YVolumePanoramaModule>(factor, rate, n))
    {
        ConfigureVolPan(*first, GainPanSettings());
        ConfigureDynamics(*dynamics);
        ConfigureSaturator(*saturator);
    }
    // The dynamics module reads a side-chain bus after the main one: none here.
    void Run(float** inputs, float* left, float* right, int32_t n)
    {
        float* chained[4] = {left, right, nullptr, nullptr};
        first->ProcessBlock(inputs, chained, n, transport);
        dynamics->ProcessBlock(chained, chained, n, transport);
        saturator->ProcessBlock(chained, chained, n, transport);
        last->ProcessBlock(chained, chained, n, transport);
    }

private:
    std::unique_ptr<YVolumePanoramaModule> first;
    std::unique_ptr<YDynamicsModule> dynamics;
    std::unique_ptr<YSaturatorModule> saturator;
    std::unique_ptr<YVolumePanoramaModule> last;
    const YTransportInfo transport;
};

// The plans a host gets after its first session, as VARNOChain takes them: a first chain
// names the sizes, they are measured, and the chain timed takes them. The transforms'
// row measures its own too, so that either row gives the same figure alone.
void MeasurePlansOf(int32_t factor)
{
    ChainOfModules{factor, Rate, Block};
    YFFTPlanCache::Shared().MeasureQueuedNow();
}

void Chain(benchmark::State& state)
{
    MeasurePlansOf(int32_t(state.range(0)));
    ChainOfModules chain(int32_t(state.range(0)), Rate, Block);
    Stereo audio;
    for (auto _ : state)
    {
        chain.Run(audio.inputs, audio.outLeft, audio.outRight, Block);
        benchmark::DoNotOptimize(audio.outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}

// The floor of the chain at a factor, for a host block: the four modules' processing at
// the processing rate, each at 1x on factor x the samples ("processing"), and the four HQ
// resamplers' transforms, bare FFTW with the plans the oversampled modules take
// ("transforms"); "realtime" in host blocks.
void ChainProcessing(benchmark::State& state)
{
    const int32_t factor = int32_t(state.range(0)), n = Block * factor;
    ChainOfModules chain(1, Rate * factor, n);
    std::vector<float> samples(4 * size_t(n));
    for (int32_t i = 0; i < n; ++i)
    {
        samples[size_t(i)] = float(0.6 * std::sin(0.031 * i / factor) + 0.1 * std::sin(0.31 * i / factor));
        samples[size_t(n + i)] = float(0.5 * std::sin(0.027 * i / factor + 1.0));
    }
    float* inputs[4] = {samples.data(), samples.data() + n, nullptr, nullptr};
    for (auto _ : state)
    {
        chain.Run(inputs, samples.data() + 2 * n, samples.data() + 3 * n, n);
        benchmark::DoNotOptimize(samples[size_t(2 * n)]);
    }
    SetRealTime(state, Block, Rate);
}

void ChainTransforms(benchmark::State& state)
{
    const int32_t factor = int32_t(state.range(0));
    MeasurePlansOf(factor);
    ResamplerTransforms transforms(Rate, factor);
    if (!transforms.IsReady())
    {
        state.SkipWithError("no plans");
        return;
    }
    for (auto _ : state)
    {
        for (int32_t module = 0; module < 4; ++module)
            transforms.Run(Block, 2);
        benchmark::ClobberMemory();
    }
    state.counters["measured"] = double(transforms.HasMeasuredPlans());
    SetRealTime(state, Block, Rate);
}
}

BENCHMARK(VolPanModule)->Name("volpan/module")->Arg(1)->Arg(8);
BENCHMARK(VolPanBare)->Name("volpan/core/1");
BENCHMARK(SaturatorModule)->Name("saturator/module")->Arg(1)->Arg(8);
BENCHMARK(SaturatorBare)->Name("saturator/core/1");
BENCHMARK(EmptyBlock)->Name("empty/module")->Arg(1);
BENCHMARK(EmptyInputCheck)->Name("empty/inputcheck/1");
BENCHMARK(EmptyLocks)->Name("empty/locks/1");
BENCHMARK(DynamicsModule)->Name("dynamics/module")->Arg(1)->Arg(8);
BENCHMARK(DynamicsBare)->Name("dynamics/core/1");
BENCHMARK(Chain)->Name("chain/module")->Arg(1)->Arg(8);
BENCHMARK(ChainProcessing)->Name("chain/processing")->Arg(8);
BENCHMARK(ChainTransforms)->Name("chain/transforms")->Arg(8);
