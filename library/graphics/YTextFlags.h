#pragma once

#include <cstdint>

// The alignment flags of every text drawing and measuring call. Neither HCenter nor Right:
// left-aligned; neither Bottom nor VCenter: top-aligned. Other bits are ignored.
using YTextFlags = uint8_t;

enum : YTextFlags
{
    TextHCenter = 1,
    TextRight = 2,
    TextJustify = 3,   // both bits: stretched to both edges except last lines
    TextBottom = 4,
    TextVCenter = 8,   // wins over TextBottom
    TextSingleLine = 0x10
};
