// A 512-sample block through the VST 3 process call (four parameter points, two note
// events) against the same plug-in's ProcessAudio given the same values and messages
// directly (all at once, or scheduled at the points' offsets): the difference is the
// adapter's own work. The host's points sit at the offsets the plain call schedules, or
// all at sample 0 for the values set before the block. The floor reads the same host lists
// through their interfaces and hands them to the plug-in's own entries, with none of the
// adapter's checks and bookkeeping: what no adapter can save; the required steps add the
// checks and steps every safe adapter takes. The bundle's own instance (its gain plug-in)
// runs the same block through the loaded library. The paired rows time the adapter, the
// required steps, the floor and the plain call in turn on one plug-in: what the table
// judges.
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "BenchGainPlugin.h"
#include "TimedInTurn.h"
#include "core/YEntryGuard.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 BlockSize = 512;

// The host side of one block: one queue with four points and a list with two events.
// The points sit 128 samples apart, or all at the block's first sample (spacing 0: the
// values the host set before the block). Their reads are never inlined, as a host's are
// not: a compiler that sees these classes would otherwise take the floor's calls apart.
class Queue : public IParamValueQueue
{
public:
    tresult queryInterface(const TUID, void**) override { return kNoInterface; }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    [[gnu::noinline]] ParamID getParameterId() override { return 0; }
    [[gnu::noinline]] int32 getPointCount() override { return 4; }
    [[gnu::noinline]] tresult getPoint(int32 index, int32& offset, ParamValue& value) override
    {
        offset = index * spacing;
        value = 0.4 + 0.05 * index;
        return kResultOk;
    }
    tresult addPoint(int32, ParamValue, int32&) override { return kResultFalse; }
    int32 spacing = 128;
};

class Changes : public IParameterChanges
{
public:
    tresult queryInterface(const TUID, void**) override { return kNoInterface; }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    [[gnu::noinline]] int32 getParameterCount() override { return 1; }
    [[gnu::noinline]] IParamValueQueue* getParameterData(int32) override { return &queue; }
    IParamValueQueue* addParameterData(const ParamID&, int32&) override { return nullptr; }
    Queue queue;
};

class Events : public IEventList
{
public:
    tresult queryInterface(const TUID, void**) override { return kNoInterface; }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    [[gnu::noinline]] int32 getEventCount() override { return 2; }
    [[gnu::noinline]] tresult getEvent(int32 index, Event& e) override
    {
        e = {};
        e.type = index == 0 ? Event::kNoteOnEvent : Event::kNoteOffEvent;
        e.sampleOffset = 100 + 200 * index;
        e.noteOn.channel = 0;
        e.noteOn.pitch = 60;
        e.noteOn.velocity = 0.8f;
        return kResultOk;
    }
    tresult addEvent(Event&) override { return kResultOk; }
};

struct Rig
{
    Rig() : in(2, std::vector<float>(BlockSize, 0.25f)), out(2, std::vector<float>(BlockSize))
    {
        adapter = new YAudioPluginVST3Adapter(new BenchGainPlugin);
        adapter->initialize(nullptr);
        ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
        adapter->setupProcessing(setup);
        adapter->setActive(1);
        adapter->setProcessing(1);
        gain = adapter->GetPlugin()->GetHostRow(0)->GetParameter();
        for (int c = 0; c < 2; ++c)
        {
            inputs[c] = in[size_t(c)].data();
            outputs[c] = out[size_t(c)].data();
        }
        inBus.numChannels = outBus.numChannels = 2;
        inBus.channelBuffers32 = inputs;
        outBus.channelBuffers32 = outputs;
        data.symbolicSampleSize = kSample32;
        data.numSamples = BlockSize;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = &changes;
        data.inputEvents = &events;
        data.outputEvents = &events;
    }
    ~Rig()
    {
        adapter->terminate();
        static_cast<IComponent*>(adapter)->release();
    }

    std::vector<std::vector<float>> in, out;
    float* inputs[2];
    float* outputs[2];
    AudioBusBuffers inBus{}, outBus{};
    Changes changes;
    Events events;
    ProcessData data{};
    YAudioPluginVST3Adapter* adapter;
    // The row the host's points set, for the plain call.
    YParameterBase* gain;
    // What the required steps look at in the adapter's place: values a host set between
    // blocks, values the plug-in's busy locks refused, and MIDI output queued in the block
    // (none comes in this benchmark).
    std::atomic<bool> valuesPending{false};
    std::atomic<bool> valuesWaiting{false};
    int32 midiQueued = 0;
};

// The adapter's block: the host's lists and buses through process.
void AdapterCall(Rig& rig)
{
    rig.adapter->process(rig.data);
    benchmark::DoNotOptimize(rig.out[0][BlockSize - 1]);
}

// The same block through ProcessAudio, the values set before it; scheduled: also at
// the points' offsets as the adapter schedules them, so the plug-in runs the same
// sample-accurate slices and the difference to the adapter's block is only its own work.
void PlainCall(Rig& rig, bool scheduled)
{
    YAudioPlugin* plugin = rig.adapter->GetPlugin();
    static constexpr uint8_t noteOn[4] = {0x90, 60, 102, 1};
    static constexpr uint8_t noteOff[4] = {0x80, 60, 102, 1};
    for (int32 i = 0; i < 4; ++i)
    {
        rig.gain->SetNormalized(0.4 + 0.05 * i);
        if (scheduled)
            plugin->SetParameterEdited(i * 128, 0, 0.4 + 0.05 * i);
    }
    plugin->QueueMIDIEvent(100, noteOn);
    plugin->QueueMIDIEvent(300, noteOff);
    rig.adapter->ProcessAudio(rig.inputs, rig.outputs, BlockSize);
    benchmark::DoNotOptimize(rig.out[0][BlockSize - 1]);
}

// A message's bytes as one store: the plug-in's queue reads them as one word, and a load
// over several byte stores still in flight waits for them to reach the cache, which an
// adapter need not pay (the VST 3 adapter stores its messages so too).
std::array<uint8_t, 4> OneStore(const uint8_t (&message)[4])
{
    std::array<uint8_t, 4> bytes;
    std::memcpy(bytes.data(), message, sizeof(message));
    return bytes;
}

// The work any VST 3 adapter does for the block: the host's points read through its queue
// and handed to the plug-in under its host-value locks (of points at one offset the last),
// the events read through the list and scheduled as messages, then ProcessAudio.
void FloorCall(Rig& rig)
{
    YAudioPlugin* plugin = rig.adapter->GetPlugin();
    {
        YAudioPlugin::HostValueLocks locks(*plugin);
        IParameterChanges& changes = *rig.data.inputParameterChanges;
        for (int32 q = 0, queues = changes.getParameterCount(); q < queues; ++q)
        {
            IParamValueQueue* queue = changes.getParameterData(q);
            const int32 row = int32(queue->getParameterId());
            int32 held = -1;
            ParamValue heldValue = 0;
            for (int32 p = 0, points = queue->getPointCount(); p < points; ++p)
            {
                int32 offset = 0;
                ParamValue value = 0;
                queue->getPoint(p, offset, value);
                if (held >= 0 && offset != held)
                    plugin->SetHostParameter(locks, held, row, heldValue);
                held = offset;
                heldValue = value;
            }
            if (held >= 0)
                plugin->SetHostParameter(locks, held, row, heldValue);
        }
    }
    for (int32 i = 0, count = rig.data.inputEvents->getEventCount(); i < count; ++i)
    {
        Event event;
        rig.data.inputEvents->getEvent(i, event);
        const uint8_t message[4] = {uint8_t(event.type == Event::kNoteOnEvent ? 0x90 : 0x80),
                                    uint8_t(event.noteOn.pitch), 102, 1};
        plugin->ScheduleMIDIEvent(event.sampleOffset, OneStore(message).data());
    }
    rig.adapter->ProcessAudio(rig.inputs, rig.outputs, BlockSize);
    benchmark::DoNotOptimize(rig.out[0][BlockSize - 1]);
}

// The floor with the steps a VST 3 process call must take for a block, written out plainly
// as one function: the sample count checked; a row's points dropped while the plug-in
// sends automation of its own; each point's offset bounded (the block's last sample counts
// as its end) and its value held to 0..1; the values a host set between blocks and those
// the plug-in's busy locks refused looked at; the transport reset; each note's channel and
// pitch checked and its velocity rounded; the host's buses checked to carry the plug-in's
// channels; the MIDI output looked at; all in an exception guard. What a safe adapter
// cannot skip; the adapter's own work beyond it is its structure and bookkeeping.
void RequiredCall(Rig& rig)
{
    ProcessData& data = rig.data;
    const int32 n = data.numSamples;
    if (n < 1)
        return;
    YAudioPluginVST3Adapter& adapter = *rig.adapter;
    YAudioPlugin* plugin = adapter.GetPlugin();
    RunGuarded("RequiredCall", [&] {
        if (rig.valuesWaiting.load(std::memory_order_acquire))
            rig.valuesWaiting.store(false, std::memory_order_relaxed);
        if (IParameterChanges* changes = data.inputParameterChanges)
        {
            YAudioPlugin::HostValueLocks locks(*plugin);
            const bool suspended = plugin->GetAutomationSuspend().load() >= 1;
            for (int32 q = 0, queues = changes->getParameterCount(); q < queues; ++q)
            {
                IParamValueQueue* queue = changes->getParameterData(q);
                if (!queue)
                    continue;
                const ParamID id = queue->getParameterId();
                const bool row = id < YAudioPluginVST3Adapter::ControllerIdBase && !suspended;
                int32 held = -1;
                ParamValue heldValue = 0;
                for (int32 p = 0, points = queue->getPointCount(); p < points; ++p)
                {
                    int32 offset = 0;
                    ParamValue value = 0;
                    if (queue->getPoint(p, offset, value) != kResultOk || !row)
                        continue;
                    // While a value refused by a busy lock waits, the adapter keeps newer ones
                    // behind it (none waits here: the look is what the block pays).
                    if (rig.valuesWaiting.load(std::memory_order_acquire))
                        continue;
                    offset = offset >= n - 1 ? n : std::max(offset, 0);
                    if (held >= 0 && offset != held)
                        plugin->SetHostParameter(locks, held, int32_t(id), heldValue);
                    held = offset;
                    heldValue = std::clamp(value, 0.0, 1.0);
                }
                if (held >= 0)
                    plugin->SetHostParameter(locks, held, int32_t(id), heldValue);
            }
        }
        if (rig.valuesPending.load(std::memory_order_acquire))
            rig.valuesPending.store(false, std::memory_order_relaxed);
        adapter.GetTransport().Reset();
        if (IEventList* events = data.inputEvents)
            for (int32 i = 0, count = events->getEventCount(); i < count; ++i)
            {
                Event event{};
                if (events->getEvent(i, event) != kResultOk ||
                    (event.type != Event::kNoteOnEvent && event.type != Event::kNoteOffEvent))
                    continue;
                const NoteOnEvent& note = event.noteOn; // a note-off's fields lie alike
                if (note.channel < 0 || note.channel > 15 || note.pitch < 0 || note.pitch > 127)
                    continue;
                const bool on = event.type == Event::kNoteOnEvent && note.velocity != 0.0f;
                const float velocity = event.type == Event::kNoteOnEvent ? note.velocity : event.noteOff.velocity;
                const uint8_t message[4] = {uint8_t((on ? 0x90 : 0x80) + note.channel), uint8_t(note.pitch),
                                            uint8_t(std::clamp<long>(std::lrint(velocity * 127.0), 0, 127)), 1};
                plugin->ScheduleMIDIEvent(event.sampleOffset, OneStore(message).data());
            }
        if (data.numInputs < 1 || data.numOutputs < 1 || data.inputs[0].numChannels < adapter.GetInputChannelCount() ||
            data.outputs[0].numChannels < adapter.GetOutputChannelCount())
            return;
        adapter.ProcessAudio(data.inputs[0].channelBuffers32, data.outputs[0].channelBuffers32, n);
        if (data.outputEvents && rig.midiQueued != 0)
            rig.midiQueued = 0;
    });
    benchmark::DoNotOptimize(rig.out[0][BlockSize - 1]);
}

// spacing: the samples between the host's points (0: all at the block's start).
void VST3Block(benchmark::State& state, int32 spacing)
{
    Rig rig;
    rig.changes.queue.spacing = spacing;
    for (auto _ : state)
        AdapterCall(rig);
    state.SetItemsProcessed(state.iterations() * BlockSize);
}
BENCHMARK_CAPTURE(VST3Block, scheduled, 128)->Name("VST3Process");
// The same values set before the block, as a host sends them: every point at sample 0.
BENCHMARK_CAPTURE(VST3Block, before, 0)->Name("VST3ProcessValuesAtStart");

void PlainBlock(benchmark::State& state, bool scheduled)
{
    Rig rig;
    for (auto _ : state)
        PlainCall(rig, scheduled);
    state.SetItemsProcessed(state.iterations() * BlockSize);
}
BENCHMARK_CAPTURE(PlainBlock, plain, false)->Name("PlainProcessAudio");
BENCHMARK_CAPTURE(PlainBlock, scheduled, true)->Name("PlainProcessAudioScheduled");

void HostInterfaceFloor(benchmark::State& state, int32 spacing)
{
    Rig rig;
    rig.changes.queue.spacing = spacing;
    for (auto _ : state)
        FloorCall(rig);
    state.SetItemsProcessed(state.iterations() * BlockSize);
}
BENCHMARK_CAPTURE(HostInterfaceFloor, scheduled, 128)->Name("VST3HostInterfaceFloor");
BENCHMARK_CAPTURE(HostInterfaceFloor, before, 0)->Name("VST3HostInterfaceFloorValuesAtStart");

// The adapter's block, the required steps, the floor and the plain call timed in turn on
// one rig (one plug-in, the same buffers, lists and values), each first in turn: ns per
// block of each (counters "adapter", "required", "floor", "plain"), the plain call
// scheduled alike where the points are spread.
void PairedBlock(benchmark::State& state, int32 spacing)
{
    Rig rig;
    rig.changes.queue.spacing = spacing;
    const auto fastest = FastestInTurn<4>(state,
                                          {[&] { AdapterCall(rig); }, [&] { RequiredCall(rig); },
                                           [&] { FloorCall(rig); }, [&] { PlainCall(rig, spacing != 0); }},
                                          8);
    state.counters["adapter"] = fastest[0];
    state.counters["required"] = fastest[1];
    state.counters["floor"] = fastest[2];
    state.counters["plain"] = fastest[3];
}
BENCHMARK_CAPTURE(PairedBlock, scheduled, 128)->Name("PairedVST3Process");
BENCHMARK_CAPTURE(PairedBlock, before, 0)->Name("PairedVST3ProcessValuesAtStart");

#ifdef YLIB_VST3_LIBRARY
void BundleProcess(benchmark::State& state)
{
    void* library = dlopen(YLIB_VST3_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    auto getFactory = library ? reinterpret_cast<IPluginFactory* (*)()>(dlsym(library, "GetPluginFactory")) : nullptr;
    IPluginFactory* factory = getFactory ? getFactory() : nullptr;
    PClassInfo info{};
    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
    if (!factory || factory->getClassInfo(0, &info) != kResultOk ||
        factory->createInstance(info.cid, IComponent::iid.Data(), reinterpret_cast<void**>(&component)) != kResultOk ||
        component->queryInterface(IAudioProcessor::iid.Data(), reinterpret_cast<void**>(&processor)) != kResultOk)
    {
        state.SkipWithError("the bundle did not load");
        return;
    }
    component->initialize(nullptr);
    ProcessSetup setup{kRealtime, kSample32, BlockSize, 48000.0};
    processor->setupProcessing(setup);
    component->setActive(1);
    processor->setProcessing(1);
    Rig rig; // the host's buffers and lists
    for (auto _ : state)
    {
        processor->process(rig.data);
        benchmark::DoNotOptimize(rig.out[0][BlockSize - 1]);
    }
    state.SetItemsProcessed(state.iterations() * BlockSize);
    processor->release();
    component->terminate();
    component->release();
    factory->release();
}
BENCHMARK(BundleProcess);
#endif
} // namespace
