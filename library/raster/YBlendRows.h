#pragma once

#include "graphics/YColor.h"

#include <cstdint>

// The row bodies of the most used blits, dispatched to the SSE2, AVX2 or AVX-512 body;
// every body gives exactly the result of the scalar operator.

// count pixels copied unchanged.
void CopyPixelRow(YColor* target, const YColor* source, int32_t count);
// AlphaBlend of count source pixels, weight ((source alpha + 1) * opacity) >> 8.
void AlphaBlendSourceRow(YColor* target, const YColor* source, int32_t count, uint32_t opacity);
// AlphaBlend of one colour through count coverage bytes, weight ((alpha + 1) * coverage) >> 8.
void AlphaBlendMaskRow(YColor* target, const uint8_t* coverage, int32_t count, YColor colour);
// count pixels set to colour.
void FillPixelRow(YColor* target, int32_t count, YColor colour);
// AlphaBlend of one colour over count pixels at the weight of its alpha (the mask row at
// full coverage: ((alpha + 1) * 255) >> 8 = alpha).
void AlphaBlendColourRow(YColor* target, int32_t count, YColor colour);
