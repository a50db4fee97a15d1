#include "params/YBankParameter.h"

#include <algorithm>
#include <cmath>

bool YBankParameter::SetNormalized(double normalized)
{
    if (!YIntParameter::SetNormalized(normalized))
        return false;
    NotifyChanged(GetNormalized());
    return true;
}

YString YBankParameter::GetValueText() const
{
    return YString::FromInt(int64_t(GetValue().GetValue()) + 1);
}

YString YBankParameter::NormalizedToText(double normalized) const
{
    const YValueParameterEx& value = GetValue();
    const double x = value.GetMin() + double(value.GetMax() - value.GetMin()) * normalized;
    return YString::FromInt(int64_t(std::nearbyint(x)) + 1);
}

double YBankParameter::TextToNormalized(const YString& text) const
{
    const YValueParameterEx& value = GetValue();
    const int32_t span = value.GetMax() - value.GetMin();
    if (span <= 0)
        return 0.0;
    const int64_t wanted = int64_t(ParseLeadingInt(text.View())) - 1;
    return std::clamp(double(wanted - value.GetMin()) / span, 0.0, 1.0);
}

bool YBankParameter::SetFromText(const YString& text)
{
    return SetNormalized(TextToNormalized(text));
}
