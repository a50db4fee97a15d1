// The audio side: process (parameter points, transport, input events, channels, MIDI
// output) and the MIDI output queue.

#include "hosts/vst3/YAudioPluginVST3Adapter.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// rint(value x 127) held to 0..127; NaN gives 0. A float's product with 127 is exact, and
// within the range it falls on a half only at 63.5 (the value 0.5), where rounding half up
// meets rint's half to even: so the sum with 0.5, truncated, is rint.
uint8_t VelocityByte(float value)
{
    const double scaled = double(value) * 127.0;
    if (!(scaled > 0.5))
        return 0;
    return scaled < 126.5 ? uint8_t(int32_t(scaled + 0.5)) : 127;
}

// A note event's message: status + channel, pitch, the value's byte, 1. False for a channel
// outside 0..15 or a pitch outside 0..127. Stored as one word: the plug-in's queue reads
// the message as one, and a load over several byte stores still in flight waits for them
// to reach the cache.
bool NoteMessage(int status, int16 channel, int16 pitch, float value, uint8_t* bytes)
{
    if (channel < 0 || channel > 15 || pitch < 0 || pitch > 127)
        return false;
    const uint8_t message[4] = {uint8_t(status + channel), uint8_t(pitch), VelocityByte(value), 1};
    std::memcpy(bytes, message, sizeof(message));
    return true;
}

// The bytes a MIDI message needs after its status byte is known; 0 for no valid status.
uint32_t MessageLength(uint8_t status)
{
    if (status < 0x80)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0))
        return 3;
    return status < 0xE0 ? 2 : 1;
}

// A data event's message: its first four bytes (those beyond its size 0); false without a
// valid status byte or with fewer bytes than the status needs.
bool DataMessage(const DataEvent& data, uint8_t* bytes)
{
    const uint32_t size = data.bytes ? data.size : 0;
    if (size == 0)
        return false;
    const uint32_t needed = MessageLength(data.bytes[0]);
    if (needed == 0 || size < needed)
        return false;
    bytes[3] = 0;
    std::memcpy(bytes, data.bytes, std::min<uint32_t>(size, 4));
    return true;
}

// The offset a host point applies at: the block's last sample counts as its end; a flush
// (no samples) applies at once.
int32_t PointOffset(int32 offset, int32_t n)
{
    const int32_t inBlock = std::max(offset, 0);
    return inBlock >= n - 1 ? std::max(n, 0) : inBlock;
}

// Hands a row's points to change(offset, value) in their order. A point is handed on once
// the next one is read: of points at one offset only the last counts, as the plug-in would
// keep only it (the ones before it change no sample).
template <typename Change>
void ForEachRowChange(IParamValueQueue& queue, int32_t n, Change change)
{
    // Most points fall before the block's last sample: their offsets pass as they are,
    // with one unsigned comparison.
    const uint32_t inside = uint32_t(std::max(n - 1, 0));
    int32_t heldOffset = -1; // no point read yet: offsets are never negative
    double heldValue = 0;
    for (int32 p = 0, points = queue.getPointCount(); p < points; ++p)
    {
        int32 offset = 0;
        double value = 0;
        if (queue.getPoint(p, offset, value) != kResultOk)
            continue;
        const int32_t at = uint32_t(offset) < inside ? offset : PointOffset(offset, n);
        if (at != heldOffset && heldOffset >= 0)
            change(heldOffset, heldValue);
        heldOffset = at;
        heldValue = value;
    }
    if (heldOffset >= 0)
        change(heldOffset, heldValue);
}

// Reads every point of a queue and drops it.
void ReadPoints(IParamValueQueue& queue)
{
    for (int32 p = 0, points = queue.getPointCount(); p < points; ++p)
    {
        int32 offset = 0;
        ParamValue value = 0;
        queue.getPoint(p, offset, value);
    }
}

// The plug-in's channel array for the host's buses: `width` pointers per bus, null where
// the host gives none.
float** MappedBusChannels(const AudioBusBuffers* host, int32 hostBuses, int32_t buses, int32_t width, float** mapped)
{
    std::fill_n(mapped, buses * width, nullptr);
    for (int32_t b = 0; host && b < std::min(buses, hostBuses); ++b)
    {
        const AudioBusBuffers& bus = host[b];
        if (bus.channelBuffers32 && bus.numChannels >= 1)
            std::copy_n(bus.channelBuffers32, std::min(bus.numChannels, width), mapped + b * width);
    }
    return mapped;
}

// The host's own array where a single bus carries all the plug-in's channels (ProcessAudio
// only reads it), else null.
float** WholeBus(const AudioBusBuffers* host, int32 hostBuses, int32_t buses, int32_t width)
{
    return buses == 1 && host && hostBuses >= 1 && host[0].numChannels >= width ? host[0].channelBuffers32 : nullptr;
}
} // namespace

tresult YAudioPluginVST3Adapter::process(ProcessData& data)
{
    if (!IsInitialized())
        return kNotInitialized;
    if (data.numSamples < 0)
        return kResultOk;
    const AudioThreadScope audioThread(*this);
    RunGuarded("YAudioPluginVST3Adapter::process", [&] {
        // Values that waited for this block come first; a call without samples still
        // carries parameter changes: hosts flush parameters that way.
        hostValues.Apply(*GetPlugin());
        RouteParameterChanges(data.inputParameterChanges, data.numSamples);
        // The UI thread may hold the pending values; they are emptied at a later block then.
        if (valuesPending.load(std::memory_order_acquire) && hostValueLock.Lock(false))
        {
            pendingValues.clear();
            valuesPending.store(false, std::memory_order_relaxed);
            hostValueLock.Unlock();
        }
        if (data.numSamples == 0)
            return;
        ApplyTransport(data.processContext);
        QueueInputEvents(data.inputEvents);
        if (data.numInputs == 0 && data.numOutputs == 0)
            return;

        ProcessBuses(data);
        // Only the audio thread queues and drains, so an empty queue needs no look.
        if (midiOutputCount != 0)
            DrainMIDIOutput(data.outputEvents);
    });
    return kResultOk;
}

// The host's own arrays pass as they are: ProcessAudio bounds the plug-in's layout itself.
// Only the mapped arrays below are the adapter's, sized to hold the layout.
inline void YAudioPluginVST3Adapter::ProcessBuses(const ProcessData& data)
{
    const YAudioPlugin* plugin = GetPlugin();
    float** inputs = WholeBus(data.inputs, data.numInputs, plugin->GetInputBusCount(), GetInputChannelCount());
    float** outputs = WholeBus(data.outputs, data.numOutputs, plugin->GetOutputBusCount(), GetOutputChannelCount());
    if (inputs && outputs)
        ProcessAudio(inputs, outputs, data.numSamples);
    else
        ProcessMappedBuses(data, inputs, outputs);
}

void YAudioPluginVST3Adapter::ProcessMappedBuses(const ProcessData& data, float** inputs, float** outputs)
{
    const YAudioPlugin* plugin = GetPlugin();
    const int32_t inputWidth = GetInputChannelCount();
    const int32_t outputWidth = GetOutputChannelCount();
    const int32_t inBuses = plugin->GetInputBusCount();
    const int32_t outBuses = plugin->GetOutputBusCount();
    if (inBuses * inputWidth > MaxChannelPointers || outBuses * outputWidth > MaxChannelPointers)
        return;
    float* mappedInputs[MaxChannelPointers];
    float* mappedOutputs[MaxChannelPointers];
    if (!inputs)
        inputs = MappedBusChannels(data.inputs, data.numInputs, inBuses, inputWidth, mappedInputs);
    if (!outputs)
        outputs = MappedBusChannels(data.outputs, data.numOutputs, outBuses, outputWidth, mappedOutputs);
    ProcessAudio(inputs, outputs, data.numSamples);
}

void YAudioPluginVST3Adapter::RouteParameterChanges(IParameterChanges* changes, int32_t n)
{
    const int32 queues = changes ? changes->getParameterCount() : 0;
    if (queues <= 0)
        return;
    // The plug-in's locks are tried once for all points; while one is busy the row
    // values are dropped. Row values are dropped for the whole block while the plug-in
    // sends automation of its own (their points are still read: strict hosts check).
    YAudioPlugin::HostValueLocks locks(*GetPlugin());
    const bool rowsSuspended = GetPlugin()->GetAutomationSuspend().load() >= 1;
    for (int32 q = 0; q < queues; ++q)
    {
        IParamValueQueue* queue = changes->getParameterData(q);
        if (!queue)
            continue;
        const ParamID id = queue->getParameterId();
        if (id >= ControllerIdBase)
            RouteOtherPoints(locks, *queue, id, n);
        else if (rowsSuspended)
            ReadPoints(*queue);
        else
            ForEachRowChange(*queue, n, [&](int32_t offset, double value) { RouteRowValue(locks, id, offset, value); });
    }
}

void YAudioPluginVST3Adapter::RouteOtherPoints(YAudioPlugin::HostValueLocks& locks, IParamValueQueue& queue,
                                               ParamID id, int32_t n)
{
    for (int32 p = 0, points = queue.getPointCount(); p < points; ++p)
    {
        int32 offset = 0;
        ParamValue value = 0;
        if (queue.getPoint(p, offset, value) == kResultOk)
            RunGuarded("YAudioPluginVST3Adapter::RouteHostValue",
                       [&] { RouteHostValue(locks, id, PointOffset(offset, n), value); });
    }
}

inline void YAudioPluginVST3Adapter::ApplyTransport(const ProcessContext* context)
{
    YTransportInfo& transport = GetTransport();
    transport.Reset();
    if (!context)
        return;
    transport.SamplePosition = context->projectTimeSamples;
    if ((context->state & ProcessContext::kTempoValid) && context->tempo > 1.0)
        transport.Tempo = context->tempo;
    if (context->state & ProcessContext::kProjectTimeMusicValid)
        transport.SongPosition = context->projectTimeMusic;
    if (context->state & ProcessContext::kTimeSigValid)
    {
        transport.Numerator = context->timeSigNumerator < 2 ? 1 : context->timeSigNumerator;
        transport.Denominator = context->timeSigDenominator < 2 ? 1 : context->timeSigDenominator;
    }
    if (context->state & ProcessContext::kBarPositionValid)
        transport.BarStart = YTransportInfo::SnapBarStart(context->barPositionMusic, transport.Denominator);
    if ((context->state & ProcessContext::kCycleActive) && context->cycleEndMusic - 1e-10 > context->cycleStartMusic)
    {
        transport.CycleStart = context->cycleStartMusic;
        transport.CycleEnd = context->cycleEndMusic;
    }
    if (context->state & ProcessContext::kPlaying)
        transport.Flags |= YTransportInfo::Playing;
}

[[gnu::always_inline]] inline void YAudioPluginVST3Adapter::QueueInputEvents(IEventList* events)
{
    if (!events)
        return;
    YAudioPlugin* plugin = GetPlugin();
    for (int32 i = 0, count = events->getEventCount(); i < count; ++i)
    {
        Event event;
        std::memset(&event, 0, sizeof(event));
        if (events->getEvent(i, event) != kResultOk)
            continue;
        uint8_t bytes[4] = {0, 0, 0, 1};
        bool message = false;
        switch (event.type)
        {
        case Event::kNoteOnEvent:
        {
            const NoteOnEvent& note = event.noteOn;
            message = NoteMessage(note.velocity != 0.0f ? 0x90 : 0x80, note.channel, note.pitch, note.velocity, bytes);
            break;
        }
        case Event::kNoteOffEvent:
            message = NoteMessage(0x80, event.noteOff.channel, event.noteOff.pitch, event.noteOff.velocity, bytes);
            break;
        case Event::kPolyPressureEvent:
        {
            const PolyPressureEvent& pressure = event.polyPressure;
            message = NoteMessage(0xA0, pressure.channel, pressure.pitch, pressure.pressure, bytes);
            break;
        }
        case Event::kDataEvent:
            message = DataMessage(event.data, bytes);
            break;
        default:
            break;
        }
        if (message)
            plugin->ScheduleMIDIEvent(event.sampleOffset, bytes);
    }
}

void YAudioPluginVST3Adapter::GenerateMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    if (!bytes)
        return;
    YScopedLock lock(midiOutputLock);
    // The queue's storage is made off the audio thread; when full the newest is dropped.
    if (midiOutputCount >= MIDIOutputCapacity)
        return;
    const int32_t index = midiOutputCount++;
    Event& event = midiOutput[size_t(index)];
    std::memset(&event, 0, sizeof(event));
    event.sampleOffset = offset;
    const uint8_t status = bytes[0];
    const int16 channel = int16(status & 0x0F);
    if (status >= 0x80 && status <= 0x9F)
    {
        const float velocity = float(bytes[2]) * 0.007874016f;
        if (status <= 0x8F)
        {
            event.type = Event::kNoteOffEvent;
            event.noteOff = {channel, int16(bytes[1]), velocity, -1, 0.0f};
        }
        else
        {
            event.type = Event::kNoteOnEvent;
            event.noteOn = {channel, int16(bytes[1]), 0.0f, velocity, 0, -1};
        }
    }
    else if ((status >= 0xB0 && status <= 0xBF) || (status >= 0xE0 && status <= 0xEF))
    {
        event.type = Event::kLegacyMIDICCOutEvent;
        const bool bend = status >= 0xE0;
        event.midiCCOut.controlNumber = bend ? uint8(kPitchBend) : bytes[1];
        event.midiCCOut.channel = int8(channel);
        event.midiCCOut.value = int8((bend ? bytes[1] : bytes[2]) % 128);
        event.midiCCOut.value2 = int8((bend ? bytes[2] : bytes[3]) % 128);
    }
    else
    {
        event.type = Event::kDataEvent;
        event.data.size = 4;
        event.data.type = DataEvent::kMidiSysEx;
        std::memcpy(midiOutputBytes[size_t(index)], bytes, 4);
    }
}

void YAudioPluginVST3Adapter::DrainMIDIOutput(IEventList* events)
{
    if (!events)
        return;
    YScopedLock lock(midiOutputLock);
    for (int32_t i = 0; i < midiOutputCount; ++i)
    {
        Event& event = midiOutput[size_t(i)];
        // The byte pointers are set only now: they stay valid until the next block.
        if (event.type == Event::kDataEvent)
            event.data.bytes = midiOutputBytes[size_t(i)];
        events->addEvent(event);
    }
    midiOutputCount = 0;
}
