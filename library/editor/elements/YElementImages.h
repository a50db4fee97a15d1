#pragma once

#include "core/YHashedString.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YDataNode;
class YDrawer;
class YImageLibrary;
class YImageSet;
struct YColorizeSettings;

// How an element draws one of its pictures into its rectangle.
struct YImagePaint
{
    YPoint corner;            // border sizes in description pixels; x 0 stretches the whole picture
    double resize = 1.0;      // the picture's size factor
    uint8_t bitmapAlpha = 255; // the picture's own opacity
    uint8_t disabledAlpha = 30;
};

// What the painting used: the border scale, the reference width (description pixels)
// and the width of the bitmap drawn.
struct YImagePaintResult
{
    bool painted = false;
    double scale = 1.0;
    int32_t referenceWidth = 0;
    int32_t bitmapWidth = 0;

    // The scale of the element's own geometry: the border scale without the variant's.
    double GetGeometryScale() const;
};

// Loads the image the attribute names, with its numbered variants, from the library; an
// empty or unknown name leaves the set empty.
void LoadImageSet(YImageSet& set, const YDataNode& element, const YHashedString& key, YImageLibrary* library,
                  const YColorizeSettings& colorize);
// The size of the set's reference entry (its last), 0 by 0 for an empty set.
YPoint GetReferenceSize(const YImageSet& set);
// Paints the normal set (or, while disabled, the disabled set when it has pictures, else
// the normal one at the disabled alpha) into (0, 0, width - 1, height - 1), keeping the
// corner borders at the drawn size of the picture. Nothing for an empty normal set.
YImagePaintResult PaintImageSet(YDrawer& drawer, YImageSet& normal, YImageSet& disabled, const YImagePaint& paint,
                                int32_t width, int32_t height, double zoomX, bool enabled);
