#pragma once

#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"

#include <cstdint>

// The blit rows as plain loops, compiled at -O3 (RasterLoops_o3.cpp): the reference the
// dispatched SIMD rows must not fall behind.
void LoopCopyRow(uint32_t* target, const uint32_t* source, int32_t count);
void LoopAlphaBlendRow(uint32_t* target, const uint32_t* source, int32_t count, uint32_t opacity);
void LoopAlphaBlendMaskRow(uint32_t* target, const uint8_t* coverage, int32_t count, uint32_t colour);
// The filled-rectangle rows: the colour word stored, and the colour blended at its alpha.
void LoopFillRow(uint32_t* target, int32_t count, uint32_t colour);
void LoopAlphaBlendFillRow(uint32_t* target, int32_t count, uint32_t colour);
// The fill row of any other mode: the scalar operator at the colour's alpha, pixel by pixel.
template <YBlendMode M>
void LoopBlendFillRow(YColor* target, int32_t count, YColor colour);
