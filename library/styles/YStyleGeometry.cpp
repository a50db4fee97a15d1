#include "core/YSaturate.h"
#include "gui/YControl.h"
#include "styles/YStyle.h"
#include "styles/YStyleMetrics.h"

#include <algorithm>

// How a control's look turns into borders, caption space and content rectangles, and
// when its content is painted inverted.

namespace
{
bool IsTableLook(int32_t look)
{
    return look >= 0 && look < YStyle::LookCount;
}

bool HasCaption(const YControl& control)
{
    return control.GetCaptionType() != 0;
}

int32_t Twice(int32_t value)
{
    return SaturateInt32(2 * int64_t(value));
}
} // namespace

YPoint YStyle::GetControlBorders(YControl& control, bool inner)
{
    if (control.HasWindowFrame())
        return YPoint{GetMetric(YStyleMetrics::WindowBorderSizeX), GetMetric(YStyleMetrics::WindowBorderSizeY)};
    const int32_t look = control.GetControlType();
    return IsTableLook(look) ? GetElementBorders(look, inner) : YPoint{};
}

void YStyle::SetCaptionTop(YControl& control, YRect& rect)
{
    if (HasCaption(control))
        rect.top = GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), control.HasWindowFrame());
}

int32_t YStyle::AddBorderSize(YControl& control, bool vertical, int32_t size)
{
    const YPoint border = GetControlBorders(control, false);
    return SaturateInt32(int64_t(size) + 2 * int64_t(vertical ? border.y : border.x));
}

int32_t YStyle::SubtractBorderSize(YControl& control, bool vertical, int32_t size)
{
    const YPoint border = GetControlBorders(control, false);
    return SaturateInt32(int64_t(size) - 2 * int64_t(vertical ? border.y : border.x));
}

void YStyle::GetContentRects(YControl& control, int32_t width, int32_t height, YRect& body, YRect& content)
{
    const auto inside = [&](YPoint border) {
        return YRect{border.x, border.y, SaturateInt32(int64_t(width) - 1 - border.x),
                     SaturateInt32(int64_t(height) - 1 - border.y)};
    };
    body = inside(GetControlBorders(control, false));
    SetCaptionTop(control, body);
    content = control.HasWindowFrame() ? body : inside(GetControlBorders(control, true));
    SetCaptionTop(control, content);
}

bool YStyle::IsInCaption(YControl& control, YPoint point)
{
    if (HasCaption(control))
        return point.y < GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), false);
    return point.y < GetControlBorders(control, true).y;
}

YPoint YStyle::GetBorderOverlap(YControl& control)
{
    if (!IsTableLook(control.GetControlType()))
        return YPoint{};
    const YPoint border = GetControlBorders(control, false);
    return YPoint{std::max(0, -Twice(border.x)), std::max(0, -Twice(border.y))};
}

YPoint YStyle::GetDefaultLayoutBorders(YControl& control)
{
    const int32_t look = control.GetControlType();
    return IsTableLook(look) ? defaultLayoutBorders[look] : YPoint{};
}

void YStyle::SetDefaultLayoutBorders(int32_t look, YPoint borders)
{
    if (IsTableLook(look))
        defaultLayoutBorders[look] = borders;
}

YPoint YStyle::GetCaptionInsets(YControl& control)
{
    if (HasCaption(control))
        return YPoint{0, GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), control.HasWindowFrame())};
    return YPoint{0, Twice(GetControlBorders(control, true).y)};
}

YPoint YStyle::ContentSizeToControlSize(YControl& control, YPoint contentSize, bool inner)
{
    const YPoint border = GetControlBorders(control, inner);
    const int64_t height =
        HasCaption(control)
            ? int64_t(contentSize.y) + border.y +
                  GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), control.HasWindowFrame())
            : int64_t(contentSize.y) + 2 * int64_t(border.y);
    return YPoint{SaturateInt32(int64_t(contentSize.x) + 2 * int64_t(border.x)), SaturateInt32(height)};
}

void YStyle::ClearWindowHeight(YControl& window)
{
    window.SetMinimumSize(window.GetMinWidth(), 0);
    window.SetSize(window.GetWidth(), 0);
}

bool YStyle::IsContentInverted(YControl& control, uint8_t /*state*/)
{
    return control.IsContentInverted() != control.GetInversionToggle();
}

bool YStyle::ApplyInversionMode(YControl& control, int32_t mode, YColor fill)
{
    switch (mode)
    {
    case 0:
        control.SetContentInverted(false);
        return false;
    case 1:
        control.SetContentInverted(true);
        return false;
    case 2:
        control.SetContentInverted(control.GetParent() && control.GetParent()->IsContentInverted());
        return true;
    case 3:
    {
        YStyleInterface* style = &control.GetLook();
        if (auto* base = dynamic_cast<YStyleBase*>(style); base && control.GetWindowControl())
            style = base->GetStyleForWindow(*control.GetWindowControl());
        const int32_t red = fill.GetRed();
        const int32_t green = fill.GetGreen();
        const int32_t blue = fill.GetBlue();
        const int32_t brightness = style->GetMetric(YStyleMetrics::AutoColorInvertPhysical) != 0
                                       ? (red * 19595 + green * 38469 + blue * 7471) >> 16
                                       : std::max({red, green, blue});
        control.SetContentInverted(brightness >= style->GetMetric(YStyleMetrics::AutoColorInvertLimit));
        return false;
    }
    default:
        return false;
    }
}

int32_t YStyle::GetDefaultLayoutBorder(YControl& control, int32_t axis)
{
    const YPoint borders = GetDefaultLayoutBorders(control);
    return axis == 0 ? borders.x : borders.y;
}

int32_t YStyle::OuterToContent(YControl& control, int32_t axis, int32_t length)
{
    return SubtractBorderSize(control, axis != 0, length);
}

int32_t YStyle::ContentToOuter(YControl& control, int32_t axis, int32_t length)
{
    return AddBorderSize(control, axis != 0, length);
}

bool YStyle::IsDragArea(YControl& window, int32_t pointX, int32_t pointY)
{
    return IsInCaption(window, YPoint{pointX, pointY});
}
