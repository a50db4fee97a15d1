#include "params/YLinearFrequencyValue.h"

#include "core/YNumberTexts.h"

#include <cmath>

bool YLinearFrequencyValue::SetFromPeriod(double seconds)
{
    if (!(seconds > 1e-10))
        return false;
    return SetValue(1.0 / seconds);
}

YString YLinearFrequencyValue::ValueText(double x) const
{
    return FormatFrequency(x);
}

bool YLinearFrequencyValue::ParseValue(const YString& text, double& x) const
{
    x = ParseFrequency(text);
    return std::isfinite(x);
}
