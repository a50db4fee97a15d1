// The audio side: set-up calls, processReplacing (offline state, time information, MIDI
// input, the channel layout, MIDI output) and the two MIDI queues.

#include "hosts/vst2/YAudioPluginVSTAdapter.h"

#include "core/YEntryGuard.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The flags asked of the host: position in quarter notes, tempo, bar start, cycle and
// time signature, with the transport state.
constexpr VstInt32 TimeInfoRequest = 0x3EC7;

// Fills `buses` x `width` pointers from the host's flat array of `count` channels: each
// bus takes the next `width` host channels, repeating the host's last channel when it
// runs out inside a bus; a bus whose first channel is missing (or a width of 0) gets
// null pointers, which ProcessAudio replaces by its scratch buffers.
void FillBuses(float* const* host, int32_t count, int32_t buses, int32_t width, float** out)
{
    int32_t s = 0;
    for (int32_t b = 0; b < buses; ++b, out += width)
    {
        if (!host || s >= count || !host[s])
        {
            std::fill_n(out, width, nullptr);
            s += width;
            continue;
        }
        for (int32_t c = 0; c < width; ++c, ++s)
            out[c] = host[std::min(s, count - 1)];
    }
}
} // namespace

// The steps of a block that only this file calls are defined inline: the library is
// position-independent, where the compiler otherwise keeps each call to a member.
inline bool YAudioPluginVSTAdapter::IsHostOffline()
{
    return offlineDetection && getCurrentProcessLevel() == kVstProcessLevelOffline;
}

void YAudioPluginVSTAdapter::setSampleRate(float rate)
{
    AudioEffectX::setSampleRate(rate);
    RunGuarded("YAudioPluginVSTAdapter::setSampleRate", [&] {
        SetOfflineMode(IsHostOffline());
        if (rate > 100.0f)
        {
            SetSampleRate(rate);
            // The host's largest block, so that blocks never grow buffers on the audio thread.
            GetPlugin()->SetHostMaxBlockSize(getBlockSize());
            UpdateSetup(false);
        }
    });
}

void YAudioPluginVSTAdapter::resume()
{
    RunGuarded("YAudioPluginVSTAdapter::resume", [&] {
        char receive[] = "receiveVstMidiEvent";
        if ((cEffect.flags & effFlagsIsSynth) || canDo(receive) == 1)
            wantEvents(1);
        SetOfflineMode(IsHostOffline());
        GetPlugin()->SetHostMaxBlockSize(getBlockSize());
        UpdateSetup(false);
    });
}

void YAudioPluginVSTAdapter::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (!outputs || sampleFrames <= 0)
        return;
    RunGuarded("YAudioPluginVSTAdapter::processReplacing", [&] {
        const bool offline = IsHostOffline();
        // The mode changes seldom: a block in the same mode only compares it.
        if (offline != GetPlugin()->IsOffline())
            SetOfflineRendering(offline);
        ApplyTimeInfo(offline);
        hostValues.Apply(*GetPlugin());
        // Most blocks find both MIDI queues empty: only their ends are read then.
        if (midiInput.Take())
            FeedMIDIInput();
        ProcessChannels(inputs, outputs, sampleFrames);
        // A block that failed above keeps its MIDI output for the next one.
        if (midiOutput.Take())
            SendMIDIOutput();
    });
}

inline void YAudioPluginVSTAdapter::ApplyTimeInfo(bool offline)
{
    YTransportInfo& transport = GetTransport();
    transport.Reset();
    const VstTimeInfo* time = getTimeInfo(TimeInfoRequest);
    if (!time)
        return;
    const VstInt32 flags = time->flags;
    // An offline render that starts at 0 leaves the positions unknown.
    if (!offline || time->samplePos > 1e-10)
        transport.SamplePosition = std::llround(time->samplePos);
    if ((flags & kVstTempoValid) && time->tempo > 1.0)
        transport.Tempo = time->tempo;
    if ((flags & kVstPpqPosValid) && (!offline || time->ppqPos > 1e-10))
        transport.SongPosition = time->ppqPos;
    int32_t denominator = 4;
    if ((flags & kVstTimeSigValid) && time->timeSigNumerator != 0)
    {
        transport.Numerator = std::max(time->timeSigNumerator, 1);
        transport.Denominator = std::max(time->timeSigDenominator, 1);
        denominator = transport.Denominator;
    }
    if (flags & kVstBarsValid)
        transport.BarStart = YTransportInfo::SnapBarStart(time->barStartPos, denominator);
    if (time->cycleEndPos - 1e-10 > time->cycleStartPos)
    {
        transport.CycleStart = time->cycleStartPos;
        transport.CycleEnd = time->cycleEndPos;
    }
    if (offline || (flags & kVstTransportPlaying))
        transport.Flags |= YTransportInfo::Playing;
}

inline void YAudioPluginVSTAdapter::FeedMIDIInput()
{
    YAudioPlugin* plugin = GetPlugin();
    for (int32_t i = 0; i < midiInput.GetTakenCount(); ++i)
    {
        const VstMidiEvent& event = midiInput.GetTaken(i);
        plugin->ScheduleMIDIEvent(event.deltaFrames, reinterpret_cast<const uint8_t*>(event.midiData));
    }
    midiInput.ReleaseTaken();
}

inline void YAudioPluginVSTAdapter::ProcessChannels(float** inputs, float** outputs, int32_t n)
{
    // The host's arrays are only read, so a layout that matches the plug-in's passes as it is.
    if (fullLayout)
        ProcessAudio(inputs, outputs, n);
    else
        ProcessMappedChannels(inputs, outputs, n);
}

void YAudioPluginVSTAdapter::ProcessMappedChannels(float** inputs, float** outputs, int32_t n)
{
    YAudioPlugin* plugin = GetPlugin();
    const int32_t inputWidth = GetInputChannelCount();
    const int32_t outputWidth = GetOutputChannelCount();
    const int32_t inputBuses = plugin->GetInputBusCount();
    const int32_t outputBuses = plugin->GetOutputBusCount();
    if (inputBuses * inputWidth > MaxChannelPointers || outputBuses * outputWidth > MaxChannelPointers)
        return;
    float* in[MaxChannelPointers];
    float* out[MaxChannelPointers];
    FillBuses(inputs, hostInputs, inputBuses, inputWidth, in);
    FillBuses(outputs, hostOutputs, outputBuses, outputWidth, out);
    ProcessAudio(in, out, n);
}

inline void YAudioPluginVSTAdapter::SendMIDIOutput()
{
    sendVstEventsToHost(midiOutput.GetTakenBlock());
    midiOutput.ReleaseTaken();
}

VstInt32 YAudioPluginVSTAdapter::processEvents(VstEvents* events)
{
    RunGuarded("YAudioPluginVSTAdapter::processEvents", [&] { midiInput.AddMIDIEvents(events); });
    return 1;
}

void YAudioPluginVSTAdapter::GenerateMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    if (!bytes)
        return;
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = offset;
    std::memcpy(event.midiData, bytes, 4);
    midiOutput.Add(event);
}
