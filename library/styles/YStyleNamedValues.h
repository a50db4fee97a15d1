#pragma once

#include "core/YHashedString.h"

#include <cstdint>

class YDataNode;

// Readers of the named values of style descriptions; names match without regard to case.
// An absent attribute gives the default; an empty text and an unknown name give each
// reader's fallback, named below.

// "Vertical" .. "Horizontal double inverted" (YDrawer::PaintGradientRect kinds); fallback 2.
int32_t ReadStyleGradientType(YDataNode& node, const YHashedString& key, int32_t defaultValue);
// "Normal" .. "Triangle exterior" (YShape kinds); fallback 1.
int32_t ReadStyleCornerType(YDataNode& node, const YHashedString& key, int32_t defaultValue);
// "Not inverted", "Inverted", "By the parent", "Automatic"; fallback 3.
int32_t ReadStyleInversion(YDataNode& node, const YHashedString& key, int32_t defaultValue);
// "Full brightness", "Linear brightness", "Brightness only saturated"; fallback 0.
int32_t ReadStyleColorizationAlgorithm(YDataNode& node, const YHashedString& key, int32_t defaultValue);
// "Stretch", "HPattern", "VPattern", "Pattern", "Disabled" (YBitmapLayout); an absent or
// empty text keeps the default, an unknown name gives 0.
uint8_t ReadStyleFillMode(YDataNode& node, const YHashedString& key, uint8_t defaultValue);
// A YBlendMode name; an absent or empty text keeps the default, an unknown name gives 1
// (AlphaBlend).
int32_t ReadStyleBlendMode(YDataNode& node, const YHashedString& key, int32_t defaultValue);

// Integer and float attributes through the data tree's conversions, else the default.
int32_t ReadStyleInt(YDataNode& node, const YHashedString& key, int32_t defaultValue);
float ReadStyleFloat(YDataNode& node, const YHashedString& key, float defaultValue);

// The inversion modes of a state.
enum YStyleInversion : int32_t
{
    YStyleNotInverted = 0,
    YStyleInverted = 1,
    YStyleInvertedByParent = 2,
    YStyleInvertedAutomatic = 3
};
