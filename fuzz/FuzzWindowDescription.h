#pragma once
// What the fuzz targets that build windows from descriptions share: attribute reads that
// take any value, a bounded node count, and one layout and paint of the window into a
// bitmap of at most FuzzPaintLimit pixels a side, so that a huge window stays quick.
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <algorithm>
#include <cstdint>

constexpr int32_t FuzzPaintLimit = 256;

inline int32_t IntAttribute(const YDataNode& node, const char* key, int32_t fallback)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
    return attribute ? attribute->Value.ToInt() : fallback;
}

// The nodes of the tree, counted up to a little past the limit.
inline int32_t CountNodes(const YDataNode& node, int32_t limit)
{
    int32_t count = 1;
    for (const YDataNode* sub = node.GetFirstSubItem(); sub && count <= limit; sub = sub->GetNext())
        count += CountNodes(*sub, limit - count);
    return count;
}

// The window's layout (and with geometry its controls' geometry), then a paint.
inline void LayOutAndPaint(YControl& window, bool geometry = true)
{
    window.RelayoutWindow();
    if (geometry)
        window.UpdateGeometryTree();
    const int32_t width = std::clamp(window.GetWidth(), 1, FuzzPaintLimit);
    const int32_t height = std::clamp(window.GetHeight(), 1, FuzzPaintLimit);
    YBitmap pixels(width, height);
    YDrawerToYBitmap drawer(&pixels, nullptr, nullptr);
    window.PerformPaintDispatch(drawer, YRect{0, 0, width - 1, height - 1});
}
