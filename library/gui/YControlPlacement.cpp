// YControl's placement inside the cells its parent's layouts give it.
#include "gui/YControl.h"

#include <algorithm>
#include <limits>

namespace
{
int32_t Saturate(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Start and length of a control along one axis of its cell.
struct Span
{
    int64_t start = 0;
    int64_t length = 0;
};

// A control of fixed length sits at the cell's start (placement bit first), its end (bit
// second) or centred (neither).
Span PlaceFixed(int64_t cellStart, int64_t cellEnd, int64_t border, int64_t length, uint8_t placement, uint8_t first,
                uint8_t second)
{
    if (placement & first)
        return {cellStart + border, length};
    if (placement & second)
        return {cellEnd + 1 - border - length, length};
    return {cellStart + (cellEnd - cellStart + 1 - length) / 2, length};
}
} // namespace

void YControl::PlaceInCell(const YRect& cell)
{
    const int64_t bx = effectiveBorderX, by = effectiveBorderY;
    const int64_t cellWidth = int64_t(cell.right) - cell.left + 1;
    const int64_t cellHeight = int64_t(cell.bottom) - cell.top + 1;
    const bool saveX = HasFlag(Flag::LayoutSaveRatioX), saveY = HasFlag(Flag::LayoutSaveRatioY);
    const bool keepsAspect = saveX && saveY && minWidth > 0 && minHeight > 0;
    Span across, down;
    bool storeHeight = true;
    if (keepsAspect)
    {
        // The largest size of the minimum size's aspect that fits, centred.
        const int64_t s = std::min((cellWidth - 2 * bx) * minHeight, (cellHeight - 2 * by) * minWidth);
        across.length = s / minHeight;
        down.length = s / minWidth;
        across.start = std::max<int64_t>((int64_t(cell.left) + cell.right) / 2 - (across.length + 1) / 2, cell.left + bx);
        down.start = std::max<int64_t>((int64_t(cell.top) + cell.bottom) / 2 - (down.length + 1) / 2, cell.top + by);
    }
    else if (saveX || saveY || layoutPlacement == PlacementFill)
    {
        across = {cell.left + bx, cellWidth - 2 * bx};
        down = {cell.top + by, cellHeight - 2 * by};
    }
    else
    {
        const bool plastic = HasFlag(Flag::Plastic);
        if (layoutRatioX > 0 || plastic)
            across = {cell.left + bx, cellWidth - 2 * bx};
        else
            across = PlaceFixed(cell.left, cell.right, bx, IsCollapsed() ? std::max(width, collapsedWidth) : width,
                                layoutPlacement, 1, 2);
        if (layoutRatioY > 0 || plastic)
            down = {cell.top + by, cellHeight - 2 * by};
        else
        {
            // The collapsed height places the control but does not replace its height.
            storeHeight = !IsCollapsed();
            down = PlaceFixed(cell.top, cell.bottom, by, IsCollapsed() ? collapsedHeight : height, layoutPlacement, 4, 8);
        }
    }
    // A cell too small for the borders leaves the control without extent.
    SetPosition(Saturate(across.start), Saturate(down.start));
    SetSize(Saturate(std::max<int64_t>(across.length, 0)), storeHeight ? Saturate(std::max<int64_t>(down.length, 0)) : height);
    if (parent)
        SetWindowPosition(Saturate(int64_t(parent->GetWindowX()) + x), Saturate(int64_t(parent->GetWindowY()) + y));
}
