#include "editor/elements/YCustomUnits.h"

#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "graphics/YDrawer.h"
#include "params/YParameter.h"
#include "params/YValueObject.h"

#include <algorithm>

YCustomUnits::YCustomUnits(YControl* parent, const YString& identifier, YParameter& source_)
    : YDragValueControl(parent, identifier, source_.GetValueObject(), false), source(source_)
{
    SetNoBackground(true);
}

void YCustomUnits::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&image, &disabledImage});
}

void YCustomUnits::Load(YDataNode& element, YImageLibrary* library)
{
    font.Load(element);
    const YColorizeSettings colorize = ReadColorizeSettings(element);
    LoadImageSet(image, element, "image", library, colorize);
    LoadImageSet(disabledImage, element, "imagedisabled", library, colorize);
    corner = GetPointAttribute(element, "corner", corner);
    highlightCorner = GetPointAttribute(element, "hlcorner", corner);
    highlightOffset = GetPointAttribute(element, "hloffset", highlightOffset);
    highlightBorder = GetPointAttribute(element, "hlborder", highlightBorder);
    resize = ReadNumberAttribute(element, "resize", 1.0);
    bitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalpha", 255));
    if (ReadIntAttribute(element, "hl", 0) == 0)
        highlightColor.SetAlpha(0);
    else
    {
        if (element.GetAttributes().Find("hlcolor"))
            highlightColor = GetColorAttribute(element, "hlcolor", YColor());
        else
            highlightColor = FadeColor(font.GetColor(),
                                       uint8_t(ReadIntAttribute(element, "hlalpha", DefaultHighlightAlpha)));
        highlightRound = ReadIntAttribute(element, "hlround", 0);
    }
    const YPoint size = NonNegativeSize(element.GetAttributes().Find("size") ? GetPointAttribute(element, "size", YPoint{})
                                                                             : GetReferenceSize(image));
    SetSize(size.x, size.y);
}

YRect YCustomUnits::GetHighlightTrack(double g) const
{
    int32_t w = 0;
    int32_t h = 0;
    GetCollapseAwareSize(w, h);
    const int32_t ux = ScaleLength(highlightCorner.x, g);
    const int32_t uy = ScaleLength(highlightCorner.y, g);
    const int32_t offsetX = ScaleLength(highlightOffset.x, zoom.x);
    const int32_t offsetY = ScaleLength(highlightOffset.y, zoom.y);
    const int32_t borderX = ScaleLength(highlightBorder.x, zoom.x);
    const int32_t borderY = ScaleLength(highlightBorder.y, zoom.y);
    return YRect{ClampToInt32(int64_t(offsetX) + borderX + ux), ClampToInt32(int64_t(offsetY) + borderY + uy),
                 ClampToInt32(int64_t(w) - 1 + offsetX - borderX - ux),
                 ClampToInt32(int64_t(h) - 1 + offsetY - borderY - uy)};
}

void YCustomUnits::PaintHighlight(YDrawer& drawer, double g)
{
    const YValueObject* value = GetValueObject();
    if (!value || highlightColor.GetAlpha() == 0)
        return;
    const YRect track = GetHighlightTrack(g);
    if (track.right < track.left)
        return;
    const double span = double(track.right) - double(track.left);
    const auto position = [&](double normalized) {
        return ClampToInt32(std::clamp(int64_t(track.left) + ScaleLength(normalized, span), int64_t(track.left),
                                       int64_t(track.right)));
    };
    const int32_t j = position(value->GetReferenceNormalized());
    const int32_t k = position(value->GetNormalizedQuantized());
    const YRect bar{std::min(j, k), track.top, std::max(j, k), track.bottom};
    const YColor colour = IsEnabledInTree() ? highlightColor : FadeColor(highlightColor, font.GetDisabledAlpha());
    if (highlightRound == 0)
    {
        drawer.FillRectangle(bar, colour, YBlendMode::AlphaBlend);
        return;
    }
    const YRect saved = drawer.GetClipRect();
    const YRect clip = YRectIntersection(saved, bar);
    if (!clip.IsEmpty())
    {
        drawer.SetClipRect(clip);
        drawer.FillRoundRectangle(track, ScaleLength(highlightRound, g), colour, YBlendMode::AlphaBlend);
        drawer.SetClipRect(saved);
    }
}

bool YCustomUnits::Paint(YDrawer& drawer)
{
    const YString text = source.GetValueText();
    if (text.IsEmpty())
        return false;
    double g = resize * zoom.x;
    if (image.GetCount() > 0)
    {
        int32_t w = 0;
        int32_t h = 0;
        GetCollapseAwareSize(w, h);
        YImagePaint paint;
        paint.corner = corner;
        paint.resize = resize;
        paint.bitmapAlpha = bitmapAlpha;
        paint.disabledAlpha = font.GetDisabledAlpha();
        const YImagePaintResult painted =
            PaintImageSet(drawer, image, disabledImage, paint, w, h, zoom.x, IsEnabledInTree());
        if (painted.painted)
            g = painted.GetGeometryScale();
    }
    font.UpdateFont(zoom);
    PaintHighlight(drawer, g);
    font.DrawText(drawer, *this, font.FormatText(text), zoom);
    return false;
}
