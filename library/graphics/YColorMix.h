#pragma once

#include <cstdint>

// Each of the four channels of two colour words mixed as (b * weightB + a * (255 -
// weightB)) >> 8, with the weights 0 and 255 taken exactly. Blue with red and green with
// alpha are mixed in the two 16-bit halves of a word: no sum of products exceeds
// 255 * 255, so neither half spills into the other.
constexpr uint32_t MixColorWords(uint32_t a, uint32_t b, uint32_t weightB)
{
    if (weightB == 0)
        return a;
    if (weightB == 255)
        return b;
    const uint32_t weightA = 255 - weightB;
    const uint32_t blueRed = ((a & 0x00FF00FFu) * weightA + (b & 0x00FF00FFu) * weightB) >> 8 & 0x00FF00FFu;
    const uint32_t greenAlpha = ((a >> 8 & 0x00FF00FFu) * weightA + (b >> 8 & 0x00FF00FFu) * weightB) & 0xFF00FF00u;
    return blueRed | greenAlpha;
}
