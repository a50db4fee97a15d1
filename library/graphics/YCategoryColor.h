#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"

// The fixed colour of an effect category ("Dynamics", "Reverb", ...): whole names first
// (case and accents folded), then parts of the name (ASCII case ignored); any other
// name gives UnknownCategoryColor. Alpha is always 255.
YColor CategoryColor(const YString& name);

inline constexpr YColor UnknownCategoryColor = YColor(0xFF4F6C7Fu);
