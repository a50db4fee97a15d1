#pragma once

#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

// The percent value of a modulation amount, on a signed square-law knob: with
// u = 2f - 1 for the fraction f of the range, the knob sits at 0.5 + 0.5 sign(u) sqrt|u|,
// so that amounts near the middle of the range can be set finely. Fine steps move the
// knob by 0.00025.
class YModulationAmountValue : public YPercentValue
{
public:
    using YPercentValue::YPercentValue;

    bool StepFine(int32_t count) override { return StepNormalized(count); }
    double MapToNormalized(double fraction) const override;
    double MapFromNormalized(double normalized) const override;
    void MapFromNormalizedArray(double* values, int32_t count) const override;
    void MapFromNormalizedArray(float* values, int32_t count) const override;
};

// The amount of one source slot of a parameter's modulation settings: the scale of a
// row's first source (range -1 to 1) or the weight of a further one (0 to 1). The
// settings store it; its own name is hidden ("~").
class YModulationAmountParameter : public YNumericParameterOf<YModulationAmountValue>
{
public:
    YModulationAmountParameter() : YNumericParameterOf(0.0, 0.0, 1.0) {}
};
