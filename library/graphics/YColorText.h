#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"

// Colours as the text of stored settings.

// Eight upper-case hexadecimal digits: red, green, blue, alpha.
YString ColorToHexText(YColor color);
// The hexadecimal digits up to the first other character: eight digits are red, green,
// blue, alpha; any other count is red, green, blue with alpha 255 (none: opaque black).
YColor ParseColorHex(const YTextView& text);
