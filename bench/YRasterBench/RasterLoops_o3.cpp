// The blit rows as the compiler vectorises them at -O3.
#include "YRasterBench/RasterLoops.h"

#include "graphics/YBlendOperator.h"
#include "raster/YBlendModeNames.h"

namespace
{
// Mixes the three low bytes of s into d at weight w, 0 to 255, keeping d's top byte on each path.
// At w = 128, bytes of 200 in d and 100 in s give (200 * 127 + 100 * 128) >> 8 = 149.
inline uint32_t AlphaBlend(uint32_t d, uint32_t s, uint32_t w)
{
    // The weights add up to 255 but the shift divides by 256, so at w = 0 the sum below would turn
    // 200 into 199; both ends are therefore answered exactly.
    if (w == 0)
        return d;
    if (w == 255)
        return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((d >> shift) & 0xFF) * (255 - w) + ((s >> shift) & 0xFF) * w) >> 8) << shift;
    return out;
}
} // namespace

void LoopCopyRow(uint32_t* target, const uint32_t* source, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        target[i] = source[i];
}

void LoopAlphaBlendRow(uint32_t* target, const uint32_t* source, int32_t count, uint32_t opacity)
{
    for (int32_t i = 0; i < count; ++i)
        target[i] = AlphaBlend(target[i], source[i], (((source[i] >> 24) + 1) * opacity) >> 8);
}

void LoopAlphaBlendMaskRow(uint32_t* target, const uint8_t* coverage, int32_t count, uint32_t colour)
{
    const uint32_t alpha = colour >> 24;
    for (int32_t i = 0; i < count; ++i)
        target[i] = AlphaBlend(target[i], colour, ((alpha + 1) * coverage[i]) >> 8);
}

void LoopFillRow(uint32_t* target, int32_t count, uint32_t colour)
{
    for (int32_t i = 0; i < count; ++i)
        target[i] = colour;
}

void LoopAlphaBlendFillRow(uint32_t* target, int32_t count, uint32_t colour)
{
    // The + 1 brings back the alpha itself: 128 gives (129 * 255) >> 8 = 128.
    const uint32_t weight = (((colour >> 24) + 1) * 255) >> 8;
    for (int32_t i = 0; i < count; ++i)
        target[i] = AlphaBlend(target[i], colour, weight);
}

template <YBlendMode M>
void LoopBlendFillRow(YColor* target, int32_t count, YColor colour)
{
    for (int32_t i = 0; i < count; ++i)
        ApplyBlend<M>(target[i], colour, colour.GetAlpha());
}

// The template's body is visible only here, so other sources can link just the modes instantiated
// by this list.
#define Y_INSTANTIATE(name) template void LoopBlendFillRow<YBlendMode::name>(YColor*, int32_t, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
