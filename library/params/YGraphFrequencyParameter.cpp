#include "params/YGraphFrequencyParameter.h"

#include "core/YNumberTexts.h"

#include <cmath>
#include <limits>

YString YGraphFrequencyParameter::LogFrequencyText(double logHertz)
{
    return FormatFrequency(std::pow(10.0, logHertz));
}

double YGraphFrequencyParameter::ParseLogFrequency(const YString& text)
{
    const double hertz = ParseFrequency(text);
    return hertz > 0.0 && std::isfinite(hertz) ? std::log10(hertz) : std::numeric_limits<double>::quiet_NaN();
}

YString YGraphFrequencyParameter::NormalizedToText(double normalized) const
{
    return LogFrequencyText(GetValue().NormalizedToValue(normalized));
}

double YGraphFrequencyParameter::TextToNormalized(const YString& text) const
{
    const double logHertz = ParseLogFrequency(text);
    return std::isnan(logHertz) ? 0.0 : GetValue().ValueToNormalized(logHertz);
}
