#pragma once

#include "graphics/YColor.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YControlInterface;
class YFont;
class YStyleInterface;

// The style queries of a drawer made for a control: each goes to the style with the
// control as context and the drawer's draw state. Shared by the bitmap drawer and the
// control drawer, which answer these queries themselves.
class YDrawerStyleContext
{
public:
    YDrawerStyleContext() = default;
    // Reads the control's draw state (none without a control).
    YDrawerStyleContext(YControlInterface* control, YStyleInterface* style);

    // The shadow alpha that a drawer made for the control paints text with: the style's
    // when the control has its text-shadow flag, else 0.
    uint8_t GetTextShadowAlpha() const;

    YAlphaMask* GetStdBitmap(int32_t index) const;
    YBitmap* GetStyleBitmap(int32_t index) const;
    // Index -1 is the control's own font index, or 0 without a control.
    YFont* GetStdFont(int32_t index) const;
    YColor GetStdColor(int32_t index) const;
    YColor AdjustColor(YColor colour) const;
    int32_t GetMetric(int32_t index) const;
    int32_t ScaleX(int32_t value) const;
    int32_t ScaleY(int32_t value) const;

    YControlInterface* control = nullptr;
    YControl* styleContext = nullptr; // the control as the style's queries receive it
    uint8_t drawState = 0;
    YStyleInterface* style = nullptr;
};
