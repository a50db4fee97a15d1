#pragma once

#include "params/YRangedValue.h"

// An integer exponent n shown and typed as 2^n: the oversampling factor (0 to 3 shows 1,
// 2, 4, 8). A typed number k gives floor(log2 k), 0 below 2.
class YPowerOfTwoValueParameter : public YValueParameterEx
{
public:
    using YValueParameterEx::YValueParameterEx;

protected:
    YString ValueText(int32_t exponent) const override;
    bool ParseValue(const YString& text, int32_t& exponent) const override;
};
