#pragma once

#include "params/YRangedValue.h"

// A frequency in hertz on a linear scale (20 Hz to 20 kHz, 1 kHz unless told otherwise),
// shown and typed as a frequency; a period sets 1 / period.
class YLinearFrequencyValue : public YValueParameter
{
public:
    explicit YLinearFrequencyValue(const YValueRef<double>& holder = YValueRef<double>(1000.0), double min = 20.0,
                                   double max = 20000.0)
        : YValueParameter(holder, min, max)
    {
    }

    // Refused for a period at or below 1e-10 seconds (and NaN).
    bool SetFromPeriod(double seconds) override;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};
