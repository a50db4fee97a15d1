// A numeric parameter's modulated value in its own units, for the modules' gain stages.
#include "params/YModulatedValue.h"
#include "params/YNumericParameter.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>

double YNumericParameter::GetModulatedValue(YModulationVoice& voice)
{
    if (!modulation)
        return GetProcessing();
    const YValueParameter& value = GetValue();
    const double x = value.ValueToNormalized(GetLast());
    return value.NormalizedToValue(modulation->Apply(x, voice));
}

double YNumericParameter::GetModulatedSmoothedValue(YModulationVoice& voice)
{
    return modulation ? GetModulatedValue(voice) : GetLast();
}

void YNumericParameter::RenderModulatedBlock(YModulationVoice& voice, float* out, int32_t count, int32_t offset,
                                             int32_t total)
{
    if (count <= 0)
        return;
    const YValueParameter& value = GetValue();
    const double start = value.ValueToNormalized(GetLast());
    const double end = value.ValueToNormalized(GetProcessing());
    const double step = total > 0 ? (end - start) / total : 0.0;
    if (std::fabs(step) >= 1e-10)
        FillRamp(out, count, start + step * offset, step);
    else
        std::fill(out, out + count, float(start));
    if (modulation)
        modulation->ApplyBlock(voice, out, count, offset);
    value.NormalizedToValues(out, count);
}
