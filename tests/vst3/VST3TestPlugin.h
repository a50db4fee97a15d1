#pragma once

#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "support/ManualClock.h"
#include "support/RecordingPlugin.h"
#include "vst3host/YVST3TestHost.h"

// A recording plug-in with two switch rows.
class VST3RecordingPlugin : public RecordingPlugin
{
public:
    explicit VST3RecordingPlugin(bool withInput = true) : RecordingPlugin(YPluginIdentity{nullptr, "Recorder", "FX"})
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

    YSwitchParameter first, second;
};

// An adapter around a recording plug-in, initialised and set up for stereo at 48 kHz;
// the host context offers the run loop when one is given.
struct AdapterRig
{
    explicit AdapterRig(bool withInput = true) : AdapterRig(new VST3RecordingPlugin(withInput)) {}
    explicit AdapterRig(VST3RecordingPlugin* plugin, vst3host::RunLoop* loop = nullptr)
    {
        Application.Loop = loop;
        Plugin = plugin;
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
    VST3RecordingPlugin* Plugin;
    YAudioPluginVST3Adapter* Adapter;
};

// The host's UI thread between its events: with a run loop the loop runs its due timers;
// without one the host only makes its calls, here reading a parameter value as a generic
// editor does. Either way the framework's clock moves on with it.
struct HostUIThread
{
    void Pass(uint32_t milliseconds)
    {
        ManualClock::Now += milliseconds;
        if (Loop)
            Loop->Advance(milliseconds);
        else
            Controller->getParamNormalized(0);
    }
    vst3host::RunLoop* Loop;
    Steinberg::Vst::IEditController* Controller;
};
