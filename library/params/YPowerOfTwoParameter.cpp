/*
 * Shows an integer parameter's exponent as its power of two, delegating the text rules to
 * YPowerOfTwoValue so that both classes agree.
 */
#include "params/YPowerOfTwoParameter.h"

#include "params/YPowerOfTwoValue.h"

#include <cmath>

YString YPowerOfTwoParameter::GetValueText() const
{
    return YPowerOfTwoValue::PowerText(GetValue().GetValue(), GetValue().GetFormat());
}

YString YPowerOfTwoParameter::NormalizedToText(double normalized) const
{
    const double min = GetValue().GetMin();
    const double max = GetValue().GetMax();
    const double x = std::isfinite(normalized) ? std::min(std::max(normalized, 0.0), 1.0) : 0.0;
    // Rounds before the conversion, which would otherwise truncate: range 10 to 14 at 0.3 gives
    // 11.2, so exponent 11.
    const int32_t exponent = SaturateToInt32(std::rint(min + (max - min) * x));
    return YPowerOfTwoValue::PowerText(exponent, GetValue().GetFormat());
}

double YPowerOfTwoParameter::TextToNormalized(const YString& text) const
{
    return GetValue().ValueToNormalized(YPowerOfTwoValue::ExponentOfText(text));
}
