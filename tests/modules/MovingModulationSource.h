#pragma once

#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "params/YNumericParameter.h"
#include "params/YPercentMaxParameter.h"

#include <algorithm>
#include <cmath>

namespace moduletest
{
// One modulation source whose output moves within the block, 0.5 + 0.5 sin(2 pi k / 160)
// at sample k of the block. It counts its evaluations and can be switched off.
struct MovingModulationSource : YModulationSources
{
    static double At(int32_t k) { return 0.5 + 0.5 * std::sin(2.0 * 3.141592653589793 * k / 160.0); }

    int32_t GetCount() const override { return 1; }
    YString GetName(int32_t) const override { return YString::Literal("LFO 1"); }
    bool IsOn(int32_t) const override { return On; }
    double GetValue(int32_t, YModulationVoice&) override
    {
        ++Evaluations;
        return At(0);
    }
    bool RenderBlock(int32_t, YModulationVoice&, float* out, int32_t offset, int32_t n) override
    {
        ++Evaluations;
        for (int32_t i = 0; i < n; ++i)
            out[i] = float(At(offset + i));
        return true;
    }

    bool On = true;
    int32_t Evaluations = 0;
};

// Lets the source drive the parameter's modulation settings with the depth.
inline void Drive(YNumericParameter& parameter, double depth)
{
    YModulatedValue& settings = *parameter.GetModulation();
    settings.SetCount(1);
    settings.SetRowCount(0, 1);
    settings.GetSlot(0, 0).SetSource(0);
    YPercentMaxParameter& amount = settings.GetParameters().GetDepth();
    amount.GetValue().SetValue(depth);
    amount.ApplyValue();
}

// The parameter's value at sample k: its normalised value x plus depth times the source,
// limited to 0 .. 1, in its units (computed in double).
inline double DrivenValue(const YNumericParameter& parameter, double depth, int32_t k)
{
    const YValueParameter& value = parameter.GetValue();
    const double x = value.ValueToNormalized(parameter.GetProcessing());
    return value.NormalizedToValue(std::clamp(x + depth * MovingModulationSource::At(k), 0.0, 1.0));
}
// A stereo module with the modulation option over the source, set up at the rate and
// block length.
template <class Module>
void SetUpModulated(Module& module, YModulationSources& source, double rate, int32_t block)
{
    module.SetModuleOption(Module::ModuleModulated, true);
    module.SetModulationSources(&source);
    module.Initialize();
    module.SetHostSampleRate(rate);
    module.SetHostMaxBlockSize(block);
    module.SetTotalChannelCount(2);
    module.Setup();
}
} // namespace moduletest
