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
// The bilinear samples of a picture moved by a fraction of a pixel: sample i mixes
// upper[i], upper[i + 1], lower[i] and lower[i + 1] as MixColorWords does, first along the
// row at columnWeight, then the two results at rowWeight (weights 0..255 of the second).
void MixShiftedRow(YColor* samples, const YColor* upper, const YColor* lower, int32_t count, uint32_t columnWeight,
                   uint32_t rowWeight);
