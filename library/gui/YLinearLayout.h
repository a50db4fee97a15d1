#pragma once

#include "gui/YLayout.h"

// The common part of side and stack layouts: measuring and placing one column or row of
// children. Per child the layout parameter word is the space placed after it ("space").
// Between children lies the gap max(0, "DefLayoutSpace" + layoutspace).
class YLinearLayout : public YLayout
{
public:
    // Reads the child's "space".
    void LoadChildProperties(YControl& child, const YDataNode& node) override;

    bool IsReversed() const { return reverse; }
    // Places the children from the last to the first, from the far end of the band.
    void SetReversed(bool on) { reverse = on; }

protected:
    explicit YLinearLayout(int32_t direction_) : direction(direction_) {}

    // The sums of a measured column (or row): the ratios of the stretching children, the
    // fixed length (spaces and gaps included), and the lengths of the plastic children
    // that keep (Pf) or stretch (Ps) their length.
    struct Measure
    {
        int64_t ratios = 0;
        int64_t fixed = 0;
        int64_t plasticFixed = 0;
        int64_t plasticStretch = 0;
    };
    // A column of the cross width (vertical) or a row of the cross height; plastic
    // children take their length for it as their current length.
    Measure MeasureLine(int64_t crossLength, const YLayoutSizePolicy& policy, bool vertical);
    // The length a line needs so that each stretching child gets at least its own
    // length when the stretch space is shared by the ratios: length - gap + the largest
    // child length x ratios / its ratio, at least 0.
    int64_t ComputeStretchedLength(int64_t length, int64_t ratios, const YLayoutSizePolicy& policy, bool vertical);
    // Gives the visible children their cells along the line rectangle: fixed children
    // their own length, stretching ones shares of the rest by ratio (the last takes the
    // remainder), each within its limit.
    void PlaceLine(const YRect& line, int64_t fixed, int64_t ratios, bool vertical);
    // Adds a band of the thickness along an edge (a column: the width) to the extent: the
    // frame grows by it, the area left shrinks by it and is at least length across.
    static void TakeBand(YLayoutExtent& extent, bool column, int64_t thickness, int64_t length);
    // The largest length of the visible children across the line.
    int64_t GetBandLength(const YLayoutSizePolicy& policy, bool vertical) const;
    int64_t GetGap() const;

    bool reverse = false;
    int32_t direction;

private:
    int64_t GetSpaceAndGap(const YControl& child) const;
    // A row's child that keeps its minimum size's aspect: the width it gets.
    int64_t AspectWidth(int32_t index, int64_t stretch, const YRect& row) const;
};

// Puts its children in one band along an edge of the area: a column at the left or right
// edge or a row at the top or bottom edge, and hands the rest of the area on.
class YSideLayout : public YLinearLayout
{
public:
    enum Direction : int32_t
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3
    };
    explicit YSideLayout(int32_t side) : YLinearLayout(side) {}

    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;
    void ComputeMinimumExtent(YControl& control, YLayoutExtent& extent) override;
    uint8_t GetPlasticAxes() override;

private:
    // Throws "Invalid side-layout direction." for a direction other than the four.
    void CheckDirection() const;
    bool IsColumn() const { return direction == Left || direction == Right; }
    // The only child when it is plastic and visible, else none.
    YControl* GetSolePlasticChild() const;
};

// Fills the whole area with one column (vertical) or one row (horizontal) of children and
// leaves nothing to the layouts after it.
class YStackLayout : public YLinearLayout
{
public:
    enum Direction : int32_t
    {
        Horizontal = 0,
        Vertical = 1
    };
    explicit YStackLayout(int32_t orientation) : YLinearLayout(orientation) {}

    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;
    uint8_t GetPlasticAxes() override;

private:
    bool IsVertical() const { return direction == Vertical; }
};
