// Modulators per slice at 48 kHz, beside a plain loop of the same reads and SetNormalized
// calls: N = 1, 8 and 32 modulators (shape with four targets, random, stereo follower),
// slices of 64 and 256 samples. Names: <mode>/<N>/<slice>; "plain/<N>/<slice>" is the
// loop. The "realtime" counter is seconds of audio per second of processing.
// Then the modulated gain stages on 512 stereo samples, constant and per-sample paths,
// beside -O3 loops of their arithmetic: <stage>/stage/<path> and <stage>/loop.
#include "RealTimeCounter.h"
#include "YModulatorBench/StageLoops.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "modulation/YLFO.h"
#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "params/YMultiParameter.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;
// A multiple of both slice lengths: 64 slices of 64 samples or 16 of 256. The slice loops rely on
// this to end exactly at the end of the buffers.
constexpr int32_t BlockLength = 4096;
constexpr int32_t TargetsPerModulator = 4;

class BenchPlugin : public YAudioPlugin
{
public:
    BenchPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Modulator Bench", "FX"})
    {
        SetBusLayout(1, 1);
        SetSampleRate(Rate);
    }
};

// "P" and the number (appended: GCC's -Wrestrict misreads "P" + std::to_string(i)).
std::string ParameterName(int32_t i)
{
    std::string name = "P";
    name += std::to_string(i);
    return name;
}

// N modulators of one mode, each driving its own four parameters.
struct Rig
{
    // Parameters come first, then the modulators that refer to them by index. Modulator m drives
    // the parameters m * 4 to m * 4 + 3, so modulator 2 has P8 to P11 and no two modulators share
    // a target.
    Rig(int32_t count, int32_t mode)
    {
        for (int32_t i = 0; i < count * TargetsPerModulator; ++i)
        {
            Parameters.push_back(std::make_unique<YDoubleParameter<>>());
            SetupNumericParameter(*Parameters.back(), nullptr, YString::FromUtf8(ParameterName(i).c_str()),
                                  YString(), YString());
            Plugin.AddParameter(*Parameters.back(), YString());
        }
        // Runs once after all parameters are added, before any target is given a parameter index.
        Plugin.ReindexParameters(false);
        for (int32_t m = 0; m < count; ++m)
        {
            auto made = std::make_unique<YLFO>(&Plugin, m);
            // The reference is taken before the pointer is moved into the plugin. The object
            // itself does not move, so the raw pointers kept in Modulators stay valid while the
            // plugin holds it.
            YLFO& lfo = *made;
            Plugin.AddModulator(std::move(made));
            // The targets are made by loading a small data tree, one "Parameter" row for each,
            // rather than being added one by one.
            YDataNode rows(YString::Literal("LFO"));
            for (int32_t t = 0; t < TargetsPerModulator; ++t)
            {
                const std::string name = ParameterName(m * TargetsPerModulator + t);
                rows.AddSubItem(YString::Literal("Parameter"))
                    ->SetAttribute(YHashedString("ParameterName"), YVariant(YString::FromUtf8(name.c_str())));
            }
            YStoreContext load{0, &rows};
            lfo.StoreTargets(load);
            for (int32_t t = 0; t < lfo.GetTargetCount(); ++t)
            {
                // The index equals the number in the parameter's name because the parameters were
                // added in that order.
                lfo.GetTarget(t).SetParameterIndex(m * TargetsPerModulator + t);
                lfo.GetTarget(t).SetEnabled(true);
            }
            // Mode and enabled state are set before Setup, so that it sees the final
            // configuration.
            lfo.Mode = mode;
            lfo.SetEnabled(true);
            lfo.Setup(Rate);
            Modulators.push_back(&lfo);
        }
        for (int32_t i = 0; i < BlockLength; ++i)
        {
            // Two sines of about 237 Hz and 206 Hz at 48 kHz, so the follower has a moving signal
            // that differs between the channels.
            Left[i] = float(0.5 * std::sin(0.031 * i));
            Right[i] = float(0.4 * std::sin(0.027 * i));
        }
    }

    BenchPlugin Plugin;
    std::vector<std::unique_ptr<YDoubleParameter<>>> Parameters;
    std::vector<YLFO*> Modulators;
    float Left[BlockLength], Right[BlockLength];
};

// One pass handles the whole 4096-sample block: with 8 modulators and slices of 64 that is 64 x 8
// = 512 ProcessSlice calls. The realtime counter therefore counts a full block for each pass.
void Modulators(benchmark::State& state, int32_t mode)
{
    Rig rig(int32_t(state.range(0)), mode);
    const int32_t slice = int32_t(state.range(1));
    for (auto _ : state)
        for (int32_t offset = 0; offset < BlockLength; offset += slice)
        {
            const float* inputs[2] = {rig.Left + offset, rig.Right + offset};
            for (YLFO* m : rig.Modulators)
                m->ProcessSlice(inputs, slice, 2);
        }
    SetRealTime(state, BlockLength, Rate);
}

// The same target reads (switch, shape, range) and SetNormalized calls with a plain shape
// lookup.
void Plain(benchmark::State& state)
{
    Rig rig(int32_t(state.range(0)), YLFO::Normal);
    const int32_t slice = int32_t(state.range(1));
    // One phase serves all modulators and moves on after each of them, so successive modulators
    // read different places in their tables.
    double phase = 0;
    for (auto _ : state)
        for (int32_t offset = 0; offset < BlockLength; offset += slice)
            for (YLFO* m : rig.Modulators)
            {
                const float* table = m->Generator.GetWaveform();
                // A phase of 0.25 reads entry 2048. The mask keeps the index within the 8192
                // entries.
                const double x = table[int32_t(phase * 8192) & 8191];
                // Advances by the slice's length in seconds, 64 / 48000 or about 0.00133, and
                // subtracts the whole part so that the phase stays below 1.
                phase = phase + slice / Rate - std::floor(phase + slice / Rate);
                for (int32_t t = 0; t < m->GetTargetCount(); ++t)
                {
                    YParameterTarget& target = m->GetTarget(t);
                    if (!target.IsEnabled())
                        continue;
                    // A target that uses the first range takes mode, value, range and maximum from
                    // target 0, but keeps its own shape and inversion.
                    YParameterTarget& range = target.UsesFirstRange() && t > 0 ? m->GetTarget(0) : target;
                    // The table value is moved from -1..1 to 0..1 before shaping: -1 becomes 0 and
                    // 0 becomes 0.5.
                    const double v = YMultiParameter::MapRange(
                        target.ApplyShape(0.5 * x + 0.5), target.IsInverted(), range.GetRangeMode(),
                        range.GetValueParameter().GetValue().GetValue(),
                        range.GetRangeParameter().GetValue().GetValue(),
                        range.GetMaxValueParameter().GetValue().GetValue());
                    // Listeners are notified only if SetNormalized returns true, so the cost
                    // depends on how often it does. A target without a parameter is skipped.
                    if (YParameterBase* p = target.GetTargetParameter())
                        if (p->SetNormalized(v))
                            p->NotifyChanged(v);
                }
            }
    SetRealTime(state, BlockLength, Rate);
}

void ModulatorArgs(benchmark::internal::Benchmark* b)
{
    // Six pairs for each benchmark. The order, count then slice, is what range(0) and range(1)
    // read.
    for (int64_t n : {1, 8, 32})
        for (int64_t slice : {64, 256})
            b->Args({n, slice});
}

BENCHMARK_CAPTURE(Modulators, shape, int32_t(YLFO::Normal))->Apply(ModulatorArgs)->Name("shape");
BENCHMARK_CAPTURE(Modulators, random, int32_t(YLFO::Randomizer))->Apply(ModulatorArgs)->Name("random");
BENCHMARK_CAPTURE(Modulators, follower, int32_t(YLFO::Follower))->Apply(ModulatorArgs)->Name("follower");
BENCHMARK(Plain)->Apply(ModulatorArgs)->Name("plain");

// --- Gain stages ---

constexpr int32_t StageBlock = 512;

// A plugin set up for stereo with one block of input and room for the output. In and Out point
// into this object's own arrays, so a copy would still refer to the original's buffers.
struct StageRig
{
    StageRig()
    {
        Plugin.SetTotalChannelCount(2);
        Plugin.SetHostSampleRate(Rate);
        Plugin.RefreshSetup(); // a stereo processing layout
        for (int32_t i = 0; i < StageBlock; ++i)
        {
            Left[i] = float(0.6 * std::sin(0.031 * i));
            Right[i] = float(0.5 * std::sin(0.027 * i + 1.0));
        }
    }
    BenchPlugin Plugin;
    float Left[StageBlock], Right[StageBlock], OutLeft[StageBlock], OutRight[StageBlock];
    float* In[2] = {Left, Right};
    float* Out[2] = {OutLeft, OutRight};
    YModulationVoice Voice;
};

// A single source that always yields 0.5. It puts a parameter on the modulated path while adding
// next to no cost of its own.
struct ConstantSource : YModulationSources
{
    int32_t GetCount() const override { return 1; }
    YString GetName(int32_t) const override { return YString::Literal("Env 1"); }
    double GetValue(int32_t, YModulationVoice&) override { return 0.5; }
};

// Parameters receive its address, so it lives at namespace scope and outlasts the parameters local
// to each benchmark.
ConstantSource Source;

// Chooses the path a stage takes. Without an assignment the parameter is left alone and the
// constant path runs; otherwise source 0 is assigned to it. The source count and row count are set
// first, since the slot at 0, 0 needs both.
void Modulate(YDoubleParameter<>& p, bool perSample)
{
    if (!perSample)
        return;
    YModulatedValue& settings = p.CreateModulation(&Source);
    settings.SetCount(1);
    settings.SetRowCount(0, 1);
    settings.GetSlot(0, 0).SetSource(0);
}

// Sets a fixed value and applies it, so that the stages see it from the first timed pass.
void Hold(YDoubleParameter<>& p, double v)
{
    p.GetValue().SetValue(v);
    p.ApplyValue();
}

// Argument 0 times the constant path and 1 the per-sample path; the other stage benchmarks use the
// same switch.
void StageGain(benchmark::State& state)
{
    StageRig rig;
    // The loops it is compared with handle two channels, so any other layout would make the
    // figures incomparable.
    if (rig.Plugin.GetProcessingChannelCount() != 2)
        state.SkipWithError("not stereo");
    YDoubleParameter<> gain(0, -24, 24);
    Modulate(gain, state.range(0) != 0);
    Hold(gain, 3);
    for (auto _ : state)
    {
        // Reads In and writes Out, so each pass starts from the same input.
        rig.Plugin.ApplyModulatedGain(rig.Voice, gain, rig.In, rig.Out, StageBlock, 1.0, 2);
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

void StageWidth(benchmark::State& state)
{
    StageRig rig;
    YDoubleParameter<> width(0, -1, 1);
    Modulate(width, state.range(0) != 0);
    Hold(width, 0.5);
    for (auto _ : state)
    {
        // Works in place on the input buffers, so each pass takes the result of the one before;
        // LoopWidth does the same.
        rig.Plugin.ApplyModulatedWidth(rig.Voice, width, rig.In, StageBlock);
        benchmark::DoNotOptimize(rig.Left[0]);
    }
}

void StagePanorama(benchmark::State& state)
{
    StageRig rig;
    // Only the position is modulated. The law is held at 3 on both paths.
    YDoubleParameter<> pan(0, -1, 1), law(6, 0, 6);
    Modulate(pan, state.range(0) != 0);
    Hold(pan, 0.5);
    Hold(law, 3);
    for (auto _ : state)
    {
        rig.Plugin.ApplyModulatedPanorama(rig.Voice, pan, law, rig.In, rig.Out, StageBlock, false);
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

void StageMix(benchmark::State& state)
{
    StageRig rig;
    YDoubleParameter<> mix(1, 0, 1);
    Modulate(mix, state.range(0) != 0);
    Hold(mix, 0.3);
    for (auto _ : state)
    {
        rig.Plugin.ApplyModulatedMix(rig.Voice, mix, rig.In, rig.Out, StageBlock, false);
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

// Argument 0 applies one factor to the block, 1 reads a decibel value for each sample, matching
// the two paths of StageGain.
void LoopGain(benchmark::State& state)
{
    StageRig rig;
    float decibels[StageBlock];
    // The same 3 dB throughout, filled before timing. The constant branch uses the equivalent
    // factor, 10^(3/20), about 1.41.
    std::fill(decibels, decibels + StageBlock, 3.0f);
    for (auto _ : state)
    {
        if (state.range(0))
        {
            ReferenceGainBlock(rig.Left, rig.OutLeft, decibels, StageBlock);
            ReferenceGainBlock(rig.Right, rig.OutRight, decibels, StageBlock);
        }
        else
        {
            ReferenceGain(rig.Left, rig.OutLeft, StageBlock, 1.41f);
            ReferenceGain(rig.Right, rig.OutRight, StageBlock, 1.41f);
        }
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

// Has a single variant, which serves as the yardstick for both paths of StageWidth.
void LoopWidth(benchmark::State& state)
{
    StageRig rig;
    for (auto _ : state)
    {
        ReferenceWidth(rig.Left, rig.Right, StageBlock, 0.5f, 0.8f);
        benchmark::DoNotOptimize(rig.Left[0]);
    }
}

void LoopPanorama(benchmark::State& state)
{
    StageRig rig;
    for (auto _ : state)
    {
        // One call handles both channels, reading the inputs and writing separate outputs, as the
        // stage does.
        ReferencePan(rig.Left, rig.Right, rig.OutLeft, rig.OutRight, StageBlock, 0.5f, 0.85f);
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

void LoopMix(benchmark::State& state)
{
    StageRig rig;
    for (auto _ : state)
    {
        // The weights are 0.3, the value StageMix holds, and its complement 0.7. Each channel
        // needs its own call.
        ReferenceMix(rig.Left, rig.OutLeft, StageBlock, 0.3f, 0.7f);
        ReferenceMix(rig.Right, rig.OutRight, StageBlock, 0.3f, 0.7f);
        benchmark::DoNotOptimize(rig.OutLeft[0]);
    }
}

// The argument is appended to the name, so "gain/stage/0" is the constant path and "gain/stage/1"
// the per-sample one. Loops registered without an argument have no suffix.
BENCHMARK(StageGain)->Arg(0)->Arg(1)->Name("gain/stage");
BENCHMARK(LoopGain)->Arg(0)->Arg(1)->Name("gain/loop");
BENCHMARK(StageWidth)->Arg(0)->Arg(1)->Name("width/stage");
BENCHMARK(LoopWidth)->Name("width/loop");
BENCHMARK(StagePanorama)->Arg(0)->Arg(1)->Name("panorama/stage");
BENCHMARK(LoopPanorama)->Name("panorama/loop");
BENCHMARK(StageMix)->Arg(0)->Arg(1)->Name("mix/stage");
BENCHMARK(LoopMix)->Name("mix/loop");
}
