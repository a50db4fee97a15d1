#pragma once

#include "core/YKeywordSet.h"

// The names of the 27 blend modes in the order of their numbers, "None" to
// "DarkenByContrast": the style's element reader turns an "op" name into its mode with
// IndexOf (case ignored; -1 for another name).
using YKeywordSet27 = YKeywordSet<27>;

// The set of the blend-mode names, built on its first lookup.
const YKeywordSet27& GetBlendModeKeywords();
