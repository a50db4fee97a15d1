#pragma once

#include "params/YModulatorValues.h"
#include "params/YNumericParameter.h"

// A frequency edited along a logarithmic graph axis: its value is log10 of the frequency
// in Hz, 20 Hz to 20 kHz unless given another range, shown and typed as "Hz" or "kHz" text.
class YGraphFrequencyParameter : public YNumericParameterOf<YFrequencyValue>
{
public:
    YGraphFrequencyParameter();
    YGraphFrequencyParameter(double defaultValue, double min, double max) : YNumericParameterOf(defaultValue, min, max)
    {
    }
};
