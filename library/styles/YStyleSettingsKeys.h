#pragma once

#include "core/YHashedString.h"

// The keys of a style settings node (and of the style document's root), compared
// without regard to case.
struct YStyleSettingsKeys
{
    static constexpr int32_t MainColorCount = 5;
    static constexpr YHashedString MainColor[MainColorCount] = {
        YHashedString::Constant("MainColor0"), YHashedString::Constant("MainColor1"),
        YHashedString::Constant("MainColor2"), YHashedString::Constant("MainColor3"),
        YHashedString::Constant("MainColor4")};
    static constexpr YHashedString InvertColors = YHashedString::Constant("InvertColors");
    static constexpr YHashedString EnableUpperCase = YHashedString::Constant("EnableUpperCase");
    static constexpr YHashedString Resize = YHashedString::Constant("Resize");
    static constexpr YHashedString ColorScheme = YHashedString::Constant("ColorScheme");
    static constexpr YHashedString SetDefaultColors = YHashedString::Constant("SetDefaultColors");
    static constexpr YHashedString Style = YHashedString::Constant("Style");
};
