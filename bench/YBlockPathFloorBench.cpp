// The least the block path's required steps can cost: a steady, plain, awake, unbypassed
// stereo "Recording mode" block of VARNO's five plug-in objects (the product and the
// modules its recording chain runs), each step written out bare on plain records of the
// objects' own shapes (buses, channels, stride, which of them runs the sleep check), with
// none of the modules' processing and none of the locks (VARNOBlockLocks of
// YVARNOChainBench counts those). Beside the modules alone and the locks, "ns/block" of the
// whole list is what the small-block rows' floor adds a block.
// Arguments: the step group (0 every step; 1 to 6 one group alone, named in StepGroup; 7
// none, the walk over the objects alone),
// the objects (0 all five, 1 the product alone, 2 the modules alone) and the block size.
// The steps, in a block's order:
//  entry      the host interface's block entry: denormals flushed, the host's channels
//             mapped, each input's first sample tested against the input limit, the
//             latency's song-position shift tested; then, in every object, the sleep
//             settings (process-wide, the object's own and its sleep-allowed flag, a
//             sub-plug-in's option), the outputs-muted flag and the asleep state read
//  transport  the caller's transport record into the object (tempo, positions, time
//             signature, bar start, cycle, flags) and the block length stored
//  prepare    the bypass value against the stored state and "SmartBypass", the extra
//             channels, the plain bypass, PrepareBlock (fine steps, the multiparameters'
//             flags, the LFO block of the shared state, slice limit and modulation
//             step), the AGC and dry-copy tests, the oversampling factor
//  slices     the process-wide tempo and the time of the last processing recorded (one
//             clock read a block: the modules take their root's), the block flags, the
//             stereo mode, the interpolation's prepare, process and finish on an empty
//             schedule, MIDI input, the slice offset, the slice's own prepare (the four
//             sync slots of an object with its own shared state, modulators reading
//             audio, multiparameter steps, arpeggiator), the set-up-again flag, the
//             slice's finish (capability 0x40, the analyser feed), the channel-mode
//             output and "AuditionDifference", AGC, "Limiter" and dry-signal tests after
//  output     the output clamp to +-100000 of every processed channel of an object
//             whose processing does not fold it into its last pass (the saturator and
//             volume-panorama modules do, inside their own processing; a product whose
//             last module does needs none either), the silence check of an object that
//             runs it, the latency re-check countdown
//  processor  the product's per-module steps: bypass value and skip flag, the output
//             routes' first-writer flags of the feedback channels, meters, mute,
//             feedback and dry-delay tests
#include "CustomPlugin.h"
#include "VARNOHostedInstance.h"
#include "YStereoToneBlock.h"

#include "modules/YSaturatorModule.h"
#include "modules/YVolumePanoramaModule.h"

#include "dsp/YTransportInfo.h"
#include "platform/YClock.h"
#include "simd/YFloatKernels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include <xmmintrin.h>

namespace
{
constexpr int32_t LargestBlock = 4096;
constexpr float OutputClamp = 100000.0f;
constexpr float SilenceThreshold = 1e-8f;
constexpr int32_t FeedbackChannels = 16;
constexpr int32_t MaxPointers = 32;

enum StepGroup : int32_t
{
    All,
    Entry,
    Transport,
    Prepare,
    Slices,
    Output,
    Processor,
    None // the walk over the objects alone, no step
};

// The process-wide values a block reads or writes.
std::atomic<bool> pluginSleepOnSilence{true};
std::atomic<double> currentTempo{120.0};

struct SyncSlot
{
    bool Claimed = false;
    int32_t UseCount = 0;
    int32_t CycleMark = 0;
    double Phase = 0, Fraction = 0, Rate = 0;
};

// One object's fields the steps read and write, as plain members.
struct BareObject
{
    // Shape, from the object VARNO runs.
    int32_t InBuses = 1, OutBuses = 1, PerBus = 2, Stride = 2, Total = 2;
    bool FoldsLimit = false, HasParent = false, SubPluginSleeps = false, RunsSleepInEffect = true, OwnSharedState = true;
    // Settings and state.
    bool SleepOnSilence = true, SleepAllowed = true, OutputsMuted = false, Asleep = false;
    bool MIDIInput = false, Offline = false, ModulatorsEnabled = false, MultiParametersActive = false;
    bool MultiParametersPending = false, MeterMultiParameter = false, BlockWork = false;
    bool BypassValue = false, BypassState = false, SmartBypass = true, AGC = false, Limiter = false;
    bool AuditionDifference = false, FlushRequest = false, Capability40 = false;
    bool HasArpeggiator = false, HasAnalyserFeed = false, HasDryLines = false, AudioModulators = false;
    std::atomic<bool> SetupAgain{false};
    double BypassPosition = 1.0, HostRate = 48000.0, PreviousSongPosition = 0;
    int32_t ChannelMode = 0, OversamplingFactor = 1, InternalMaxBlock = LargestBlock, MaxLFOBlock = 256;
    int32_t MaxLFOBlockOffline = 2048, SliceLimit = LargestBlock, ModulationStep = 256, BlockLength = 0;
    int32_t SliceOffset = 0, ActiveRecords = 0, WakeCountdown = 96000, LatencyRecheck = -1;
    uint8_t BlockFlags = 0, SleepFlags = 0;
    uint32_t LastProcessingTime = 0;
    YTransportInfo Transport;
    SyncSlot Slots[4];
};

// The product's per-module fields of its processor list and slots.
struct BareProcessor
{
    BareObject* Module = nullptr;
    bool SkipWhenBypassed = true, Metered = false, Mute = false;
    int32_t FeedbackChannel = -1;
    void* DryDelay = nullptr;
};

struct BareHost
{
    uint32_t Mxcsr = 0;
    int32_t ReportedLatency = 0;
    YTransportInfo Transport;
    float* In[MaxPointers] = {};
    float* Out[MaxPointers] = {};
    bool FeedbackWritten[FeedbackChannels] = {};
};

void EntrySteps(BareHost& host, float** inputs, float** outputs, const BareObject& root)
{
    host.Mxcsr = _mm_getcsr();
    _mm_setcsr(host.Mxcsr | 0x8040);
    for (int32_t c = 0; c < root.InBuses * root.Stride; ++c)
        host.In[c] = std::fabs(inputs[c % 2][0]) > 100000.0f ? nullptr : inputs[c % 2];
    for (int32_t c = 0; c < root.OutBuses * root.Stride; ++c)
        host.Out[c] = outputs[c % 2];
    if (host.ReportedLatency >= 1 && host.Transport.SongPosition >= 0 && host.Transport.Tempo > 0)
        host.Transport.SongPosition -= host.ReportedLatency * host.Transport.Tempo / (48000.0 * 60.0);
}

bool ObjectEntry(const BareObject& p)
{
    const bool allowed = pluginSleepOnSilence.load(std::memory_order_relaxed) && p.SleepOnSilence && p.SleepAllowed &&
                         p.RunsSleepInEffect;
    const bool sleepCheck = allowed && (!p.HasParent || p.SubPluginSleeps);
    benchmark::DoNotOptimize(p.OutputsMuted || (sleepCheck && p.Asleep));
    return sleepCheck;
}

void TransportStep(BareObject& p, const YTransportInfo& r, int32_t n)
{
    YTransportInfo& t = p.Transport;
    t.Tempo = r.Tempo >= 0 ? r.Tempo : (t.Tempo < 0 ? 120.0 : t.Tempo);
    t.SamplePosition = r.SamplePosition >= 0 ? r.SamplePosition : (t.SamplePosition < 1 ? 0 : t.SamplePosition) + n;
    t.SongPosition = r.SongPosition >= 0 ? r.SongPosition
                                         : t.Tempo * n / (p.HostRate * 60.0) + (t.SongPosition < 0 ? 0 : t.SongPosition);
    if (r.Numerator > 0)
        t.Numerator = r.Numerator;
    if (r.Denominator > 0)
        t.Denominator = r.Denominator;
    if (r.BarStart >= 0)
        t.BarStart = r.BarStart;
    else
    {
        const int32_t numerator = t.Numerator < 1 ? 4 : t.Numerator;
        const int64_t q = int64_t(t.SongPosition);
        t.BarStart = double(q - q % numerator);
    }
    t.CycleStart = r.CycleStart;
    t.CycleEnd = r.CycleEnd;
    const uint8_t playing = r.Flags & YTransportInfo::Playing;
    uint8_t flags = playing;
    if ((r.Flags & YTransportInfo::PlayStateChanged) || playing != (t.Flags & YTransportInfo::Playing))
        flags |= YTransportInfo::PlayStateChanged;
    if ((r.Flags & YTransportInfo::PositionJumped) || std::fabs(t.SongPosition - p.PreviousSongPosition) > 2.0)
        flags |= YTransportInfo::PositionJumped;
    t.Flags = flags;
    p.PreviousSongPosition = t.SongPosition;
    p.BlockLength = n;
}

// True when the block goes on to the slices.
bool PrepareSteps(BareObject& p, float** inputs, float** outputs, int32_t n)
{
    if (p.BypassValue != p.BypassState)
    {
        p.BypassState = p.BypassValue;
        p.BypassPosition = 0;
    }
    if (!p.SmartBypass)
        p.BypassPosition = 1;
    if (p.Total > p.PerBus || (p.BypassState && (!p.SmartBypass || (!p.HasDryLines && p.BypassPosition >= 0.9999999999))))
        return false;
    // PrepareBlock.
    const bool fine = p.ModulatorsEnabled;
    p.MultiParametersPending = p.MeterMultiParameter = false;
    if (p.MultiParametersActive)
        p.MultiParametersPending = true;
    int32_t lfo = p.MaxLFOBlock;
    if (p.Offline)
        lfo = std::min(lfo, p.MaxLFOBlockOffline);
    p.ModulationStep = std::max(std::min(lfo, p.InternalMaxBlock), 1);
    p.SliceLimit = fine || p.MultiParametersPending ? p.ModulationStep : p.InternalMaxBlock;
    const bool dryCopy = inputs && p.InBuses > 0 && outputs && p.ChannelMode != 0;
    benchmark::DoNotOptimize(p.AGC || dryCopy);
    return p.OversamplingFactor < 2 && n > 0;
}

void ResetSlots(BareObject& p)
{
    for (SyncSlot& slot : p.Slots)
    {
        if (slot.UseCount < slot.CycleMark)
            slot.Claimed = false;
        slot.Phase = slot.Fraction;
        slot.Rate = 0;
        slot.UseCount = 0;
    }
}

void SliceSteps(BareObject& p, uint32_t now, int32_t n)
{
    currentTempo.store(p.Transport.Tempo, std::memory_order_relaxed);
    p.LastProcessingTime = now;
    p.BlockFlags &= uint8_t(~2);
    benchmark::DoNotOptimize(p.ChannelMode != 0);
    // InterpolationPrepare on an empty schedule: the flush request cleared.
    int32_t step = std::min(n, p.SliceLimit);
    if (p.FlushRequest || p.ActiveRecords == 0)
        p.FlushRequest = false;
    step = std::max(step, 1);
    const int32_t boundary = p.MIDIInput ? 1 : INT32_MAX;
    p.SliceOffset = 0;
    benchmark::DoNotOptimize(std::min(step, boundary) < n);
    // InterpolationProcess (n, n) walks no record; then the one slice.
    if (p.OwnSharedState)
        ResetSlots(p);
    if (p.AudioModulators || p.BlockWork || p.HasArpeggiator)
        benchmark::DoNotOptimize(p);
    if (p.SetupAgain.load(std::memory_order_relaxed))
        p.SetupAgain.store(false, std::memory_order_relaxed);
    // Processing here; then the slice's finish.
    if (p.Capability40)
        ResetSlots(p);
    benchmark::DoNotOptimize(p.HasAnalyserFeed);
    // InterpolationFinish walks no record; the tests after the slices.
    const bool dry = p.BypassState || p.BypassPosition < 0.9999999999;
    benchmark::DoNotOptimize(p.ChannelMode != 0 || p.AuditionDifference || p.AGC || p.Limiter || dry || p.HasDryLines);
}

void OutputSteps(BareObject& p, float** inputs, float** outputs, int32_t n, bool sleepCheck)
{
    for (int32_t b = 0; b < p.OutBuses && !p.FoldsLimit; ++b)
        for (int32_t c = 0; c < p.PerBus; ++c)
            if (float* out = outputs[b * p.Stride + c])
                ClampSamples(out, out, n, -OutputClamp, OutputClamp);
    if (sleepCheck)
    {
        bool loud = false;
        for (int32_t c = 0; c < p.PerBus && !loud; ++c)
            loud = AnyAbsAtLeast(outputs[c], n, SilenceThreshold) || AnyAbsAtLeast(inputs[c], n, SilenceThreshold);
        if (loud)
        {
            p.Asleep = false;
            p.WakeCountdown = int32_t(2 * p.HostRate + 0.5);
            p.SleepFlags &= uint8_t(~1);
        }
    }
    if (p.LatencyRecheck >= 0)
        p.LatencyRecheck -= n;
}

bool ProcessorSteps(BareProcessor& processor)
{
    if (processor.Module->BypassValue && processor.SkipWhenBypassed)
        return false;
    benchmark::DoNotOptimize(processor.Metered);
    return true;
}

void ProcessorAfterSteps(const BareProcessor& processor)
{
    benchmark::DoNotOptimize(processor.Mute || processor.Metered || processor.FeedbackChannel >= 0 ||
                             processor.DryDelay);
}

struct Floor
{
    BareHost Host;
    BareObject Root;
    std::vector<std::unique_ptr<BareObject>> Modules;
    std::vector<BareProcessor> Processors;
};

void ShapeFrom(BareObject& bare, const YAudioPlugin& object)
{
    bare.InBuses = object.GetInputBusCount();
    bare.OutBuses = object.GetOutputBusCount();
    bare.PerBus = object.GetProcessingChannelCount();
    bare.Stride = object.GetChannelStride();
    bare.Total = object.GetTotalChannelCount();
    bare.HasParent = object.GetParent() != nullptr;
    bare.SubPluginSleeps = (object.GetRunOptions() & YAudioPluginBase::RunSubPluginUpdatesSleep) != 0;
    bare.RunsSleepInEffect = (object.GetRunOptions() & YAudioPluginBase::RunSleepInEffect) != 0;
    bare.OwnSharedState = object.UsesOwnSharedState();
    bare.HostRate = object.GetHostSampleRate();
}

// One block of the objects asked for (1: the product, 2: its modules, 0: both) and the
// step groups asked for (0: all). Out of line: instruction counts toggle on it.
[[gnu::noinline]] void RunBlock(Floor& floor, int32_t group, int32_t objects, float** in, float** out, int32_t n)
{
    const auto runs = [group](StepGroup g) { return group == All || group == g; };
    // None runs no group: what is left is the walk over the objects and the barrier.
    const auto objectSteps = [&](BareObject& p, const YTransportInfo& record, float** inputs, float** outputs,
                                 uint32_t now) {
        const bool sleepCheck = runs(Entry) || runs(Output) ? ObjectEntry(p) : false;
        if (runs(Transport))
            TransportStep(p, record, n);
        if (runs(Prepare))
            benchmark::DoNotOptimize(PrepareSteps(p, inputs, outputs, n));
        if (runs(Slices))
            SliceSteps(p, now, n);
        return sleepCheck;
    };
    uint32_t now = 0;
    bool rootSleeps = false;
    if (objects != 2)
    {
        if (runs(Entry))
            EntrySteps(floor.Host, in, out, floor.Root);
        now = runs(Slices) ? YClock::Milliseconds() : 0;
        rootSleeps = objectSteps(floor.Root, floor.Host.Transport, in, out, now);
        if (runs(Processor))
            std::fill(std::begin(floor.Host.FeedbackWritten), std::end(floor.Host.FeedbackWritten), false);
    }
    else
        now = floor.Root.LastProcessingTime;
    if (objects != 1)
        for (size_t i = 0; i < floor.Processors.size(); ++i)
        {
            BareProcessor& processor = floor.Processors[i];
            if (runs(Processor) && !ProcessorSteps(processor))
                continue;
            float** inputs = i % 2 == 0 ? in : out;
            float** outputs = i % 2 == 0 ? out : in;
            BareObject& module = *processor.Module;
            const bool sleeps = objectSteps(module, floor.Root.Transport, inputs, outputs, now);
            if (runs(Output))
                OutputSteps(module, inputs, outputs, n, sleeps);
            if (runs(Processor))
                ProcessorAfterSteps(processor);
        }
    if (objects != 2 && runs(Output))
        OutputSteps(floor.Root, in, out, n, rootSleeps);
    if (objects != 2 && runs(Entry))
        _mm_setcsr(floor.Host.Mxcsr);
}

void BlockPathFloor(benchmark::State& state)
{
    const int32_t group = int32_t(state.range(0)), objects = int32_t(state.range(1)), n = int32_t(state.range(2));
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(48000.0, 0, false, LargestBlock);
    CustomPlugin& plugin = VARNOOf(*host);
    Floor floor;
    ShapeFrom(floor.Root, plugin);
    for (int32_t i = 0; i < plugin.GetProcessorCount(); ++i)
        if (YAudioPlugin* module = plugin.GetProcessorSlot(i)->GetModule();
            module && !(module->GetBypass().IsOn() && plugin.GetProcessorSlot(i)->SkipWhenBypassed))
        {
            floor.Modules.push_back(std::make_unique<BareObject>());
            ShapeFrom(*floor.Modules.back(), *module);
            floor.Modules.back()->FoldsLimit =
                dynamic_cast<YSaturatorModule*>(module) || dynamic_cast<YVolumePanoramaModule*>(module);
            floor.Processors.push_back({floor.Modules.back().get()});
        }
    if (floor.Processors.empty())
    {
        state.SkipWithError("the recording chain runs no module");
        return;
    }
    floor.Root.FoldsLimit = floor.Modules.back()->FoldsLimit;
    YStereoToneBlock block(48000.0, n);
    for (auto _ : state)
    {
        RunBlock(floor, group, objects, block.in, block.out, n);
        benchmark::ClobberMemory();
    }
    state.counters["folded"] = double(floor.Root.FoldsLimit) +
                               double(std::count_if(floor.Modules.begin(), floor.Modules.end(),
                                                    [](const auto& m) { return m->FoldsLimit; }));
    state.counters["objects"] = double(objects == 0 ? floor.Processors.size() + 1 : objects == 1 ? 1 : floor.Processors.size());
    state.counters["ns/block"] = benchmark::Counter(1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BlockPathFloor)
    ->ArgsProduct({{All, Entry, Transport, Prepare, Slices, Output, Processor, None}, {0, 1, 2}, {32, 64, 4096}})
    ->ArgNames({"steps", "objects", "block"});
