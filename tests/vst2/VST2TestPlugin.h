#pragma once

#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"
#include "vst2host/YVST2TestHost.h"

#include <cmath>
#include <limits>
#include <vector>

// A plug-in with two switch rows that records the MIDI queued for each block and the
// first sample of every input channel it is given, passes its input through and echoes
// notes to its MIDI output.
class RecordingPlugin : public YAudioPlugin
{
public:
    struct Layout
    {
        int32_t InputBuses = 1;
        int32_t OutputBuses = 1;
        int32_t MaxChannels = 8;
        const char* Name = "Recorder";
        const char* SecondName = "Second";
    };

    explicit RecordingPlugin(const Layout& layout) : YAudioPlugin(YPluginIdentity{nullptr, layout.Name, "FX"})
    {
        SetChannelLimits(1, layout.MaxChannels);
        SetOption(OptionSleepOnSilence, false);
        SetParameterOption(OptionMIDIInput | OptionMIDIOutput, true);
        SetMIDIInput(true);
        SetBusLayout(layout.InputBuses, layout.OutputBuses);
        SetupSwitchParameter(first, this, "First", "", "", false, 0, false);
        SetupSwitchParameter(second, this, layout.SecondName, "", "", false, 0, false);
        AddParameter(first, YString());
        AddParameter(second, YString());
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
    }
    int32_t GetLatency() override { return Latency; }
    void ProcessNote(const YMIDINote& event) override
    {
        Notes.push_back(event.Key);
        const uint8_t bytes[4] = {uint8_t((event.Kind == YMIDINote::On ? 0x90 : 0x80) + event.Channel), event.Key,
                                  uint8_t(std::lrint(event.Velocity * 127.0)), 0};
        SendMIDIOutput(event.Offset, bytes);
    }
    YString GetSubtitle() const override { return Subtitle; }
    bool GetMIDIKeyName(int32_t, int32_t key, YString& name) override
    {
        name = KeyName;
        return key == 60 && KeyName.GetLength() > 0;
    }

    YSwitchParameter first, second;
    std::vector<YMIDIQueueEntry> Queued;
    std::vector<int32_t> Notes;
    std::vector<float> FirstSamples;
    int32_t Latency = 0;
    YString Subtitle;
    YString KeyName;
};

// An adapter around a recording plug-in, made with the test host's callback, opened and
// resumed at 48 kHz with blocks of up to 512 samples.
struct AdapterRig
{
    explicit AdapterRig(const RecordingPlugin::Layout& layout = {}, bool resume = true)
    {
        Plugin = new RecordingPlugin(layout);
        Adapter = new YAudioPluginVSTAdapter(vst2host::Host::Callback, Plugin, 0x54657374);
        Effect = std::make_unique<vst2host::Effect>(Adapter->getAeffect());
        if (resume)
            Effect->Prepare(48000.0f, 512);
    }

    vst2host::Host Host;
    RecordingPlugin* Plugin;
    YAudioPluginVSTAdapter* Adapter; // deleted by effClose
    std::unique_ptr<vst2host::Effect> Effect;
};
