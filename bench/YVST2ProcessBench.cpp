// A 512-sample block through the VST 2 effect record (two note events through
// effProcessEvents, then processReplacing with the host's time information) against the
// same plug-in's ProcessAudio given the same messages directly: the difference is the
// adapter's own work per block. The argument is the number of note events (0 or 2).
// Host values are no part of it: VST 2 hosts send them with separate setParameter calls.
// The bundle's own instance (its gain plug-in) runs the same block through the loaded
// library. The floor any VST 2 adapter pays: the host asked for its process level and its
// time information (a block's offline state and transport come only from these calls), the
// host's event list read and each MIDI event handed to the plug-in's own entry for host
// MIDI, then ProcessAudio; and the same with the events carried from the host's call to the
// block in a queue that any thread may fill (hosts may call effProcessEvents off the thread
// that runs the blocks). The paired rows time these in turn on one adapter: what the table
// judges.
#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "BenchGainPlugin.h"
#include "TimedInTurn.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int32_t BlockSize = 512;

VstIntPtr QuietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The host's two answers each block needs, through its callback as an adapter reaches it
// (never inlined: a host's callback is not).
void AskHost(AEffect* effect)
{
    audioMasterCallback volatile host = QuietHost;
    benchmark::DoNotOptimize(host(effect, audioMasterGetCurrentProcessLevel, 0, 0, nullptr, 0.0f));
    benchmark::DoNotOptimize(host(effect, audioMasterGetTime, 0, 0x3EC7, nullptr, 0.0f));
}

// The host's side of a block: buffers and two note events.
struct HostBlock
{
    HostBlock() : in(2, std::vector<float>(BlockSize, 0.25f)), out(2, std::vector<float>(BlockSize))
    {
        for (int c = 0; c < 2; ++c)
        {
            inputs[c] = in[size_t(c)].data();
            outputs[c] = out[size_t(c)].data();
        }
        for (int i = 0; i < 2; ++i)
        {
            notes[i] = {};
            notes[i].type = kVstMidiType;
            notes[i].byteSize = sizeof(VstMidiEvent);
            notes[i].deltaFrames = 100 + 200 * i;
            notes[i].midiData[0] = char(i == 0 ? 0x90 : 0x80);
            notes[i].midiData[1] = 60;
            notes[i].midiData[2] = 102;
            events.events[i] = reinterpret_cast<VstEvent*>(&notes[i]);
        }
        events.numEvents = 2;
    }

    std::vector<std::vector<float>> in, out;
    float* inputs[2];
    float* outputs[2];
    VstMidiEvent notes[2];
    VstEvents events{};
};

AEffect* Prepare(AEffect* effect)
{
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, BlockSize, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    return effect;
}

// The host's block through the effect record: its events, then processReplacing.
void EffectCall(AEffect* effect, HostBlock& host)
{
    if (host.events.numEvents > 0)
        effect->dispatcher(effect, effProcessEvents, 0, 0, &host.events, 0.0f);
    effect->processReplacing(effect, host.inputs, host.outputs, BlockSize);
    benchmark::DoNotOptimize(host.out[0][BlockSize - 1]);
}

void RunEffect(benchmark::State& state, AEffect* effect)
{
    HostBlock host;
    host.events.numEvents = VstInt32(state.range(0));
    for (auto _ : state)
        EffectCall(effect, host);
    state.SetItemsProcessed(state.iterations() * BlockSize);
}

// The same plug-in given the same messages directly, then ProcessAudio.
void PlainCall(YAudioPluginVSTAdapter& adapter, HostBlock& host)
{
    static constexpr uint8_t noteOn[4] = {0x90, 60, 102, 0};
    static constexpr uint8_t noteOff[4] = {0x80, 60, 102, 0};
    if (host.events.numEvents > 0)
    {
        adapter.GetPlugin()->QueueMIDIEvent(100, noteOn);
        adapter.GetPlugin()->QueueMIDIEvent(300, noteOff);
    }
    adapter.ProcessAudio(host.inputs, host.outputs, BlockSize);
    benchmark::DoNotOptimize(host.out[0][BlockSize - 1]);
}

// The floor: the host asked, its events handed to the plug-in's entry for host MIDI.
void FloorCall(YAudioPluginVSTAdapter& adapter, HostBlock& host)
{
    AskHost(adapter.getAeffect());
    for (VstInt32 i = 0; i < host.events.numEvents; ++i)
    {
        const VstEvent* event = host.events.events[i];
        if (event->type == kVstMidiType)
            adapter.GetPlugin()->ScheduleMIDIEvent(
                event->deltaFrames,
                reinterpret_cast<const uint8_t*>(reinterpret_cast<const VstMidiEvent*>(event)->midiData));
    }
    adapter.ProcessAudio(host.inputs, host.outputs, BlockSize);
    benchmark::DoNotOptimize(host.out[0][BlockSize - 1]);
}

// The floor with the events carried to the block in a queue that any thread may fill.
void QueuedFloorCall(YAudioPluginVSTAdapter& adapter, YVST2MIDIQueue& queue, HostBlock& host)
{
    if (host.events.numEvents > 0)
        queue.AddMIDIEvents(&host.events);
    AskHost(adapter.getAeffect());
    if (queue.Take())
    {
        for (int32_t i = 0; i < queue.GetTakenCount(); ++i)
        {
            const VstMidiEvent& event = queue.GetTaken(i);
            adapter.GetPlugin()->ScheduleMIDIEvent(event.deltaFrames, reinterpret_cast<const uint8_t*>(event.midiData));
        }
        queue.ReleaseTaken();
    }
    adapter.ProcessAudio(host.inputs, host.outputs, BlockSize);
    benchmark::DoNotOptimize(host.out[0][BlockSize - 1]);
}

void VST2Process(benchmark::State& state)
{
    AEffect* effect = Prepare((new YAudioPluginVSTAdapter(QuietHost, new BenchGainPlugin, 1))->getAeffect());
    RunEffect(state, effect);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}
BENCHMARK(VST2Process)->Arg(0)->Arg(2);

// Each benchmark below runs one of the calls above on an adapter of its own.
template <typename Call>
void RunOnAdapter(benchmark::State& state, Call call)
{
    auto* adapter = new YAudioPluginVSTAdapter(QuietHost, new BenchGainPlugin, 1);
    AEffect* effect = Prepare(adapter->getAeffect());
    HostBlock host;
    host.events.numEvents = VstInt32(state.range(0));
    call(*adapter, host);
    state.SetItemsProcessed(state.iterations() * BlockSize);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

void PlainProcessAudio(benchmark::State& state)
{
    RunOnAdapter(state, [&](YAudioPluginVSTAdapter& adapter, HostBlock& host) {
        for (auto _ : state)
            PlainCall(adapter, host);
    });
}
BENCHMARK(PlainProcessAudio)->Arg(0)->Arg(2);

void HostInterfaceFloor(benchmark::State& state)
{
    RunOnAdapter(state, [&](YAudioPluginVSTAdapter& adapter, HostBlock& host) {
        for (auto _ : state)
            FloorCall(adapter, host);
    });
}
BENCHMARK(HostInterfaceFloor)->Name("VST2HostInterfaceFloor")->Arg(0)->Arg(2);

void QueuedHostInterfaceFloor(benchmark::State& state)
{
    YVST2MIDIQueue queue(YAudioPluginVSTAdapter::MIDIQueueCapacity);
    RunOnAdapter(state, [&](YAudioPluginVSTAdapter& adapter, HostBlock& host) {
        for (auto _ : state)
            QueuedFloorCall(adapter, queue, host);
    });
}
BENCHMARK(QueuedHostInterfaceFloor)->Name("VST2QueuedHostInterfaceFloor")->Arg(0)->Arg(2);

// The effect record's block, the two floors and the plain call timed in turn on one adapter
// (the same plug-in, buffers and events), each first in turn: ns per block of each (counters
// "adapter", "floor", "queued", "plain").
void PairedProcess(benchmark::State& state)
{
    YVST2MIDIQueue queue(YAudioPluginVSTAdapter::MIDIQueueCapacity);
    RunOnAdapter(state, [&](YAudioPluginVSTAdapter& adapter, HostBlock& host) {
        const auto fastest = FastestInTurn<4>(state,
                                              {[&] { EffectCall(adapter.getAeffect(), host); },
                                               [&] { FloorCall(adapter, host); },
                                               [&] { QueuedFloorCall(adapter, queue, host); },
                                               [&] { PlainCall(adapter, host); }},
                                              8);
        state.counters["adapter"] = fastest[0];
        state.counters["floor"] = fastest[1];
        state.counters["queued"] = fastest[2];
        state.counters["plain"] = fastest[3];
    });
}
BENCHMARK(PairedProcess)->Name("PairedVST2Process")->Arg(0)->Arg(2);

#ifdef YLIB_VST2_LIBRARY
void BundleProcess(benchmark::State& state)
{
    void* library = dlopen(YLIB_VST2_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    auto entry = library ? reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(library, "VSTPluginMain")) : nullptr;
    AEffect* effect = entry ? entry(QuietHost) : nullptr;
    if (!effect)
    {
        state.SkipWithError("the library did not load");
        return;
    }
    RunEffect(state, Prepare(effect));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}
BENCHMARK(BundleProcess)->Arg(0)->Arg(2);
#endif
} // namespace
