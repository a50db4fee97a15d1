/*
 * Declares the row kernels in SSE2, AVX2 and AVX-512 forms that share one signature per kernel.
 * The argument macros serve the declarations here and, in YBlendRows.cpp, both the SSE2
 * definitions and the function types of the dispatch tables, so a changed parameter reaches all of
 * them together.
 */
#pragma once

#include "graphics/YColor.h"

#include <cstdint>

// The bodies of the row kernels of YBlendRows.h, one per instruction set; only a body
// the processor runs may be called. Tests name them directly.

#define Y_COPY_PIXEL_ROW_ARGS YColor *target, const YColor *source, int32_t count
// The macros carry parameter names as well as types, and the definitions use those names; renaming
// one here breaks the bodies that forward it.
#define Y_ALPHA_BLEND_SOURCE_ROW_ARGS YColor *target, const YColor *source, int32_t count, uint32_t opacity
#define Y_ALPHA_BLEND_MASK_ROW_ARGS YColor *target, const uint8_t *coverage, int32_t count, YColor colour
#define Y_COLOUR_ROW_ARGS YColor *target, int32_t count, YColor colour
#define Y_MIX_SHIFTED_ROW_ARGS                                                                                       \
    YColor *samples, const YColor *upper, const YColor *lower, int32_t count, uint32_t columnWeight, uint32_t rowWeight
void CopyPixelRowSse2(Y_COPY_PIXEL_ROW_ARGS);
void CopyPixelRowAvx2(Y_COPY_PIXEL_ROW_ARGS);
void CopyPixelRowAvx512(Y_COPY_PIXEL_ROW_ARGS);
void AlphaBlendSourceRowSse2(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
void AlphaBlendSourceRowAvx2(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
void AlphaBlendSourceRowAvx512(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
void AlphaBlendMaskRowSse2(Y_ALPHA_BLEND_MASK_ROW_ARGS);
void AlphaBlendMaskRowAvx2(Y_ALPHA_BLEND_MASK_ROW_ARGS);
void AlphaBlendMaskRowAvx512(Y_ALPHA_BLEND_MASK_ROW_ARGS);

void FillPixelRowSse2(Y_COLOUR_ROW_ARGS);
void FillPixelRowAvx2(Y_COLOUR_ROW_ARGS);
void FillPixelRowAvx512(Y_COLOUR_ROW_ARGS);
void AlphaBlendColourRowSse2(Y_COLOUR_ROW_ARGS);
void AlphaBlendColourRowAvx2(Y_COLOUR_ROW_ARGS);
void AlphaBlendColourRowAvx512(Y_COLOUR_ROW_ARGS);
// Sample i also reads pixel i + 1, so upper and lower must each hold count + 1 readable pixels: 5
// for a count of 4.
void MixShiftedRowSse2(Y_MIX_SHIFTED_ROW_ARGS);
void MixShiftedRowAvx2(Y_MIX_SHIFTED_ROW_ARGS);
void MixShiftedRowAvx512(Y_MIX_SHIFTED_ROW_ARGS);
