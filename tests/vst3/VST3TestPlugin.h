#pragma once

#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"
#include "vst3host/YVST3TestHost.h"

#include <vector>

// A plug-in with two switch rows that records the MIDI queued for each block and passes
// its input through.
class RecordingPlugin : public YAudioPlugin
{
public:
    explicit RecordingPlugin(bool withInput = true) : YAudioPlugin(YPluginIdentity{nullptr, "Recorder", "FX"})
    {
        SetChannelLimits(1, 8);
        SetOption(OptionSleepOnSilence, false);
        SetParameterOption(2 | 4, true);
        SetMIDIInput(true);
        if (!withInput)
            SetBusLayout(0, 1);
        SetupSwitchParameter(first, this, "First", "", "", false, 0, false);
        SetupSwitchParameter(second, this, "Second", "", "", false, 0, false);
        SetControllerCounts(0, 0, 0);
    }

    void PreProcessSlices(float**, float**, int32_t) override
    {
        for (int32_t i = 0; i < GetQueuedMIDIEventCount(); ++i)
            Queued.push_back(GetQueuedMIDIEvent(i));
    }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs ? inputs[c][i] : 0.0f;
    }
    int32_t GetLatency() override { return Latency; }
    void ProcessNote(const YMIDINote& event) override { Notes.push_back(event.Key); }

    YSwitchParameter first, second;
    std::vector<YMIDIQueueEntry> Queued;
    std::vector<int32_t> Notes;
    int32_t Latency = 0;
};

// An adapter around a recording plug-in, initialised and set up for stereo at 48 kHz.
struct AdapterRig
{
    explicit AdapterRig(bool withInput = true)
    {
        Plugin = new RecordingPlugin(withInput);
        Adapter = new YAudioPluginVST3Adapter(Plugin);
        Adapter->initialize(&Application);
        Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 512, 48000.0};
        Adapter->setupProcessing(setup);
        Adapter->setActive(1);
        Adapter->setProcessing(1);
    }
    ~AdapterRig()
    {
        Adapter->terminate();
        static_cast<Steinberg::Vst::IComponent*>(Adapter)->release();
    }

    vst3host::HostApplication Application;
    RecordingPlugin* Plugin;
    YAudioPluginVST3Adapter* Adapter;
};
