#include "simd/YByteScrambler.h"

#include "platform/YKernel.h"

namespace
{
// The key evolution constants; they must stay the same wherever scrambled data is read.
constexpr uint8_t KeyAddend = 0x3B;
constexpr uint8_t KeyMask = 0xA7;

// A byte loop gains nothing from wider registers, so every level runs this one body.
void ScrambleBytes(uint8_t* bytes, int32_t count, uint8_t* key)
{
    uint8_t k = *key;
    for (int32_t i = 0; i < count; ++i)
    {
        bytes[i] ^= k;
        k = static_cast<uint8_t>(static_cast<uint8_t>(k + KeyAddend) ^ KeyMask);
    }
    *key = k;
}

constexpr YKernelBodies<void(uint8_t*, int32_t, uint8_t*)> ScramblerBodies{ScrambleBytes, ScrambleBytes,
                                                                           ScrambleBytes};
}

void XorScrambleBytes(uint8_t* bytes, int32_t count, uint8_t* key)
{
    YKernel<ScramblerBodies>::Call(bytes, count, key);
}
