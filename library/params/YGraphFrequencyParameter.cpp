#include "params/YGraphFrequencyParameter.h"

#include <cmath>

YGraphFrequencyParameter::YGraphFrequencyParameter()
    : YNumericParameterOf(std::log10(20.0), std::log10(20.0), std::log10(20000.0))
{
}
