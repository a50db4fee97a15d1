#pragma once

#include <cstdint>

// A rectangle of pixels with all four edges inclusive: the width is right - left + 1.
// It is empty when right < left or bottom < top; (0, 0, -1, -1) is the empty rectangle
// that every reset writes.
struct YRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;

    constexpr bool IsEmpty() const { return right < left || bottom < top; }
    constexpr int32_t GetWidth() const { return right - left + 1; }
    constexpr int32_t GetHeight() const { return bottom - top + 1; }
    constexpr bool operator==(const YRect&) const = default;
};
