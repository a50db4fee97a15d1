#pragma once

#include "params/YRangedValue.h"

// An integer value with a range whose one special value shows a text of its own ("Off"
// for a quantization of 1), in its display text and in its list of entries.
class YSpecialTextIntValue : public YValueParameterEx
{
public:
    YSpecialTextIntValue(const YValueRef<int32_t>& holder, int32_t min, int32_t max, int32_t specialValue,
                         const YString& specialText)
        : YValueParameterEx(holder, min, max), specialValue(specialValue), specialText(specialText)
    {
    }

    int32_t GetSpecialValue() const { return specialValue; }
    const YString& GetSpecialText() const { return specialText; }

protected:
    YString ValueText(int32_t x) const override;

private:
    int32_t specialValue;
    YString specialText;
};
