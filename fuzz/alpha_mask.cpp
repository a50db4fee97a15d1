// "MASK" streams from outside, plain and zlib-compressed (the first input byte picks
// the flag): every load either gives a mask whose coverage all exists or throws
// YException, and a failed load leaves the previous mask whole.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    YAlphaMask mask;
    mask.SetSize(3, 2);
    mask.Fill(9);
    try
    {
        mask.LoadFromMemory(data + 1, int32_t(size - 1), (data[0] & 1) != 0);
    }
    catch (const YException&)
    {
        if (mask.GetWidth() != 3 || mask.GetHeight() != 2 || mask.GetValue(2, 1) != 9)
            std::abort();
        return 0;
    }
    if (!mask.IsEmpty())
    {
        volatile uint8_t last = mask.GetValue(mask.GetWidth() - 1, mask.GetHeight() - 1);
        (void)last;
    }
    return 0;
}
