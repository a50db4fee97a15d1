#include "editor/elements/YCustomXYPad.h"

#include "core/YException.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "editor/elements/YBoundedCoordinate.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"

#include <algorithm>


YCustomXYPad::YCustomXYPad(YControl* parent, const YString& identifier, YValueObject* xValue, YValueObject* yValue)
    : YXYPad(parent, identifier, YString(), xValue, YString(), yValue, false, false, 4)
{
    SetControlType(NoBackgroundLook);
    SetPadFlags(0); // the pictures show the pad: no value text, no names
}

void YCustomXYPad::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&handle, &disabledHandle, &background, &disabledBackground});
}

void YCustomXYPad::Load(YDataNode& element, YImageLibrary* library)
{
    const YColorizeSettings handleColors = ReadColorizeSettings(element);
    YDataNode* colorizeBackground = element.FindSubItem(YString::Literal("colorizebg"));
    if (!colorizeBackground)
        colorizeBackground = element.AddSubItem(YString::Literal("colorizebg"));
    const YColorizeSettings backgroundColors = ReadColorizeSettings(*colorizeBackground);

    LoadImageSet(handle, element, "image", library, handleColors);
    LoadImageSet(disabledHandle, element, "imagedisabled", library, handleColors);
    if (handle.GetCount() == 0)
        throw YException(YString::Literal("No images are available for an XY pad."), 0);
    LoadImageSet(background, element, "imagebg", library, backgroundColors);
    LoadImageSet(disabledBackground, element, "imagebgdisabled", library, backgroundColors);
    corner = GetPointAttribute(element, "corner", YPoint{});
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    border = GetPointAttribute(element, "border", border);
    backgroundColor = GetColorAttribute(element, "colorbg", backgroundColor);
    lineColor = GetColorAttribute(element, "colorlines", lineColor);
    if (element.HasAttribute("handlesize"))
    {
        const int32_t size = ReadIntAttribute(element, "handlesize", 1);
        handleSize = YPoint{size, size};
    }
    else
        handleSize = GetReferenceSize(handle);
    resize = ReadNumberAttribute(element, "resize", 1.0);
    backgroundResize = ReadNumberAttribute(element, "resizebg", 1.0);
    if (element.HasAttribute("circle"))
    {
        const bool circle = (ReadIntAttribute(element, "circle", 0) & 1) != 0;
        SetOptions(uint8_t(circle ? GetOptions() | CircleMode : GetOptions() & ~CircleMode));
    }
    coloredLines = uint8_t(ReadIntAttribute(element, "coloredlines", 1)) != 0;
    paintLines = uint8_t(ReadIntAttribute(element, "paintlines", 0)) != 0;
    bitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalpha", 255));
    backgroundBitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalphabg", 255));
    const YPoint size = ReadPair(YString(element.GetRequiredAttribute("size").GetText()));
    SetSize(size.x, size.y);
}

void YCustomXYPad::SetPointCount(int32_t n)
{
    if (n == 4)
        return;
    SetOptions(uint8_t(GetOptions() | CircleMode));
    YXYPad::SetPointCount(n);
}

YRect YCustomXYPad::GetPadRect()
{
    const YRect rect = YXYPad::GetPadRect();
    return YRect{SaturateInt32(int64_t(rect.left) + handleInset.x), SaturateInt32(int64_t(rect.top) + handleInset.y),
                 SaturateInt32(int64_t(rect.right) - handleInset.x),
                 SaturateInt32(int64_t(rect.bottom) - handleInset.y)};
}

int32_t YCustomXYPad::ScaleMetric(int32_t size)
{
    return ScaleLength(size, zoom.x);
}

void YCustomXYPad::PaintContents(YDrawer& drawer)
{
    int32_t W = 0;
    int32_t H = 0;
    GetCollapseAwareSize(W, H);
    const bool enabled = IsEnabledInTree();
    if (backgroundColor.GetAlpha() != 0)
        drawer.FillRectangle(YRect{0, 0, W - 1, H - 1}, FadeColor(backgroundColor, enabled ? 255 : disabledAlpha),
                             YBlendMode::AlphaBlend);
    YImagePaint backgroundPaint;
    backgroundPaint.corner = corner;
    backgroundPaint.resize = backgroundResize;
    backgroundPaint.bitmapAlpha = backgroundBitmapAlpha;
    backgroundPaint.disabledAlpha = disabledAlpha;
    PaintImageSet(drawer, background, disabledBackground, backgroundPaint, W, H, zoom.x, enabled);

    const YPoint picture = GetReferenceSize(handle);
    const int32_t hw = ScaleLength(ScaleLength(picture.x, zoom.x), resize);
    YBitmap* bitmap = nullptr;
    uint8_t opacity = 255;
    if (enabled)
        bitmap = handle.GetBitmapForSize(hw, true);
    else if (disabledHandle.GetCount() > 0)
        bitmap = disabledHandle.GetBitmapForSize(hw, true);
    else
    {
        bitmap = handle.GetBitmapForSize(hw, true);
        opacity = disabledAlpha;
    }
    const auto inset = [this](int32_t margin, int32_t size, double z) {
        return SaturateInt32(int64_t(ScaleLength(margin, z)) + (int64_t(ScaleLength(ScaleLength(size, z), resize)) + 1) / 2);
    };
    // A margin beyond the element's size means nothing; held there, the pad area stays a
    // rectangle the base can measure whatever the description says.
    const int32_t width = std::max(W, 0);
    const int32_t height = std::max(H, 0);
    handleInset = YPoint{std::clamp(inset(border.x, handleSize.x, zoom.x), -width, width),
                         std::clamp(inset(border.y, handleSize.y, zoom.y), -height, height)};

    int32_t x = 0;
    int32_t y = 0;
    if ((GetOptions() & CircleMode) && paintLines)
    {
        const YPoint position = PaintPad(drawer, lineColor, coloredLines, false);
        x = position.x;
        y = position.y;
    }
    else
    {
        double fx = 0;
        double fy = 0;
        GetHandlePosition(fx, fy);
        x = int32_t(fx);
        y = int32_t(fy);
    }
    if (!bitmap)
        return;
    const int32_t hh = ScaleLength(ScaleLength(picture.y, zoom.y), resize);
    const int64_t left = int64_t(x) - hw / 2;
    const int64_t top = int64_t(y) - hh / 2;
    const YRect target{BoundedCoordinate(left), BoundedCoordinate(top), BoundedCoordinate(left + hw - 1),
                       BoundedCoordinate(top + hh - 1)};
    drawer.StretchBlt(target, *bitmap, YRect{0, 0, int32_t(bitmap->GetWidth()) - 1, int32_t(bitmap->GetHeight()) - 1},
                      CombineAlpha(bitmapAlpha, opacity), YBlendMode::AlphaBlend);
}
