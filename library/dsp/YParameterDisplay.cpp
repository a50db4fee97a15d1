#include "dsp/YParameterDisplay.h"

#include "dsp/YGraphLayerOwner.h"
#include "dsp/YLogFrequencyText.h"

#include <algorithm>
#include <cmath>

void YParameterDisplay::OnViewChanged(YGraphLayerOwner& editor)
{
    UpdateMapping(editor.GetGraphView());
}

double YParameterDisplay::ValueToPosition(double value) const
{
    const double span = maxX - minX;
    const double position = span != 0.0 ? (value - minX) / span : 0.0;
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

double YParameterDisplay::PositionToValue(double position) const
{
    return minX + (maxX - minX) * std::clamp(std::isnan(position) ? 0.0 : position, 0.0, 1.0);
}

YString YParameterDisplay::GetValueText(double value) const
{
    return YString::FromDouble(value, 2);
}

double YFrequencyParameterDisplay::ValueToPosition(double value) const
{
    const double position = (value - LowestValue) / (HighestValue - LowestValue);
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

double YFrequencyParameterDisplay::PositionToValue(double position) const
{
    const double value = (HighestValue - LowestValue) * position + LowestValue;
    return std::isnan(value) ? LowestValue : std::clamp(value, LowestValue, HighestValue);
}

YString YFrequencyParameterDisplay::GetValueText(double value) const
{
    YString text;
    return FormatLogFrequency(text, value);
}
