#pragma once

#include "raster/YDrawerToYBitmap.h"

// The drawer of a native window without OpenGL: the software drawer on the window's back
// buffer. Size, clip and every drawing operation are the software drawer's; the style
// queries (standard and style bitmaps, fonts, colours, colour adjustment, metrics,
// scaling, state flags) go to the parent drawer that the control base's painting sets,
// as they do for the OpenGL drawer. Without a parent they get neutral answers (no bitmap
// or font, colour 0, colours unchanged, metric 0, values unscaled) and the state flags
// stay on this drawer.
class YDrawerCPUEmulated : public YDrawerToYBitmap
{
public:
    explicit YDrawerCPUEmulated(YBitmap* backBuffer);

    void SetParentDrawer(YDrawer* drawer) { parent = drawer; }

    YAlphaMask* GetStdBitmap(int32_t index) override;
    YBitmap* GetStyleBitmap(int32_t index) override;
    YFont* GetStdFont(int32_t index) override;
    YColor GetStdColor(int32_t index) override;
    YColor AdjustColor(YColor colour) override;
    int32_t GetMetric(int32_t index) override;
    int32_t ScaleX(int32_t value) override;
    int32_t ScaleY(int32_t value) override;
    uint8_t GetStateFlags() override;
    void SetStateFlags(uint8_t state) override;
};
