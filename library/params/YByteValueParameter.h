#pragma once

#include "params/YRangedValue.h"

// A small signed integer value (-128 to 127) used for on/off indicators: without a
// display format any text whose first character is not "0" means 1, and the value
// counts as default when it and the default are both zero or both not.
class YByteValueParameter : public YValueParameterEx
{
public:
    YByteValueParameter(const YValueRef<int32_t>& holder, int8_t min, int8_t max);

    void SetText(const YString& text) override;
    bool IsDefault() const override;

protected:
    bool ParseValue(const YString& text, int32_t& x) const override;
};
