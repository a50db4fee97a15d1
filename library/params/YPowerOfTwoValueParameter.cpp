/*
 * Shows an exponent as its power of two, computing in 64 bits so that large factors survive.
 */
#include "params/YPowerOfTwoValueParameter.h"

#include <algorithm>

YString YPowerOfTwoValueParameter::ValueText(int32_t exponent) const
{
    const int64_t factor = int64_t(1) << std::clamp(exponent, 0, 62);
    // The base text takes an int32, so larger factors skip the format.
    if (GetFormat().IsEmpty() || factor > INT32_MAX)
        return YString::FromInt(factor);
    return YValueParameterEx::ValueText(int32_t(factor));
}

bool YPowerOfTwoValueParameter::ParseValue(const YString& text, int32_t& exponent) const
{
    const int32_t k = ParseLeadingInt(text.View());
    exponent = 0;
    // Counts halvings: 9, 4, 2, 1 gives 3.
    for (int32_t rest = k; rest >= 2; rest >>= 1)
        ++exponent;
    return true;
}
