#pragma once

#include "graphics/YBitmap.h"
#include "gui/YControl.h"

#include <cstdint>

// The hue, saturation and value field of the colour editor: a 256 x 256 plane of two of
// the three components beside a 24-pixel bar of the third (the mode names the bar's
// component). A left press or drag on the plane sets the plane's two components, one on
// the bar (from x = 264 on) sets the bar's component; either posts OnChange.
class YColorField : public YControl
{
public:
    enum Mode : int32_t
    {
        HueMode = 0,
        SaturationMode = 1,
        ValueMode = 2
    };
    static constexpr int32_t PlaneSize = 256;
    static constexpr int32_t BarWidth = 24;
    static constexpr int32_t BarX = PlaneSize + 16;
    // Presses from here on are on the bar.
    static constexpr int32_t BarHitX = 264;
    static constexpr int32_t CursorRadius = 4;

    YColorField(YControl* parent, const YString& identifier);

    // The bar's colours for the current components (row 0 at the top is component 255).
    void UpdateBar();
    // The plane's colours for the current components.
    void UpdateField();
    const YBitmap& GetPlane() const { return plane; }
    const YBitmap& GetBar() const { return bar; }
    // The component the bar shows, and the two the plane shows along x and up y.
    uint8_t GetBarComponent() const;
    YPoint GetPlanePosition() const;

    // 312 x 256, not scaled.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // The plane, its cursor ring (black on light, white on dark), the bar and its marks.
    void PaintContents(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;

    uint8_t H = 0;
    uint8_t S = 128;
    uint8_t V = 128;
    int32_t mode = HueMode;

private:
    // Sets the components from a point in control coordinates, repaints, posts OnChange.
    void PressAt(int32_t pointX, int32_t pointY);

    YBitmap plane{PlaneSize, PlaneSize};
    YBitmap bar{BarWidth, PlaneSize};
};
