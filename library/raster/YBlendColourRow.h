#pragma once

#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"

#include <cstdint>

// count pixels of one colour at full coverage in mode M, each weighed by the colour's
// alpha: Copy and AlphaBlend run their SIMD rows, every other mode its operator. Built
// out of line once per mode, so that the compiler vectorises each loop on its own
// rather than inside every walker.
template <YBlendMode M>
void BlendColourRow(YColor* target, int32_t count, YColor colour);
