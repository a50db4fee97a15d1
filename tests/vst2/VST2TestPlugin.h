#pragma once

#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "support/RecordingPlugin.h"
#include "vst2host/YVST2TestHost.h"

#include <cmath>
#include <limits>
#include <vector>

// A recording plug-in with two switch rows (8-bit names), a subtitle and a key name.
class VST2RecordingPlugin : public RecordingPlugin
{
public:
    struct Layout
    {
        int32_t InputBuses = 1;
        int32_t OutputBuses = 1;
        int32_t MaxChannels = 8;
        const char* Name = "Recorder";
        const char* SecondName = "Second";
        const char* SecondSection = ""; // the prefix of the second row's name
    };

    explicit VST2RecordingPlugin(const Layout& layout) : RecordingPlugin(YPluginIdentity{nullptr, layout.Name, "FX"})
    {
        SetChannelLimits(1, layout.MaxChannels);
        SetOption(OptionSleepOnSilence, false);
        SetParameterOption(OptionMIDIInput | OptionMIDIOutput, true);
        SetMIDIInput(true);
        SetBusLayout(layout.InputBuses, layout.OutputBuses);
        SetupSwitchParameter(first, this, "First", "", "", false, 0, false);
        SetupSwitchParameter(second, this, layout.SecondName, "", "", false, 0, false);
        AddParameter(first, YString());
        AddParameter(second, YString(layout.SecondSection));
        ReindexParameters();
    }

    YString GetSubtitle() const override { return Subtitle; }
    bool GetMIDIKeyName(int32_t, int32_t key, YString& name) override
    {
        name = KeyName;
        return key == 60 && KeyName.GetLength() > 0;
    }

    YSwitchParameter first, second;
    YString Subtitle;
    YString KeyName;
};

// An adapter around a recording plug-in, made with the test host's callback, opened and
// resumed at 48 kHz with blocks of up to 512 samples.
struct AdapterRig
{
    explicit AdapterRig(const VST2RecordingPlugin::Layout& layout = {}, bool resume = true)
    {
        Plugin = new VST2RecordingPlugin(layout);
        Adapter = new YAudioPluginVSTAdapter(vst2host::Host::Callback, Plugin, 0x54657374);
        Effect = std::make_unique<vst2host::Effect>(Adapter->getAeffect());
        if (resume)
            Effect->Prepare(48000.0f, 512);
    }

    vst2host::Host Host;
    VST2RecordingPlugin* Plugin;
    YAudioPluginVSTAdapter* Adapter; // deleted by effClose
    std::unique_ptr<vst2host::Effect> Effect;
};
