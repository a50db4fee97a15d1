#pragma once

#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <cstdint>

// The editor's background as the software drawer paints it at one size, kept between
// repaints: a full repaint then copies it instead of resampling the picture again.
class YBackgroundLayer
{
public:
    // The layer for the picture at width x height in the given form; paint(drawer) draws
    // it afresh (origin at the layer's top left) when any of them differs from last time
    // and returns the rectangle it covered.
    template <typename Paint>
    const YBitmap& Get(const YBitmap* picture, int32_t width, int32_t height, int32_t form, Paint&& paint)
    {
        if (picture != shown || width != layer.GetWidth() || height != layer.GetHeight() || form != shownForm)
        {
            layer.SetSize(width, height);
            YDrawerToYBitmap drawer(&layer, nullptr, nullptr);
            painted = paint(drawer);
            shown = picture;
            shownForm = form;
        }
        return layer;
    }
    // What the last paint covered; the rest of the layer holds nothing to show.
    const YRect& GetPainted() const { return painted; }
    // Forgets the layer (the picture it came from is going).
    void Clear() { shown = nullptr; }
    // Forgets the layer and frees its pixels.
    void Free()
    {
        Clear();
        layer.Clear();
    }

private:
    YBitmap layer;
    const YBitmap* shown = nullptr;
    int32_t shownForm = 0;
    YRect painted{0, 0, -1, -1};
};
