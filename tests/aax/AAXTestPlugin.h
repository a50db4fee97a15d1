#pragma once

#include "AAXFakeHost.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "support/RecordingPlugin.h"


// A recording plug-in with three rows (a switch, a gain with a long name and a four-step
// choice) that counts track name changes.
class AAXRecordingPlugin : public RecordingPlugin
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
        : RecordingPlugin(YPluginIdentity{nullptr, "Recorder", "FX"}), gain(0.0, -24.0, 24.0), steps(1, 0, 3)
    {
        Latency = layout.Latency;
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

    void OnTrackNameChanged() override { ++TrackNameChanges; }

    YSwitchParameter active;
    YDecibelParameter gain;
    YIntParameter steps;
    int32_t TrackNameChanges = 0;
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
