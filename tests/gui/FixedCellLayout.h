#pragma once

#include "gui/YControl.h"
#include "gui/YLayout.h"

#include <utility>
#include <vector>

// A layout of the tests: it places each of its children in a fixed cell (the owner's
// coordinates) and asks for the cells' bounding box as its frame; what is left for the
// next layout is the rectangle it was given.
class FixedCellLayout : public YLayout
{
public:
    explicit FixedCellLayout(YControl& owner_) : owner(owner_) {}

    using YLayout::Add;
    void Add(YControl& child, const YRect& cell)
    {
        cells.emplace_back(&child, cell);
        child.SetOwnerLayout(this);
    }
    void Detach(YControl& control) override
    {
        std::erase_if(cells, [&](const auto& entry) { return entry.first == &control; });
    }
    YRect Arrange(YControl& /*owner*/, const YRect& rect) override
    {
        ++arranged;
        for (auto& [child, cell] : cells)
            child->PlaceInRect(cell);
        return rect;
    }
    void ComputeMinimumExtent(YControl& /*owner*/, YLayoutExtent& extent) override
    {
        for (const auto& [child, cell] : cells)
        {
            extent.FrameWidth = std::max(extent.FrameWidth, cell.right + 1);
            extent.FrameHeight = std::max(extent.FrameHeight, cell.bottom + 1);
        }
    }
    uint8_t GetPlasticAxes() override
    {
        ++axesAsked;
        return axes;
    }

    YControl& owner;
    std::vector<std::pair<YControl*, YRect>> cells;
    int32_t arranged = 0;
    int32_t axesAsked = 0;
    uint8_t axes = 0;
};

// Makes a fixed-cell layout for the owner, which takes it over.
inline FixedCellLayout& AddFixedCellLayout(YControl& owner)
{
    auto layout = std::make_unique<FixedCellLayout>(owner);
    FixedCellLayout& made = *layout;
    owner.AddLayout(std::move(layout));
    return made;
}
