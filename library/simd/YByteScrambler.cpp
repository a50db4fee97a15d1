#include "simd/YByteScrambler.h"

namespace
{
// The key evolution constants; they must stay the same wherever scrambled data is read.
constexpr uint8_t KeyAddend = 0x3B;
constexpr uint8_t KeyMask = 0xA7;
}

void XorScrambleBytes(uint8_t* bytes, int32_t count, uint8_t* key)
{
    uint8_t k = *key;
    for (int32_t i = 0; i < count; ++i)
    {
        bytes[i] ^= k;
        k = static_cast<uint8_t>(static_cast<uint8_t>(k + KeyAddend) ^ KeyMask);
    }
    *key = k;
}
