// The plug-in the bundle wraps until the product's own class exists: a gain row, a
// stepped row, MIDI in and out (notes are echoed) and a fixed latency.

#include "modular/YPluginCreation.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"

#include <cmath>

namespace
{
class VARNOTestPlugin : public YAudioPlugin
{
public:
    static constexpr int32_t Latency = 32;

    VARNOTestPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "VARNO", "FX"}), gain(0.0, -24.0, 24.0), steps(0, 0, 3)
    {
        SetChannelLimits(1, 8);
        SetParameterOption(2 | 4, true); // MIDI buses in and out
        SetMIDIInput(true);
        SetupNumericParameter(gain, this, "Gain", "Gain", "");
        SetupIntParameter(steps, this, "Steps", "Steps", "", 0);
        SetControllerCounts(0, 0, 0);
    }

    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        // The processing value: it follows the block's automation points slice by slice.
        const float factor = float(std::pow(10.0, gain.GetProcessing() / 20.0));
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs ? inputs[c][i] * factor : 0.0f;
    }
    int32_t GetLatency() override { return Latency; }
    void ProcessNote(const YMIDINote& event) override
    {
        const uint8_t bytes[4] = {uint8_t((event.Kind == YMIDINote::On ? 0x90 : 0x80) + event.Channel), event.Key,
                                  uint8_t(std::lrint(event.Velocity * 127.0)), 0};
        SendMIDIOutput(event.Offset, bytes);
    }

private:
    YDecibelParameter gain;
    YIntParameter steps;
};

YAudioPlugin* CreateTestPlugin(const YPluginCreationRecord&)
{
    return new VARNOTestPlugin;
}

const bool registered = [] {
    RegisterPluginCreator(CreateTestPlugin);
    return true;
}();
} // namespace
