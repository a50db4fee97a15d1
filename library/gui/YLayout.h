#pragma once

#include "graphics/YRect.h"

#include <cstdint>

class YControl;

// The base of the layouts that arrange a control's children. A control owns its layouts
// and deletes them through this base; a child placed by a layout knows it as its owner
// layout and leaves it through Detach when it moves to another parent.
//
// The control drives two passes through its layouts, in the order of its layout array:
// the minimum-size pass (YControl::Layout) asks each for its share of the control's
// minimum size, and the arrange pass (YControl::UpdatePlacement) hands each the part of
// the client rectangle the previous ones left and gives the rest to the client-layout
// control.
class YLayout
{
public:
    YLayout() = default;
    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;
    virtual ~YLayout() = default;

    // Takes the control out of the layout.
    virtual void Detach(YControl& control) = 0;
    // Places the layout's children in their cells of rect (the owner's coordinates) and
    // answers what is left for the next layout; the base places nothing.
    virtual YRect Arrange(YControl& /*owner*/, const YRect& rect) { return rect; }
    // Adds the layout's share to the minimum-size pass's eight numbers: the frame the
    // layout takes along the edges, what the area left over must measure, and the
    // trailing gaps towards that area on each side. The base adds nothing.
    virtual void ComputeMinimumExtent(YControl& /*owner*/, int32_t& /*frameWidth*/, int32_t& /*frameHeight*/,
                                      int32_t& /*contentWidth*/, int32_t& /*contentHeight*/, int32_t& /*gapLeft*/,
                                      int32_t& /*gapTop*/, int32_t& /*gapRight*/, int32_t& /*gapBottom*/)
    {
    }
    // Bit 0: the layout stretches its children's widths with their plastic heights, bit 1
    // the other way round.
    virtual uint8_t GetPlasticAxes() { return 0; }
};
