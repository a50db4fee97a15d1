/*
 * Stacks the children over one area, shows the first visible one there and reports the size of the
 * largest, so that switching pages does not change the extent.
 */
#include "gui/YOverlayLayout.h"

#include "core/YSaturate.h"
#include "gui/YControl.h"

#include <algorithm>

YRect YOverlayLayout::Arrange(YControl& /*control*/, const YRect& rect)
{
    for (YControl* child : children)
        if (child->IsVisible())
        {
            child->PlaceInRect(rect);
            // The shown child takes the whole area, so nothing is left over for the caller; with
            // no visible child all of rect is returned.
            return YRect();
        }
    return rect;
}

void YOverlayLayout::ComputeExtent(YControl& /*control*/, YLayoutExtent& extent, const YLayoutSizePolicy& policy)
{
    // Hidden pages count too, so that showing another page keeps the size.
    int64_t height = 0;
    for (const YControl* child : children)
        height = std::max(height, policy.GetHeight(*child));
    int64_t width = 0;
    // Widths come second because the width of a Plastic child is worked out from the final height.
    for (YControl* child : children)
        width = std::max(width, child->HasFlag(YControl::Flag::Plastic) ? PlasticLength(*child, height, 1)
                                                                         : policy.GetWidth(*child));
    extent.ContentWidth = SaturateInt32(std::max<int64_t>(extent.ContentWidth, width));
    extent.ContentHeight = SaturateInt32(std::max<int64_t>(extent.ContentHeight, height));
    extent.GapLeft = extent.GapTop = extent.GapRight = extent.GapBottom = 0;
}

uint8_t YOverlayLayout::GetPlasticAxes()
{
    uint8_t axes = 0;
    for (YControl* child : children)
        axes |= child->GetPlasticAxes();
    return axes;
}
