// The audio side: the native process callback, one instance's block (transport, MIDI
// input, channel layout, MIDI output) and the MIDI output queue.

#include "hosts/aax/YAudioPluginAAXAdapter.h"

#include "core/YEntryGuard.h"
#include "generators/YMIDIProcessor.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cstring>

namespace
{
// The adapter whose address ResetFieldData wrote into the context's private data; null
// when the host never called it.
YAudioPluginAAXAdapter* AdapterOf(const YAAXAlgorithmContext* context)
{
    if (!context || !context->Private)
        return nullptr;
    YAudioPluginAAXAdapter* adapter = nullptr;
    std::memcpy(&adapter, context->Private, sizeof(adapter));
    return adapter;
}
} // namespace

void YAAXProcessCallback(void* const* first, const void* last)
{
    RunGuarded("YAudioPluginAAXAdapter::YAAXProcessCallback", [&] {
        for (void* const* instance = first; instance && instance != last; ++instance)
        {
            const auto* context = static_cast<const YAAXAlgorithmContext*>(*instance);
            if (YAudioPluginAAXAdapter* adapter = AdapterOf(context))
                adapter->Process(*context);
        }
    });
}

void YAudioPluginAAXAdapter::Process(const YAAXAlgorithmContext& context)
{
    RunGuarded("YAudioPluginAAXAdapter::Process", [&] {
        YAudioPlugin* plugin = GetPlugin();
        if (!plugin || !prepared || !context.BufferSize)
            return;
        const int32_t n = *context.BufferSize;
        GetPlaybackInfo();
        hostValues.Apply(*plugin);
        const uint32_t options = plugin->GetParameterOptions();
        if (options & YAudioPluginBase::OptionMIDIInput)
            FeedMIDIInput(context.MIDIInput, n);

        // The host's arrays as ProcessAudio reads them: bus b at b x (channels per bus).
        const int32_t h = GetInputChannelCount();
        const int32_t w = GetOutputChannelCount();
        const int32_t inBuses = std::min(plugin->GetInputBusCount(), 2);
        const int32_t outBuses = plugin->GetOutputBusCount();
        if (inBuses * h > MaxChannelPointers || outBuses * w > MaxChannelPointers)
            return;
        float* in[MaxChannelPointers] = {};
        float* out[MaxChannelPointers] = {};
        if (inBuses >= 1 && context.Inputs)
            std::copy_n(context.Inputs, h, in);
        // The side-chain bus takes the side-chain's own (mono) channel; ProcessAudio
        // feeds its other channels from it.
        if (inBuses >= 2 && context.Inputs && context.SideChainIndex && h > 0)
        {
            const int32_t k = *context.SideChainIndex;
            if (k >= 0 && k < MaxChannelPointers)
                in[h] = context.Inputs[k];
        }
        // Main outputs, then the stereo auxiliary stems one after the other.
        if (context.Outputs && w > 0)
        {
            std::copy_n(context.Outputs, w, out);
            for (int32_t b = 1; b < outBuses; ++b)
                std::copy_n(context.Outputs + w + (b - 1) * 2, std::min(w, 2), out + b * w);
        }
        ProcessAudio(inBuses > 0 ? in : nullptr, out, n);

        // With the output switched off, packets queued before the switch are dropped
        // rather than sent late once it is on again.
        if (!(options & YAudioPluginBase::OptionMIDIOutput))
            midiOutput.Discard();
        else if (context.MIDIOutput)
            PostMIDIOutput(context.MIDIOutput);
    });
}

void YAudioPluginAAXAdapter::FeedMIDIInput(AAX_IMIDINode* node, int32_t n)
{
    const AAX_CMidiStream* stream = node ? node->GetNodeBuffer() : nullptr;
    if (!stream || !stream->mBuffer)
        return;
    YAudioPlugin* plugin = GetPlugin();
    for (uint32_t i = 0; i < stream->mBufferSize; ++i)
    {
        const AAX_CMidiPacket& packet = stream->mBuffer[i];
        // Host packets are outside input: a length outside 1..4 or shorter than its
        // status needs is dropped.
        if (packet.mLength < 1 || packet.mLength > 4)
            continue;
        const int32_t needed = YMIDIProcessor::GetMessageLength(packet.mData[0]);
        if (needed == 0 || int32_t(packet.mLength) < needed)
            continue;
        uint8_t bytes[4] = {0, 0, 0, 0};
        std::memcpy(bytes, packet.mData, packet.mLength);
        const int32_t offset = int32_t(std::min<uint32_t>(packet.mTimestamp, uint32_t(std::max(n, 0))));
        plugin->ScheduleMIDIEvent(offset, bytes);
    }
}

void YAudioPluginAAXAdapter::PostMIDIOutput(AAX_IMIDINode* node)
{
    midiOutput.PostTo(*node);
}

void YAudioPluginAAXAdapter::GenerateMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    // Without a MIDI output nothing would ever take the packets.
    if (!bytes || !GetPlugin() || !(GetPlugin()->GetParameterOptions() & YAudioPluginBase::OptionMIDIOutput))
        return;
    midiOutput.Add(offset, bytes);
}

void YAudioPluginAAXAdapter::GetPlaybackInfo()
{
    YTransportInfo& info = GetTransport();
    info.Reset();
    RunGuarded("YAudioPluginAAXAdapter::GetPlaybackInfo", [&] {
        const AAX_ITransport* transport = Transport();
        if (!transport)
            return;
        int64_t location = -1;
        if (transport->GetCurrentNativeSampleLocation(&location) == AAX_SUCCESS)
            info.SamplePosition = location;
        double tempo = -1.0;
        transport->GetCurrentTempo(&tempo);
        info.Tempo = tempo;
        int64_t ticks = 0;
        transport->GetCurrentTickPosition(&ticks);
        info.SongPosition = double(ticks) * (1.0 / TicksPerQuarter);
        int32_t numerator = 4;
        int32_t denominator = 4;
        transport->GetCurrentMeter(&numerator, &denominator);
        if (numerator < 1 || denominator < 1)
            numerator = denominator = 4;
        info.Numerator = numerator;
        info.Denominator = denominator;
        info.BarStart = YTransportInfo::BarStartOf(info.SongPosition, numerator, denominator);
        bool looping = false;
        int64_t loopStart = 0;
        int64_t loopEnd = 0;
        transport->GetCurrentLoopPosition(&looping, &loopStart, &loopEnd);
        if (looping)
        {
            info.CycleStart = double(loopStart) * (1.0 / TicksPerQuarter);
            info.CycleEnd = double(loopEnd) * (1.0 / TicksPerQuarter);
        }
        bool playing = false;
        transport->IsTransportPlaying(&playing);
        if (playing)
            info.Flags |= YTransportInfo::Playing;
    });
}
