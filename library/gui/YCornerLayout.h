#pragma once

#include "gui/YLinearLayout.h"

// Frames the area with four edge bands (left and right columns, top and bottom rows, each
// a stack) and four corner cells, and leaves the middle to the next layout. Controls come
// in only through their "target": "corner0" to "corner3" (top-left, top-right,
// bottom-left, bottom-right; one control each, a new one replaces the old) or "left",
// "top", "right", "bottom" (the edge stacks); Append takes nothing.
class YCornerLayout : public YLayout
{
public:
    enum Target : int32_t
    {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
        LeftEdge = 4,
        TopEdge = 5,
        RightEdge = 6,
        BottomEdge = 7
    };

    YCornerLayout();

    // Reads the required "target" and the edge children's "space"; throws "Invalid
    // target for corner layout." for an unknown target.
    void LoadChildProperties(YControl& child, const YDataNode& node) override;
    // Puts the child into a corner (centred in its cell) or an edge stack.
    void SetTarget(YControl& child, int32_t target);
    void Append(YControl& /*child*/) override {}
    // A corner control that leaves also leaves its corner.
    void Remove(YControl& child) override;
    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;
    uint8_t GetPlasticAxes() override;

    YStackLayout& GetEdge(int32_t target);
    YControl* GetCorner(int32_t corner) const { return corners[corner]; }

private:
    // The band widths and heights, and what the edges need across.
    struct Edges
    {
        int64_t left = 0, right = 0, top = 0, bottom = 0;
        int64_t acrossX = 0, acrossY = 0;
    };
    Edges MeasureEdges(YControl& control);
    bool HasCornerControl() const;
    bool IsCornerShown(int32_t corner) const;

    YStackLayout leftEdge{YStackLayout::Vertical};
    YStackLayout rightEdge{YStackLayout::Vertical};
    YStackLayout topEdge{YStackLayout::Horizontal};
    YStackLayout bottomEdge{YStackLayout::Horizontal};
    YControl* corners[4] = {};
};
