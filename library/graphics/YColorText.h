#pragma once

#include "core/YString.h"

#include <cstdint>

// Colour words (byte 0 blue, 1 green, 2 red, 3 alpha) as the text of stored settings.

// Eight upper-case hexadecimal digits: red, green, blue, alpha.
YString ColorToHexText(uint32_t color);
// The hexadecimal digits up to the first other character: eight digits are red, green,
// blue, alpha; any other count is red, green, blue with alpha 255 (none: opaque black).
uint32_t ParseColorHex(const YTextView& text);
