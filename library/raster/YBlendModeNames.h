#pragma once

#include "graphics/YBlendMode.h"

// The names of the blend modes, indexed by value (None first); styles name modes by them.
inline constexpr const char* YBlendModeNames[YBlendModeLast + 1] = {
    "None",       "AlphaBlend", "Combine", "Modulate", "Screen", "ModulateScreen", "ScreenModulate",
    "Color",      "ColorWithSaturation", "ColorMulSaturation", "CopyS", "CopyV", "Copy", "Overlay",
    "Invert",     "Add",        "Subtract", "Average", "Min",    "Max",            "Lighten",
    "Darken",     "Difference", "IncContrast", "DecContrast", "LightenByContrast", "DarkenByContrast"};

// The name of a mode, or null for a value outside None..DarkenByContrast.
constexpr const char* GetBlendModeName(YBlendMode mode)
{
    const int32_t value = int32_t(mode);
    return value >= 0 && value <= YBlendModeLast ? YBlendModeNames[value] : nullptr;
}

// Calls X(Name) for every drawing mode, AlphaBlend to DarkenByContrast: explicit
// instantiations of the per-mode routines use it.
#define Y_FOR_EACH_BLEND_MODE(X)                                                                                    \
    X(AlphaBlend) X(Combine) X(Modulate) X(Screen) X(ModulateScreen) X(ScreenModulate) X(Color)                     \
        X(ColorWithSaturation) X(ColorMulSaturation) X(CopyS) X(CopyV) X(Copy) X(Overlay) X(Invert) X(Add)           \
            X(Subtract) X(Average) X(Min) X(Max) X(Lighten) X(Darken) X(Difference) X(IncContrast) X(DecContrast)   \
                X(LightenByContrast) X(DarkenByContrast)
