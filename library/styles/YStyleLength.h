#pragma once

#include "core/YHashedString.h"

#include <cstdint>

class YDataNode;

// Lengths and offsets of style descriptions are held within this much either way, so that
// sums and differences of a few of them, zoomed, stay inside the int range.
inline constexpr int32_t MaxStyleLength = 1 << 20;

// An integer attribute (else the default) held to -MaxStyleLength .. MaxStyleLength.
int32_t ReadStyleLength(YDataNode& node, const YHashedString& key, int32_t defaultValue);
