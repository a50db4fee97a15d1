#include "editor/elements/YElementImages.h"

#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YImage.h"
#include "graphics/YImageSet.h"

#include <algorithm>

double YImagePaintResult::GetGeometryScale() const
{
    return scale / (double(std::max(referenceWidth, 1)) / double(std::max(bitmapWidth, 1)));
}

void LoadImageSet(YImageSet& set, const YDataNode& element, const YHashedString& key, YImageLibrary* library,
                  const YColorizeSettings& colorize)
{
    set.Load(ReadImageName(element, key), library, colorize, YString());
}

YPoint GetReferenceSize(const YImageSet& set)
{
    if (set.GetCount() == 0)
        return YPoint{};
    const YBitmap& reference = set.GetImage(set.GetCount() - 1)->GetStoredBitmap();
    return YPoint{int32_t(reference.GetWidth()), int32_t(reference.GetHeight())};
}

YImagePaintResult PaintImageSet(YDrawer& drawer, YImageSet& normal, YImageSet& disabled, const YImagePaint& paint,
                                int32_t width, int32_t height, double zoomX, bool enabled)
{
    YImagePaintResult result;
    if (normal.GetCount() == 0)
        return result;
    const YPoint reference = GetReferenceSize(normal);
    YImageSet* set = &normal;
    uint8_t opacity = 255;
    if (!enabled)
    {
        if (disabled.GetCount() > 0)
            set = &disabled;
        else
            opacity = paint.disabledAlpha;
    }
    const bool borderMode = paint.corner.x != 0;
    YBitmap* bitmap = borderMode ? set->GetBitmapForSize(ScaleLength(reference.x, paint.resize * zoomX), false)
                                 : set->GetBitmapForSize(width, true);
    if (!bitmap)
        return result;
    const int32_t bw = int32_t(bitmap->GetWidth());
    const int32_t bh = int32_t(bitmap->GetHeight());
    const int32_t borderX = int32_t(int64_t(bw) * paint.corner.x / std::max(reference.x, 1));
    const int32_t borderY = int32_t(int64_t(paint.corner.y) * bh / std::max(reference.y, 1));
    const double scale = paint.resize * zoomX * double(std::max(reference.x, 1)) / double(std::max(bw, 1));
    result.scale = drawer.PaintBitmapWithBorders(YRect{0, 0, width - 1, height - 1}, *bitmap,
                                                 YRect{0, 0, bw - 1, bh - 1}, borderX, borderY, 0, 0, 0,
                                                 CombineAlpha(paint.bitmapAlpha, opacity), YBlendMode::AlphaBlend,
                                                 scale);
    result.painted = true;
    result.referenceWidth = reference.x;
    result.bitmapWidth = bw;
    return result;
}
