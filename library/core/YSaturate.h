#pragma once

#include <cstdint>

// A 64-bit result (coordinates, sizes, counts) held to the int32 range.
constexpr int32_t SaturateInt32(int64_t value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : int32_t(value);
}
