#include "gui/YBorderLayout.h"

#include "core/YSaturate.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"

#include <algorithm>

namespace
{
int64_t ZoomX(YStyleInterface* style, int64_t length)
{
    return style ? style->ScaleX(SaturateInt32(length)) : length;
}

int64_t ZoomY(YStyleInterface* style, int64_t length)
{
    return style ? style->ScaleY(SaturateInt32(length)) : length;
}
} // namespace

YBorderLayout::YBorderLayout(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_)
    : left(left_), top(top_), right(right_), bottom(bottom_)
{
}

void YBorderLayout::Load(const YDataNode& node)
{
    YLayout::Load(node);
    ReadInt(node, "x1", left);
    ReadInt(node, "y1", top);
    ReadInt(node, "x2", right);
    if (!ReadInt(node, "y2", bottom))
        bottom = top;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::max(right, 0);
    bottom = std::max(bottom, 0);
}

YRect YBorderLayout::Arrange(YControl& control, const YRect& rect)
{
    YStyleInterface* style = control.GetStyle();
    const int64_t l = int64_t(rect.left) + ZoomX(style, left);
    const int64_t t = int64_t(rect.top) + ZoomY(style, top);
    // An area smaller than the margins keeps one pixel.
    const int64_t r = std::max(l, int64_t(rect.right) - ZoomX(style, right));
    const int64_t b = std::max(t, int64_t(rect.bottom) - ZoomY(style, bottom));
    return MakeRect(l, t, r, b);
}

void YBorderLayout::ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& /*policy*/)
{
    YStyleInterface* style = control.GetStyle();
    const int64_t gap = children.IsEmpty() ? 0 : GetGap(YStyleInterface::MetricDefLayoutSpace);
    const int64_t across = ZoomX(style, int64_t(left) + right);
    const int64_t down = ZoomY(style, int64_t(top) + bottom);
    Grow(extent.FrameHeight, down + gap);
    extent.ContentHeight = SaturateInt32(std::max<int64_t>(0, extent.ContentHeight - (down + gap)));
    extent.ContentWidth = SaturateInt32(std::max<int64_t>(extent.ContentWidth, across));
    Grow(extent.FrameWidth, across + gap);
    extent.ContentWidth = SaturateInt32(std::max<int64_t>(0, extent.ContentWidth - (across + gap)));
    extent.ContentHeight = SaturateInt32(std::max<int64_t>(extent.ContentHeight, down));
    extent.GapLeft = extent.GapTop = extent.GapRight = extent.GapBottom = 0;
}
