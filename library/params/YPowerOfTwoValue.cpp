/*
 * Translates between an exponent and the text of its power of two through static functions that
 * other classes can share.
 */
#include "params/YPowerOfTwoValue.h"

#include "core/YException.h"
#include "core/YFormat.h"

#include <bit>
#include <cmath>

YString YPowerOfTwoValue::PowerText(int32_t exponent, const YString& format)
{
    // 30 is the largest shift whose result fits a positive int32.
    if (exponent < 0 || exponent > 30)
        return YString::FromDouble(std::ldexp(1.0, exponent), 0);
    const int32_t power = int32_t(1) << exponent;
    if (!format.IsEmpty())
    {
        try
        {
            return YFormat(format).ArgInt(power).GetText();
        }
        catch (const YException&)
        {
            // A broken format shows the plain number.
        }
    }
    return YString::FromInt(power);
}

int32_t YPowerOfTwoValue::ExponentOfText(const YString& text)
{
    const int32_t n = ParseLeadingInt(text);
    if (n < 2)
        return 0;
    // The index of the highest set bit: 5000 has 19 leading zeros, so 31 - 19 = 12, meaning 4096.
    return 31 - std::countl_zero(static_cast<uint32_t>(n));
}

bool YPowerOfTwoValue::ParseValue(const YString& text, int32_t& exponent) const
{
    exponent = ExponentOfText(text);
    return true;
}
