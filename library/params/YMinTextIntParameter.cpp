#include "params/YMinTextIntParameter.h"

YMinTextIntParameter::YMinTextIntParameter(int32_t defaultValue, int32_t min, int32_t max)
    : YIntParameter(defaultValue, min, max)
{
}

YString YMinTextIntParameter::GetValueText() const
{
    const YValueParameterEx& value = GetValue();
    return value.GetValue() > value.GetMin() ? value.FormatValue() : minText;
}

YString YMinTextIntParameter::NormalizedToText(double normalized) const
{
    return normalized > 1e-10 ? GetValue().NormalizedToText(normalized) : minText;
}
