#pragma once

#include "graphics/YAlphaMask.h"

#include <atomic>
#include <cstdint>
#include <memory>

// One rendered glyph of a face. A record is loaded once, also when the face has no glyph
// for its code (then it is all zero: no advance, no mask).
struct YGlyph
{
    // Set last, once the fields are written: a reader that sees it needs no lock.
    std::atomic<bool> loaded{false};
    int32_t index = 0;      // FreeType's glyph index; 0 when the face has none
    int32_t advanceX = 0;   // 26.6 fixed point
    int32_t advanceY = 0;   // whole pixels
    int32_t leftBearing = 0;
    int32_t topBearing = 0;
    std::unique_ptr<YAlphaMask> mask; // none when the rendering has no pixels
};
