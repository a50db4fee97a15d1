#pragma once

#include "plugin/YAudioPlugin.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

// The host adapters' test plug-in: records the MIDI queued for each block and the first
// sample of every input pointer it is given, passes its input through (times Gain),
// echoes notes to its MIDI output and can be told to throw inside its block. Derived
// plug-ins add rows.
class RecordingPlugin : public YAudioPlugin
{
public:
    explicit RecordingPlugin(const YPluginIdentity& identity) : YAudioPlugin(identity) {}

    void PreProcessSlices(float** inputs, float**, int32_t) override
    {
        for (int32_t i = 0; i < GetQueuedMIDIEventCount(); ++i)
            Queued.push_back(GetQueuedMIDIEvent(i));
        FirstSamples.clear();
        for (int32_t p = 0; inputs && p < GetInputBusCount() * GetChannelStride(); ++p)
            FirstSamples.push_back(inputs[p] ? inputs[p][0] : std::numeric_limits<float>::quiet_NaN());
    }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs ? inputs[c][i] * Gain : 0.0f;
        if (Throw)
            throw std::runtime_error("block failed");
    }
    int32_t GetLatency() override { return Latency; }
    void ProcessNote(const YMIDINote& event) override
    {
        Notes.push_back(event.Key);
        const uint8_t bytes[4] = {uint8_t((event.Kind == YMIDINote::On ? 0x90 : 0x80) + event.Channel), event.Key,
                                  uint8_t(std::lrint(event.Velocity * 127.0)), 0};
        SendMIDIOutput(event.Offset, bytes);
    }

    std::vector<YMIDIQueueEntry> Queued;
    std::vector<int32_t> Notes;
    std::vector<float> FirstSamples;
    int32_t Latency = 0;
    float Gain = 1.0f;
    bool Throw = false;
};
