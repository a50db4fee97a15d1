#include "raster/YBlendRows.h"

#include "raster/YBlendRowBodies.h"
#include "raster/YBlendRowBodies.inl"
#include "simd/YKernel.h"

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

namespace
{
constexpr YKernelBodies<void(Y_COPY_PIXEL_ROW_ARGS)> CopyPixelRowBodies{CopyPixelRowSse2, CopyPixelRowAvx2,
                                                                       CopyPixelRowAvx512};
constexpr YKernelBodies<void(Y_ALPHA_BLEND_SOURCE_ROW_ARGS)> AlphaBlendSourceRowBodies{
    AlphaBlendSourceRowSse2, AlphaBlendSourceRowAvx2, AlphaBlendSourceRowAvx512};
constexpr YKernelBodies<void(Y_ALPHA_BLEND_MASK_ROW_ARGS)> AlphaBlendMaskRowBodies{
    AlphaBlendMaskRowSse2, AlphaBlendMaskRowAvx2, AlphaBlendMaskRowAvx512};
} // namespace

void CopyPixelRow(YColor* target, const YColor* source, int32_t count)
{
    YKernel<CopyPixelRowBodies>::Call(target, source, count);
}

void AlphaBlendSourceRow(YColor* target, const YColor* source, int32_t count, uint32_t opacity)
{
    YKernel<AlphaBlendSourceRowBodies>::Call(target, source, count, opacity);
}

void AlphaBlendMaskRow(YColor* target, const uint8_t* coverage, int32_t count, YColor colour)
{
    YKernel<AlphaBlendMaskRowBodies>::Call(target, coverage, count, colour);
}
