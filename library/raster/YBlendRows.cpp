/*
 * Routes each public row function to the form of its kernel that suits the processor. A call goes
 * through YKernel, which is given a constant table of the SSE2, AVX2 and AVX-512 bodies and passes
 * the arguments on unchanged. The SSE2 bodies are defined here as thin wrappers around the shared
 * code of YBlendRowBodies.inl.
 */
#include "raster/YBlendRows.h"

#include "platform/YKernel.h"
#include "raster/YBlendRowBodies.h"
#include "raster/YBlendRowBodies.inl"

// The wrapper gives the shared body a name of its own per instruction set, which the table below
// can point to.
void CopyPixelRowSse2(Y_COPY_PIXEL_ROW_ARGS)
{
    CopyPixelRowBody(target, source, count);
}

void AlphaBlendSourceRowSse2(Y_ALPHA_BLEND_SOURCE_ROW_ARGS)
{
    AlphaBlendSourceRowBody(target, source, count, opacity);
}

void AlphaBlendMaskRowSse2(Y_ALPHA_BLEND_MASK_ROW_ARGS)
{
    AlphaBlendMaskRowBody(target, coverage, count, colour);
}

void FillPixelRowSse2(Y_COLOUR_ROW_ARGS)
{
    FillPixelRowBody(target, count, colour);
}

void AlphaBlendColourRowSse2(Y_COLOUR_ROW_ARGS)
{
    AlphaBlendColourRowBody(target, count, colour);
}

void MixShiftedRowSse2(Y_MIX_SHIFTED_ROW_ARGS)
{
    MixShiftedRowBody(samples, upper, lower, count, columnWeight, rowWeight);
}

namespace
{
// The order is SSE2, AVX2, AVX-512. All three have the same type, so the compiler would accept a
// swapped pair.
constexpr YKernelBodies<void(Y_COPY_PIXEL_ROW_ARGS)> CopyPixelRowBodies{CopyPixelRowSse2, CopyPixelRowAvx2,
                                                                       CopyPixelRowAvx512};
constexpr YKernelBodies<void(Y_ALPHA_BLEND_SOURCE_ROW_ARGS)> AlphaBlendSourceRowBodies{
    AlphaBlendSourceRowSse2, AlphaBlendSourceRowAvx2, AlphaBlendSourceRowAvx512};
constexpr YKernelBodies<void(Y_ALPHA_BLEND_MASK_ROW_ARGS)> AlphaBlendMaskRowBodies{
    AlphaBlendMaskRowSse2, AlphaBlendMaskRowAvx2, AlphaBlendMaskRowAvx512};
constexpr YKernelBodies<void(Y_COLOUR_ROW_ARGS)> FillPixelRowBodies{FillPixelRowSse2, FillPixelRowAvx2,
                                                                   FillPixelRowAvx512};
// This table has the same type as FillPixelRowBodies, yet its kernels blend where those overwrite;
// mixing them up would still compile.
constexpr YKernelBodies<void(Y_COLOUR_ROW_ARGS)> AlphaBlendColourRowBodies{
    AlphaBlendColourRowSse2, AlphaBlendColourRowAvx2, AlphaBlendColourRowAvx512};
constexpr YKernelBodies<void(Y_MIX_SHIFTED_ROW_ARGS)> MixShiftedRowBodies{MixShiftedRowSse2, MixShiftedRowAvx2,
                                                                         MixShiftedRowAvx512};
} // namespace

void CopyPixelRow(YColor* target, const YColor* source, int32_t count)
{
    YKernel<CopyPixelRowBodies>::Call(target, source, count);
}

// Each pixel's own alpha is scaled by opacity: alpha 127 at opacity 128 gives (128 * 128) >> 8 =
// 64.
void AlphaBlendSourceRow(YColor* target, const YColor* source, int32_t count, uint32_t opacity)
{
    YKernel<AlphaBlendSourceRowBodies>::Call(target, source, count, opacity);
}

// One coverage byte belongs to each pixel: alpha 127 through coverage 200 gives (128 * 200) >> 8 =
// 100.
void AlphaBlendMaskRow(YColor* target, const uint8_t* coverage, int32_t count, YColor colour)
{
    YKernel<AlphaBlendMaskRowBodies>::Call(target, coverage, count, colour);
}

void FillPixelRow(YColor* target, int32_t count, YColor colour)
{
    YKernel<FillPixelRowBodies>::Call(target, count, colour);
}

void AlphaBlendColourRow(YColor* target, int32_t count, YColor colour)
{
    YKernel<AlphaBlendColourRowBodies>::Call(target, count, colour);
}

// The same two weights hold for the whole row, because a shift by a fraction of a pixel is equal
// for every sample.
void MixShiftedRow(YColor* samples, const YColor* upper, const YColor* lower, int32_t count, uint32_t columnWeight,
                   uint32_t rowWeight)
{
    YKernel<MixShiftedRowBodies>::Call(samples, upper, lower, count, columnWeight, rowWeight);
}
