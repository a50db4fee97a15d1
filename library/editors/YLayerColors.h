#pragma once

#include "graphics/YColor.h"

#include <array>

// The colours the graph editors give their layers by layer number: ten opaque colours
// from hue, saturation and value, a brighter shade (value 120) and a darker one (value
// 60) by turns; the last two repeat the first two. What layers past the table get is
// the editor's choice.
const std::array<YColor, 10>& GetLayerColors();
