#pragma once

#include <cstdint>

// How a drawing operation combines what it draws with the pixels of the target. None,
// and any value outside AlphaBlend..DarkenByContrast, draws nothing.
enum class YBlendMode : int32_t
{
    None = 0,
    AlphaBlend = 1,
    Combine = 2,
    Modulate = 3,
    Screen = 4,
    ModulateScreen = 5,
    ScreenModulate = 6,
    Color = 7,
    ColorWithSaturation = 8,
    ColorMulSaturation = 9,
    CopyS = 10,
    CopyV = 11,
    Copy = 12,
    Overlay = 13,
    Invert = 14,
    Add = 15,
    Subtract = 16,
    Average = 17,
    Min = 18,
    Max = 19,
    Lighten = 20,
    Darken = 21,
    Difference = 22,
    IncContrast = 23,
    DecContrast = 24,
    LightenByContrast = 25,
    DarkenByContrast = 26
};

inline constexpr int32_t YBlendModeFirst = 1;
inline constexpr int32_t YBlendModeLast = 26;
