#pragma once

#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

// A stereo widening amount from -1 ("Mono") up: shown as a percent, "Mono" at the
// minimum.
class YWideningValue : public YEndTextValue<YPercentValue, false>
{
public:
    YWideningValue(const YValueRef<double>& holder, double min, double max)
        : YEndTextValue<YPercentValue, false>(holder, min, max)
    {
        SetEndText(YString::Literal("Mono"));
    }
};

using YWideningParameter = YNumericParameterOf<YWideningValue>;
