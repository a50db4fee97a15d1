#include "dialogs/YColorField.h"

#include "core/YEventDispatcher.h"
#include "graphics/YColorHSV.h"
#include "graphics/YDrawer.h"
#include "styles/YStyleLook.h"

#include <algorithm>

namespace
{
constexpr int32_t ContentWidth = 312;
constexpr int32_t LeftMarkStart = 264;
constexpr int32_t LeftMarkEnd = 271;
constexpr int32_t RightMarkStart = 296;
constexpr int32_t RightMarkEnd = 304;
constexpr int32_t LightLuminance = 128;

YColor HSV(uint8_t hue, uint8_t saturation, uint8_t value)
{
    YColor colour(0xFF000000u);
    HSVToRGB(colour, hue, saturation, value);
    return colour;
}

uint8_t ToByte(int32_t value) { return uint8_t(std::clamp(value, 0, 255)); }
} // namespace

YColorField::YColorField(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(YStyleLook::NoBackground);
    SetFlag(Flag::TabStop, false);
    UpdateBar();
    UpdateField();
}

uint8_t YColorField::GetBarComponent() const
{
    return mode == HueMode ? H : mode == SaturationMode ? S : V;
}

YPoint YColorField::GetPlanePosition() const
{
    switch (mode)
    {
    case HueMode: return YPoint{S, V};
    case SaturationMode: return YPoint{H, V};
    default: return YPoint{H, S};
    }
}

void YColorField::UpdateBar()
{
    YColor* pixels = bar.GetPixels();
    for (int32_t row = 0; row < PlaneSize; ++row)
    {
        const uint8_t level = uint8_t(255 - row);
        const YColor colour = mode == HueMode          ? HSV(level, 255, 255)
                              : mode == SaturationMode ? HSV(H, level, V)
                                                       : HSV(H, S, level);
        std::fill_n(pixels + row * BarWidth, BarWidth, colour);
    }
    bar.SetChanged(true);
}

void YColorField::UpdateField()
{
    YColor* pixels = plane.GetPixels();
    for (int32_t row = 0; row < PlaneSize; ++row)
    {
        const uint8_t up = uint8_t(255 - row);
        YColor* line = pixels + row * PlaneSize;
        for (int32_t x = 0; x < PlaneSize; ++x)
        {
            const uint8_t across = uint8_t(x);
            line[x] = mode == HueMode          ? HSV(H, across, up)
                      : mode == SaturationMode ? HSV(across, S, up)
                                               : HSV(across, up, V);
        }
    }
    plane.SetChanged(true);
}

void YColorField::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    contentWidth = ContentWidth;
    contentHeight = PlaneSize;
}

void YColorField::PaintContents(YDrawer& drawer)
{
    drawer.BitBlt(YRect{0, 0, PlaneSize - 1, PlaneSize - 1}, plane, YPoint{0, 0}, 255, YBlendMode::Copy);
    const YPoint position = GetPlanePosition();
    const YPoint cursor{position.x, 255 - position.y};
    const YColor under = plane.GetPixel(cursor.x, cursor.y);
    const uint32_t luminance = (19595u * under.GetRed() + 38469u * under.GetGreen() + 7471u * under.GetBlue()) >> 16;
    const YColor ring = luminance >= LightLuminance ? YColor(0xFF000000u) : YColor(0xFFFFFFFFu);
    drawer.Circle(cursor, CursorRadius, ring, YBlendMode::AlphaBlend);

    drawer.BitBlt(YRect{BarX, 0, BarX + BarWidth - 1, PlaneSize - 1}, bar, YPoint{0, 0}, 255, YBlendMode::Copy);
    const int32_t markY = 255 - GetBarComponent();
    const YColor mark = drawer.GetStdColor(1);
    drawer.FillRectangle(YRect{LeftMarkStart, markY, LeftMarkEnd, markY}, mark, YBlendMode::AlphaBlend);
    drawer.FillRectangle(YRect{RightMarkStart, markY, RightMarkEnd, markY}, mark, YBlendMode::AlphaBlend);
}

void YColorField::PressAt(int32_t pointX, int32_t pointY)
{
    const uint8_t up = ToByte(255 - pointY);
    if (pointX >= BarHitX)
    {
        (mode == HueMode ? H : mode == SaturationMode ? S : V) = up;
        UpdateField();
    }
    else
    {
        const uint8_t across = ToByte(pointX);
        switch (mode)
        {
        case HueMode: S = across, V = up; break;
        case SaturationMode: H = across, V = up; break;
        default: H = across, S = up; break;
        }
        UpdateBar();
    }
    Invalidate();
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

int32_t YColorField::ProcessEvent(YControlEvent& event)
{
    const bool press = event.Type == YControlEventType::LeftButtonDown;
    const bool drag = event.Type == YControlEventType::MouseMove && HasFlag(Flag::LeftPressed);
    if (!press && !drag)
        return YControl::ProcessEvent(event);
    PressAt(event.X - GetWindowX(), event.Y - GetWindowY());
    return 1;
}
