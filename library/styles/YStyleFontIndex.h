#pragma once

#include "core/YHashedString.h"

#include <cstdint>

class YDataNode;

// The style fonts by name, in the order of their indexes: "normal" 0, "bold" 1, "italic"
// 2, "small" 3, "large1" 4 to "large4" 7.
inline constexpr int32_t StyleFontNameCount = 8;

// The font index an attribute names: the default when the node has no such attribute, 0
// for an empty or unknown name.
int32_t ReadStyleFontIndex(YDataNode& node, const YHashedString& key, int32_t defaultIndex);
