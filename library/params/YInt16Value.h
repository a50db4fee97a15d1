#pragma once

#include "params/YRangedValue.h"

// The value type "int16": a 16-bit integer with a range (0 to 1 unless a description says
// otherwise); texts and steps beyond 16 bits are held to its range.
class YInt16Value : public YRangedValue<int16_t>
{
public:
    explicit YInt16Value(const YValueRef<int16_t>& holder = YValueRef<int16_t>(int16_t(0)), int16_t min = 0, int16_t max = 1)
        : YRangedValue<int16_t>(holder, min, max)
    {
    }
};
