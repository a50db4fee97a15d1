#include "editor/elements/YCustomSlider.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "editor/elements/YBoundedCoordinate.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"
#include "graphics/YImage.h"
#include "params/YValueObject.h"

#include <algorithm>

namespace
{
YRect Intersect(const YRect& a, const YRect& b)
{
    return YRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

YRect WholeBitmap(const YBitmap& bitmap)
{
    return YRect{0, 0, int32_t(bitmap.GetWidth()) - 1, int32_t(bitmap.GetHeight()) - 1};
}

YPointF ToPointF(YPoint p)
{
    return YPointF{double(p.x), double(p.y)};
}
}

YImageSet& YCustomSlider::ImagePair::Choose(bool enabled, uint8_t s, uint8_t& opacity)
{
    if (!enabled && disabled.GetCount() > 0)
    {
        opacity = 255;
        return disabled;
    }
    opacity = s;
    return normal;
}

YCustomSlider::YCustomSlider(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YDragValueControl(parent, identifier, value, owned)
{
    SetDragState(uint8_t(GetDragState() | HalfCoarse));
}

YCustomSlider::~YCustomSlider() = default;

void YCustomSlider::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&handle.normal, &handle.disabled, &shadow.normal, &shadow.disabled, &background.normal, &background.disabled, &highlight.normal, &highlight.disabled});
}

void YCustomSlider::Load(YDataNode& element, YImageLibrary* library)
{
    YDataNode* colorize = element.FindSubItem(YString::Literal("colorize"));
    YDataNode* colorizeBackground = element.FindSubItem(YString::Literal("colorizebg"));
    YColorizeSettings handleColors;
    YColorizeSettings backgroundColors;
    if (colorize || colorizeBackground)
    {
        if (colorize)
            handleColors = ReadColorizeSettings(*colorize);
        if (colorizeBackground)
            backgroundColors = ReadColorizeSettings(*colorizeBackground);
    }
    else
        handleColors = backgroundColors = ReadColorizeSettings(element);

    const bool sized = element.HasAttribute("size");
    if (sized)
    {
        const YPoint size = GetPointAttribute(element, "size", YPoint{});
        SetSize(size.x, size.y);
        vertical = ReadIntAttribute(element, "vertical", size.y >= size.x ? 1 : 0) != 0;
    }
    LoadImageSet(handle.normal, element, "image", library, handleColors);
    LoadImageSet(handle.disabled, element, "imagedisabled", library, handleColors);
    LoadImageSet(shadow.normal, element, "imageshadow", library, handleColors);
    LoadImageSet(shadow.disabled, element, "imageshadowdisabled", library, handleColors);
    LoadImageSet(background.normal, element, "imagebg", library, backgroundColors);
    LoadImageSet(background.disabled, element, "imagebgdisabled", library, backgroundColors);
    LoadImageSet(highlight.normal, element, "imagehighlight", library, backgroundColors);
    LoadImageSet(highlight.disabled, element, "imagehighlightdisabled", library, backgroundColors);

    if (background.normal.GetCount() > 0 || highlight.normal.GetCount() > 0)
    {
        bgSmaller = GetPointAttribute(element, "bgsmaller", YPoint{});
        bgShift = GetPointAttribute(element, "bgshift", YPoint{});
        border = ReadIntAttribute(element, "border", 0);
        bgCorner = GetPointAttribute(element, "bgcorner", YPoint{});
        start = ReadIntAttribute(element, "start", 0);
        if (highlight.normal.GetCount() > 0)
            highlightAlpha = uint8_t(ReadIntAttribute(element, "highlightalpha", 255));
    }
    subPixel = ReadFlagAttribute(element, "subpixel", true);
    shadowAlpha = uint8_t(ReadIntAttribute(element, "shadowalpha", 128));
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    bitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalpha", 255));
    backgroundBitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalphabg", 255));
    if (element.HasAttribute("color"))
        barColor = GetColorAttribute(element, "color", barColor);
    if (element.HasAttribute("colorbg"))
        backgroundColor = GetColorAttribute(element, "colorbg", backgroundColor);

    if (sized)
    {
        if (element.HasAttribute("pos0"))
        {
            pathMode = true;
            pos0 = ToPointF(GetPointAttribute(element, "pos0", YPoint{}));
            pos1 = ToPointF(GetPointAttribute(element, "pos1", YPoint{}));
            pos2 = ToPointF(GetPointAttribute(element, "pos2", YPoint{}));
            const YPoint picture = GetReferenceSize(handle.normal);
            handleCentre = YPointF{double(picture.x / 2), double(picture.y / 2)};
        }
    }
    else
        LoadSize(element);

    const bool horizontalDrag = element.HasAttribute("verticaldragging") &&
                                ReadIntAttribute(element, "verticaldragging", 1) == 0;
    SetDragState(uint8_t(horizontalDrag ? GetDragState() | HorizontalDrag : GetDragState() & ~HorizontalDrag));
    SetStepDivisor(ComputeStepDivisor(GetValueObject()));
}

void YCustomSlider::LoadSize(YDataNode& element)
{
    vertical = ReadIntAttribute(element, "vertical", 1) != 0;
    if (handle.normal.GetCount() == 0)
        throw YException(YString::Literal("Slider requires size if there are no images."), 0);
    const YPoint picture = GetReferenceSize(handle.normal);
    if (background.normal.GetCount() > 0)
    {
        const YPoint track = GetReferenceSize(background.normal);
        SetSize(track.x, track.y);
    }
    else if (vertical)
        SetSize(picture.x, element.GetRequiredAttribute("height").ToInt());
    else
        SetSize(ReadIntAttribute(element, "width", 0), picture.y);
}

YRectF YCustomSlider::GetHandleRect()
{
    const YValueObject* value = GetValueObject();
    const double v = value ? value->GetNormalizedQuantized() : 0.0;
    int32_t W = 0;
    int32_t H = 0;
    GetCollapseAwareSize(W, H);
    const YPoint picture = GetReferenceSize(handle.normal);
    if (pathMode)
    {
        const double t = 2 * v;
        const YPointF p = t <= 1 ? YPointF{pos0.x * (1 - t) + pos1.x * t, pos0.y * (1 - t) + pos1.y * t}
                                 : YPointF{pos1.x * (2 - t) + pos2.x * (t - 1), pos1.y * (2 - t) + pos2.y * (t - 1)};
        const double left = (p.x - handleCentre.x) * zoom.x;
        const double top = (p.y - handleCentre.y) * zoom.y;
        return YRectF{left, top, left + ScaleLength(picture.x, zoom.x), top + ScaleLength(picture.y, zoom.y)};
    }
    // In doubles: description values may be as large as an int32 holds.
    if (vertical)
    {
        const double d = picture.x > 0 ? double(int64_t(W) * picture.y / picture.x) : 0.0;
        const double b = ScaleLength(border, zoom.y);
        const double bottom = (H - 1) - (v * (H - d - 2 * b) + b);
        return YRectF{0, bottom + 1 - d, double(W - 1), bottom};
    }
    const double d = picture.y > 0 ? double(int64_t(H) * picture.x / picture.y) : 0.0;
    const double b = ScaleLength(border, zoom.x);
    const double left = b + v * (W - d - 2 * b);
    return YRectF{left, 0, left + d - 1, double(H - 1)};
}

void YCustomSlider::InvalidateWithFollower()
{
    Invalidate();
    if (follower)
        follower->Invalidate();
}

void YCustomSlider::Actualise()
{
    InvalidateWithFollower();
}

double YCustomSlider::PaintTrackImage(YDrawer& drawer, ImagePair& images, const YRect& track, bool enabled,
                                      uint8_t s, int32_t factor)
{
    int32_t W = 0;
    int32_t H = 0;
    GetCollapseAwareSize(W, H);
    uint8_t opacity = 255;
    YImageSet& set = images.Choose(enabled, s, opacity);
    const YPoint reference = GetReferenceSize(images.normal);
    YBitmap* bitmap = bgCorner.x != 0 ? set.GetBitmapForSize(ScaleLength(reference.x, zoom.x), false)
                                      : set.GetBitmapForSize(W, true);
    if (!bitmap)
        return 1.0;
    if (factor >= 0)
        opacity = CombineAlpha(opacity, uint32_t(factor));
    const int32_t bw = std::max(int32_t(bitmap->GetWidth()), 1);
    const int32_t bh = int32_t(bitmap->GetHeight());
    const int32_t rw = std::max(reference.x, 1);
    const int32_t borderX = int32_t(int64_t(bw) * bgCorner.x / rw);
    const int32_t borderY = int32_t(int64_t(bgCorner.y) * bh / std::max(reference.y, 1));
    const double used = drawer.PaintBitmapWithBorders(track, *bitmap, WholeBitmap(*bitmap), borderX, borderY, 0, 0, 0,
                                                      CombineAlpha(backgroundBitmapAlpha, opacity),
                                                      YBlendMode::AlphaBlend, zoom.x * rw / bw);
    return used * bw / rw;
}

bool YCustomSlider::Paint(YDrawer& drawer)
{
    int32_t W = 0;
    int32_t H = 0;
    GetCollapseAwareSize(W, H);
    if (W <= 0 || H <= 0 || !IsShown())
        return false;
    const bool enabled = IsEnabledInTree();
    const uint8_t s = enabled ? 255 : disabledAlpha;
    const YValueObject* value = GetValueObject();
    double lo = 0.0;
    double hi = 0.5;
    if (value)
    {
        const double v = value->GetNormalizedQuantized();
        const double origin = value->GetReferenceNormalized();
        lo = std::min(v, origin);
        hi = std::max(v, origin);
    }
    if (backgroundColor.GetAlpha() != 0)
        drawer.FillRectangle(YRect{0, 0, W - 1, H - 1}, FadeColor(backgroundColor, s), YBlendMode::AlphaBlend);

    const int64_t sx = ScaleLength(bgSmaller.x, zoom.x);
    const int64_t sy = ScaleLength(bgSmaller.y, zoom.y);
    const int64_t hx = ScaleLength(bgShift.x, zoom.x);
    const int64_t hy = ScaleLength(bgShift.y, zoom.y);
    const YRect track{BoundedCoordinate(sx + hx), BoundedCoordinate(sy + hy), BoundedCoordinate(W + hx - sx - 1), BoundedCoordinate(H + hy - sy - 1)};
    if (track.left > track.right || track.top > track.bottom)
    {
        PaintHandle(drawer, enabled, s);
        return false;
    }

    const double g = background.normal.GetCount() > 0 ? PaintTrackImage(drawer, background, track, enabled, s, -1) : 1.0;
    const int64_t e = ScaleLength(start, g);
    YRect bar;
    if (vertical)
    {
        const int64_t length = int64_t(track.bottom) - track.top - 2 * e;
        bar = YRect{track.left, BoundedCoordinate(track.bottom - e - ScaleLength(hi, double(length))), track.right,
                    BoundedCoordinate(track.bottom - e - ScaleLength(lo, double(length)))};
    }
    else
    {
        const int64_t length = int64_t(track.right) - track.left - 2 * e;
        bar = YRect{BoundedCoordinate(track.left + e + ScaleLength(lo, double(length))), track.top,
                    BoundedCoordinate(track.left + e + ScaleLength(hi, double(length))), track.bottom};
    }
    if (barColor.GetAlpha() != 0)
        drawer.FillRectangle(bar, FadeColor(barColor, s), YBlendMode::AlphaBlend);

    if (highlight.normal.GetCount() > 0 && hi - lo >= 0.001)
    {
        const YRect clip = drawer.GetClipRect();
        const YRect shown = Intersect(bar, clip);
        if (shown.left <= shown.right && shown.top <= shown.bottom)
        {
            drawer.SetClipRect(shown);
            PaintTrackImage(drawer, highlight, track, enabled, s, highlightAlpha);
            drawer.SetClipRect(clip);
        }
    }
    PaintHandle(drawer, enabled, s);
    return false;
}

void YCustomSlider::PaintHandle(YDrawer& drawer, bool enabled, uint8_t s)
{
    if (handle.normal.GetCount() == 0)
        return;
    const YRectF rect = GetHandleRect();
    const int32_t width = ScaleLength(rect.right - rect.left, 1.0);
    const YRect whole{BoundedCoordinate(ScaleLength(rect.left, 1.0)), BoundedCoordinate(ScaleLength(rect.top, 1.0)),
                      BoundedCoordinate(ScaleLength(rect.right, 1.0)), BoundedCoordinate(ScaleLength(rect.bottom, 1.0))};
    const bool onPixels = !subPixel || (rect.left == whole.left && rect.top == whole.top &&
                                        rect.right == whole.right && rect.bottom == whole.bottom);
    const auto draw = [&](const YBitmap& bitmap, uint8_t opacity) {
        if (!onPixels)
            drawer.StretchBlt(rect, bitmap, WholeBitmap(bitmap), opacity, YBlendMode::AlphaBlend);
        else if (whole.GetWidth() == int32_t(bitmap.GetWidth()) && whole.GetHeight() == int32_t(bitmap.GetHeight()))
            drawer.BitBlt(whole, bitmap, YPoint{0, 0}, opacity, YBlendMode::AlphaBlend); // nothing to scale
        else
            drawer.StretchBlt(whole, bitmap, WholeBitmap(bitmap), opacity, YBlendMode::AlphaBlend);
    };
    uint8_t opacity = 255;
    if (shadow.normal.GetCount() > 0)
    {
        YImageSet& set = shadow.Choose(enabled, s, opacity);
        if (const YBitmap* bitmap = set.GetBitmapForSize(width, true))
            draw(*bitmap, CombineAlpha(bitmapAlpha, CombineAlpha(opacity, shadowAlpha)));
    }
    YImageSet& set = handle.Choose(enabled, s, opacity);
    if (const YBitmap* bitmap = set.GetBitmapForSize(width, true))
        draw(*bitmap, CombineAlpha(bitmapAlpha, opacity));
}
