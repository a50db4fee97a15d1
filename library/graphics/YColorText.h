#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"

// Colours as the text of stored settings.

// Eight upper-case hexadecimal digits: red, green, blue, alpha.
YString ColorToHexText(YColor color);
// The hexadecimal digits up to the first other character. A text of eight characters is
// read as red, green, blue, alpha, whatever number of digits it holds; any other length
// as red, green, blue with alpha 255 (no digits: black).
YColor ParseColorHex(const YTextView& text);
