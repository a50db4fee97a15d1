// The blit row bodies for AVX512.
#include "raster/YBlendRowBodies.h"
#include "raster/YBlendRowBodies.inl"

void CopyPixelRowAvx512(Y_COPY_PIXEL_ROW_ARGS)
{
    CopyPixelRowBody(target, source, count);
}

void AlphaBlendSourceRowAvx512(Y_ALPHA_BLEND_SOURCE_ROW_ARGS)
{
    AlphaBlendSourceRowBody(target, source, count, opacity);
}

// The coverage and colour names come from the macro; renaming a parameter there means changing
// this call as well.
void AlphaBlendMaskRowAvx512(Y_ALPHA_BLEND_MASK_ROW_ARGS)
{
    AlphaBlendMaskRowBody(target, coverage, count, colour);
}

// Y_COLOUR_ROW_ARGS also declares AlphaBlendColourRowAvx512, so the two signatures change
// together.
void FillPixelRowAvx512(Y_COLOUR_ROW_ARGS)
{
    FillPixelRowBody(target, count, colour);
}

void AlphaBlendColourRowAvx512(Y_COLOUR_ROW_ARGS)
{
    AlphaBlendColourRowBody(target, count, colour);
}

void MixShiftedRowAvx512(Y_MIX_SHIFTED_ROW_ARGS)
{
    MixShiftedRowBody(samples, upper, lower, count, columnWeight, rowWeight);
}
