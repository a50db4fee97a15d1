#include "RasterTestSupport.h"

#include <random>

void MakeNoiseBitmap(YBitmap& bitmap, int32_t width, int32_t height, uint32_t seed)
{
    bitmap.SetSize(width, height);
    std::mt19937 random(seed);
    for (int64_t i = 0; i < int64_t(width) * height; ++i)
    {
        uint32_t word = random();
        // Weights 0 and 255 and transparent targets often, so every branch is taken.
        switch (word % 5)
        {
        case 0: word |= 0xFF000000u; break;
        case 1: word &= 0x00FFFFFFu; break;
        default: break;
        }
        bitmap.GetPixels()[i] = YColor(word);
    }
}
