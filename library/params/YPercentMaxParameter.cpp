/*
 * Converts a modulation depth to text and back. The text pairs the depth in percent with the
 * modulated parameter's own text at its current position plus that depth, while parsing yields a
 * depth alone.
 */
#include "params/YPercentMaxParameter.h"

#include "core/YFormat.h"
#include "core/YTextConversions.h"
#include "params/YModulatedValue.h"

#include <algorithm>
#include <cmath>

YPercentMaxValue::YPercentMaxValue(const YValueRef<double>& holder, double min, double max)
    : YValueParameter(holder, min, max)
{
    SetSteps(0.0005, 0.005);
    SetReference(0.5);
}

YString YPercentMaxValue::NormalizedToText(double normalized) const
{
    // Maps position 0 to 1 onto depth -1 to 1: 0.625 gives 0.25, shown as 25 percent.
    const double depth = 2 * normalized - 1;
    YString reach;
    if (modulated)
    {
        double m = modulated->GetNormalized() + depth;
        // A circular target wraps, so 0.9 + 0.25 reaches 0.15; otherwise the clamp stops it at 1.
        if (modulation && modulation->IsCircular())
            m -= std::floor(m);
        m = std::min(std::max(m, 0.0), 1.0);
        reach = modulated->NormalizedToText(m);
    }
    YFormat format(YTextView("{0.2}% , max {1}"));
    format.ArgDouble(depth * 100).InsertArg(reach);
    return format.GetText();
}

double YPercentMaxValue::TextToNormalized(const YString& text) const
{
    // Percent of depth; a number beyond +-100 % stays on the scale.
    return std::min(std::max(TextToDouble(text) * 0.005 + 0.5, 0.0), 1.0);
}

YPercentMaxParameter::YPercentMaxParameter() : YNumericParameterOf(0.0, -1.0, 1.0)
{
}
