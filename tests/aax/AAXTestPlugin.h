#pragma once

#include "AAXFakeHost.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

// A plug-in with three rows (a switch, a gain with a long name and a four-step choice)
// that records the MIDI queued for each block and the first sample of every input
// pointer it is given, passes its input through, echoes notes to its MIDI output and
// can be told to throw inside its block.
class AAXRecordingPlugin : public YAudioPlugin
{
public:
    struct Layout
    {
        int32_t InputBuses = 1;
        int32_t OutputBuses = 1;
        int32_t MinChannels = 1;
        int32_t MaxChannels = 2;
        bool MIDI = true;
        int32_t Latency = 0;
    };

    explicit AAXRecordingPlugin(const Layout& layout)
        : YAudioPlugin(YPluginIdentity{nullptr, "Recorder", "FX"}), gain(0.0, -24.0, 24.0), steps(1, 0, 3),
          Latency(layout.Latency)
    {
        SetChannelLimits(layout.MinChannels, layout.MaxChannels);
        SetOption(OptionSleepOnSilence, false);
        if (layout.MIDI)
        {
            SetParameterOption(OptionMIDIInput | OptionMIDIOutput, true);
            SetMIDIInput(true);
        }
        SetBusLayout(layout.InputBuses, layout.OutputBuses);
        SetupSwitchParameter(active, this, "Active", "", "", false, 0, false);
        SetupNumericParameter(gain, this, "Output Gain Level Of The Main Bus Stage", "Gain", "");
        SetupIntParameter(steps, this, "Steps", "", "", 0);
        AddParameter(active, YString());
        AddParameter(gain, YString());
        AddParameter(steps, YString());
        ReindexParameters();
    }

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
                outputs[c][i] = inputs ? inputs[c][i] : 0.0f;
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
    void OnTrackNameChanged() override { ++TrackNameChanges; }

    YSwitchParameter active;
    YDecibelParameter gain;
    YIntParameter steps;
    std::vector<YMIDIQueueEntry> Queued;
    std::vector<int32_t> Notes;
    std::vector<float> FirstSamples;
    int32_t Latency = 0;
    int32_t TrackNameChanges = 0;
    bool Throw = false;
};

// An instance of the fake host around a recording plug-in, initialised with the
// controller's rate and stem formats (48 kHz, stereo unless set before Initialize).
struct AAXRig
{
    explicit AAXRig(const AAXRecordingPlugin::Layout& layout = {}, bool initialize = true)
        : Plugin(new AAXRecordingPlugin(layout)), Host(new YAudioPluginAAXAdapter(Plugin))
    {
        if (initialize)
            Host.Initialize();
    }

    YAudioPluginAAXAdapter& Adapter() { return Host.Adapter(); }

    AAXRecordingPlugin* Plugin;
    aaxhost::Instance Host;
};
