#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "styles/YStyleImageLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

class YDataNode;
struct YStyleElementContext;

// One image of a style element state: its layout block, its bitmap (adjusted and
// recoloured by the main colours at load) and a most-recently-used cache of copies
// recoloured by control colourise colours.
class YStyleImage
{
public:
    // More copies than this never stay: an insertion first trims the cache to one less.
    static constexpr int32_t MaxCachedCopies = 33;

    YStyleImage() = default;
    // A deep copy: layout, bitmap and cached copies.
    YStyleImage(const YStyleImage& source);
    YStyleImage& operator=(const YStyleImage&) = delete;

    // Reads the image's layout (defaults: the state's), its bitmap (the required "id"
    // resource), decodes film strips ("knobcompression" 1 and 2) and applies the style's
    // inversion, "changecontrast", "changebrightness", "changesaturation",
    // "multiplysaturation" and the main colours.
    void Load(YDataNode& node, const YStyleElementContext& style, const YStyleImageLayout& stateLayout);

    // The bitmap recoloured by the colourise colour through the record (the state's):
    // found in the cache and moved to its front, or made, colourised and put in front.
    const YBitmap& GetColorizedCopy(YColor colorize, const YStyleColorization& record);
    int32_t GetCachedCopyCount() const { return int32_t(cache.size()); }
    // The key of a cached copy, most recent first.
    YColor GetCachedCopyKey(int32_t index) const { return cache[size_t(index)].key; }

    // The turned image: the bitmap a quarter turn clockwise, the cache dropped, and the
    // layout's width and height values exchanged.
    void Rotate90();

    YStyleImageLayout layout;
    YBitmap bitmap;

private:
    struct CachedCopy
    {
        YColor key;
        std::unique_ptr<YBitmap> bitmap;
    };
    std::vector<CachedCopy> cache;
};
