// The blit row bodies for AVX2.
#include "raster/YBlendRowBodies.h"
#include "raster/YBlendRowBodies.inl"

// Y_COPY_PIXEL_ROW_ARGS supplies the parameter list, so the names passed on in the call have to
// match the ones the macro declares.
void CopyPixelRowAvx2(Y_COPY_PIXEL_ROW_ARGS)
{
    CopyPixelRowBody(target, source, count);
}

void AlphaBlendSourceRowAvx2(Y_ALPHA_BLEND_SOURCE_ROW_ARGS)
{
    AlphaBlendSourceRowBody(target, source, count, opacity);
}

void AlphaBlendMaskRowAvx2(Y_ALPHA_BLEND_MASK_ROW_ARGS)
{
    AlphaBlendMaskRowBody(target, coverage, count, colour);
}

// Takes the same parameter macro as AlphaBlendColourRowAvx2, so a change to it reaches both.
void FillPixelRowAvx2(Y_COLOUR_ROW_ARGS)
{
    FillPixelRowBody(target, count, colour);
}

void AlphaBlendColourRowAvx2(Y_COLOUR_ROW_ARGS)
{
    AlphaBlendColourRowBody(target, count, colour);
}

void MixShiftedRowAvx2(Y_MIX_SHIFTED_ROW_ARGS)
{
    MixShiftedRowBody(samples, upper, lower, count, columnWeight, rowWeight);
}
