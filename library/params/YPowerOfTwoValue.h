#pragma once

#include "params/YRangedValue.h"

// An integer value that holds an exponent e and shows 2^e (through its format with one
// integer argument, or in decimal). A typed number n stores floor(log2 n), 0 for n < 2.
class YPowerOfTwoValue : public YValueParameterEx
{
public:
    using YValueParameterEx::YValueParameterEx;

    // The text of 2^e for a value with that format (empty: decimal). Exponents outside
    // 0..30 show in floating point.
    static YString PowerText(int32_t exponent, const YString& format);
    // The exponent a typed text names: its leading integer n (optional minus sign), then
    // 0 when n < 2, else floor(log2 n).
    static int32_t ExponentOfText(const YString& text);

protected:
    YString ValueText(int32_t exponent) const override { return PowerText(exponent, GetFormat()); }
    bool ParseValue(const YString& text, int32_t& exponent) const override;
};
