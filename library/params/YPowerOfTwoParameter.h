#pragma once

#include "params/YParameterKinds.h"

// An integer parameter whose value is an exponent e, shown as 2^e (the FFT size of the
// pitch detector: 12 shows 4096). Texts follow YPowerOfTwoValue's rule.
class YPowerOfTwoParameter : public YIntParameter
{
public:
    using YIntParameter::YIntParameter;

    YString GetValueText() const override;
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
};
