/*
 * Sorts children by their target into a corner slot or an edge stack, and lays both out as a frame
 * around the middle. Corner children belong to this layout itself, edge children to the stack they
 * are added to. Arrange and ComputeExtent both start from MeasureEdges, so they work with the same
 * band sizes. Arrange returns the rectangle left for the next layout, while ComputeExtent adds the
 * frame to the extent it is handed.
 */
#include "gui/YCornerLayout.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YKeywordSet.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"

#include <algorithm>

namespace
{
// The order must match the Target enum, because the index found here is used as the target: "left"
// is at index 4, which is LeftEdge.
const char* const TargetNames[] = {"corner0", "corner1", "corner2", "corner3", "left", "top", "right", "bottom"};
const YKeywordSet8 Targets(TargetNames);
} // namespace

YCornerLayout::YCornerLayout() = default;

void YCornerLayout::LoadChildProperties(YControl& child, const YDataNode& node)
{
    const int32_t target = Targets.IndexOf(node.GetRequiredAttribute(YHashedString(YString("target"))).ToText());
    // The child is filed first, and only then does its edge stack read the properties for it. A
    // corner child has nothing more to read.
    SetTarget(child, target);
    if (target >= LeftEdge)
        GetEdge(target).LoadChildProperties(child, node);
}

void YCornerLayout::SetTarget(YControl& child, int32_t target)
{
    if (target < TopLeft || target > BottomEdge)
        throw YException(YString::Literal("Invalid target for corner layout."), YErrorGeneral);
    if (target >= LeftEdge)
    {
        GetEdge(target).Add(child);
        child.SetLayoutParameter(0);
        return;
    }
    // A different occupant goes through Remove, which also empties the slot. Setting the same
    // control again keeps it.
    if (corners[target] && corners[target] != &child)
        Remove(*corners[target]);
    Add(child);
    child.SetLayoutPlacement(0);
    corners[target] = &child;
}

void YCornerLayout::Remove(YControl& child)
{
    // The slots are plain pointers, so one left behind would still be measured and placed after
    // the control is gone.
    for (YControl*& corner : corners)
        if (corner == &child)
            corner = nullptr;
    YLayout::Remove(child);
}

// Any number but the first three edges yields the bottom stack, a corner number too, so callers
// check for LeftEdge or above first.
YStackLayout& YCornerLayout::GetEdge(int32_t target)
{
    switch (target)
    {
    case LeftEdge: return leftEdge;
    case TopEdge: return topEdge;
    case RightEdge: return rightEdge;
    default: return bottomEdge;
    }
}

// Hidden corner controls count here, unlike in IsCornerShown: the choice of the gap does not
// change when a corner control is hidden.
bool YCornerLayout::HasCornerControl() const
{
    return std::any_of(std::begin(corners), std::end(corners), [](const YControl* corner) { return corner != nullptr; });
}

bool YCornerLayout::IsCornerShown(int32_t corner) const
{
    return corners[corner] && corners[corner]->IsVisible();
}

YCornerLayout::Edges YCornerLayout::MeasureEdges(YControl& control)
{
    Edges edges;
    YLayoutExtent left, right, top, bottom;
    leftEdge.ComputeMinimumExtent(control, left);
    rightEdge.ComputeMinimumExtent(control, right);
    topEdge.ComputeMinimumExtent(control, top);
    bottomEdge.ComputeMinimumExtent(control, bottom);
    edges.left = left.FrameWidth;
    edges.right = right.FrameWidth;
    // The two columns stand side by side between the top and bottom rows, so the taller one
    // decides the height needed there.
    edges.acrossY = std::max(left.ContentHeight, right.ContentHeight);
    edges.top = top.FrameHeight;
    edges.bottom = bottom.FrameHeight;
    edges.acrossX = std::max(top.ContentWidth, bottom.ContentWidth);
    // A corner control widens the bands it touches to its minimum size.
    auto raise = [this](int32_t corner, int64_t& width, int64_t& height) {
        // For example, a left stack 40 wide and a visible top-left control of at least 60 by 20
        // give a left band of 60 and a top band of at least 20.
        if (IsCornerShown(corner))
        {
            width = std::max<int64_t>(width, corners[corner]->GetMinWidth());
            height = std::max<int64_t>(height, corners[corner]->GetMinHeight());
        }
    };
    raise(TopLeft, edges.left, edges.top);
    raise(TopRight, edges.right, edges.top);
    raise(BottomLeft, edges.left, edges.bottom);
    raise(BottomRight, edges.right, edges.bottom);
    return edges;
}

YRect YCornerLayout::Arrange(YControl& control, const YRect& rect)
{
    const Edges edges = MeasureEdges(control);
    const int64_t gap = HasCornerControl() ? GetGap(YStyleInterface::MetricDefLayoutSpace) : std::max(0, layoutSpace);
    const int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int64_t lw = edges.left, rw = edges.right, th = edges.top, bh = edges.bottom;

    // Edges are inclusive, hence the 1s: in an area from 0 to 99, a left band of 20 covers 0 to 19
    // and a right band of 10 covers 90 to 99.
    const YRect cells[4] = {MakeRect(l, t, l + lw - 1, t + th - 1), MakeRect(r - rw + 1, t, r, t + th - 1),
                            MakeRect(l, b - bh + 1, l + lw - 1, b), MakeRect(r - rw + 1, b - bh + 1, r, b)};
    for (int32_t corner = TopLeft; corner <= BottomRight; ++corner)
        if (IsCornerShown(corner))
            corners[corner]->PlaceInRect(cells[corner]);

    // Each band end that meets a shown corner control keeps the gap to it.
    auto pull = [this, gap](int32_t corner) { return IsCornerShown(corner) ? gap : 0; };
    leftEdge.Arrange(control, MakeRect(l, t + th + pull(TopLeft), l + lw - 1, b - bh - pull(BottomLeft)));
    topEdge.Arrange(control, MakeRect(l + lw + pull(TopLeft), t, r - rw - pull(TopRight), t + th - 1));
    rightEdge.Arrange(control, MakeRect(r - rw + 1, t + th + pull(TopRight), r, b - bh - pull(BottomRight)));
    bottomEdge.Arrange(control, MakeRect(l + lw + pull(BottomLeft), b - bh + 1, r - rw - pull(BottomRight), b));

    // A band without thickness costs no gap: from 0 to 99 with a left band of 20, no right band
    // and a gap of 4, the middle runs from 24 to 99.
    return MakeRect(l + lw + (lw > 0 ? gap : 0), t + th + (th > 0 ? gap : 0), r - rw - (rw > 0 ? gap : 0),
                    b - bh - (bh > 0 ? gap : 0));
}

void YCornerLayout::ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& /*policy*/)
{
    const Edges edges = MeasureEdges(control);
    const int64_t gap = HasCornerControl() ? GetGap(YStyleInterface::MetricDefLayoutSpace) : 0;
    const int64_t k[4] = {IsCornerShown(TopLeft), IsCornerShown(TopRight), IsCornerShown(BottomLeft),
                          IsCornerShown(BottomRight)};
    const int64_t width = edges.left + edges.right + gap * std::max(k[TopLeft] + k[BottomLeft], k[TopRight] + k[BottomRight]);
    const int64_t height = edges.top + edges.bottom + gap * std::max(k[TopLeft] + k[TopRight], k[BottomLeft] + k[BottomRight]);
    Grow(extent.FrameWidth, width);
    Grow(extent.FrameHeight, height);
    // The frame already provides part of the content size, so only the rest counts, but no less
    // than the rows need: content 100, frame 30 and acrossX 80 give max(70, 80) = 80.
    extent.ContentWidth = SaturateInt32(std::max(std::max<int64_t>(0, extent.ContentWidth - width), edges.acrossX));
    extent.ContentHeight = SaturateInt32(std::max(std::max<int64_t>(0, extent.ContentHeight - height), edges.acrossY));
    extent.GapLeft = extent.GapTop = extent.GapRight = extent.GapBottom = 0;
}

// Joins the axis bits of the four stacks; corner controls add none.
uint8_t YCornerLayout::GetPlasticAxes()
{
    return leftEdge.GetPlasticAxes() | rightEdge.GetPlasticAxes() | topEdge.GetPlasticAxes() |
           bottomEdge.GetPlasticAxes();
}
