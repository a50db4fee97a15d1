#pragma once

#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"

#include <cmath>

// The host adapters' benchmark plug-in: one gain row in dB and MIDI input; the body is
// kept small so the adapter's own work shows.
class BenchGainPlugin : public YAudioPlugin
{
public:
    BenchGainPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Gain", "FX"})
    {
        SetOption(OptionSleepOnSilence, false);
        SetMIDIInput(true);
        SetParameterOption(OptionMIDIInput, true);
        SetupNumericParameter(gain, this, "Gain", "", "");
        AddParameter(gain, YString());
        ReindexParameters();
    }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        const float factor = float(std::pow(10.0, gain.GetValue().GetValue() / 20.0));
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs[c][i] * factor;
    }

private:
    YDecibelParameter gain{0.0, -24.0, 24.0};
};
