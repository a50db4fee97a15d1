/*
 * Blends one colour over a row of pixels, with the loop chosen at compile time: two modes hand the
 * row to kernels that pick their instruction set through YKernel, the others apply the operator
 * pixel by pixel.
 */
#include "raster/YBlendColourRow.h"

#include "graphics/YBlendOperator.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendRows.h"

template <YBlendMode M>
void BlendColourRow(YColor* target, int32_t count, YColor colour)
{
    if constexpr (M == YBlendMode::Copy)
        FillPixelRow(target, count, colour);
    else if constexpr (M == YBlendMode::AlphaBlend)
        AlphaBlendColourRow(target, count, colour);
    else
        for (int32_t i = 0; i < count; ++i)
            ApplyBlend<M>(target[i], colour, colour.GetAlpha());
}

#define Y_INSTANTIATE(name) template void BlendColourRow<YBlendMode::name>(YColor*, int32_t, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
