#pragma once

#include "params/YGraphFrequencyParameter.h"
#include "params/YModulatorValues.h"
#include "params/YNumericParameter.h"
#include "params/YPanoramaValue.h"

// Linear amplitude factors: AdjustByRatio scales the value; the ramp runs linearly from
// the last applied factor to the processing one.
class YLinearGain : public YNumericParameter
{
public:
    bool AdjustByRatio(double ratio) override;
    bool GetGainRamp(int32_t count, double& start, double& step, double scale) override;
};

// The numeric parameters of the modulators, each over its unit value.
using YPhaseParameter = YNumericParameterOf<YPhaseValue>;
using YLevelParameter = YNumericParameterOf<YLevelValue>;
using YSmoothedLevelParameter = YNumericParameterOf<YLevelValue, YLinearGain>;
// A frequency in hertz on a quartic scale (the modulator's speed).
using YLogFrequencyParameter = YNumericParameterOf<YQuarticFrequencyValue>;
using YPitchParameter = YNumericParameterOf<YPitchValue>;

// A pan position -1..1 shown with FormatPanorama (of the value as a float) and typed as a
// number of percent.
class YPanoramaParameter : public YNumericParameterOf<YPanoramaValue>
{
public:
    using YNumericParameterOf::YNumericParameterOf;

    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
};
