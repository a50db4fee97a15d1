#pragma once

#include "params/YRangedValue.h"

// The value type "int64": a 64-bit integer with a range (0 to 1 unless a description says
// otherwise), shown and read as decimal digits or through its format like the 32-bit one.
class YInt64Value : public YRangedValue<int64_t>
{
public:
    explicit YInt64Value(const YValueRef<int64_t>& holder = YValueRef<int64_t>(int64_t(0)), int64_t min = 0, int64_t max = 1)
        : YRangedValue<int64_t>(holder, min, max)
    {
    }
};
