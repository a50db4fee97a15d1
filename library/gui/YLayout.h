#pragma once

#include "core/YArray.h"
#include "core/YSaturate.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <utility>

class YControl;
class YDataNode;
class YLayout;
class YStyleInterface;

// The numbers a control's layouts fill in turn while its minimum size is computed. The
// frame collects what the layouts take along the edges of the area they receive; the
// content is what the area left over by the layouts so far must measure; the trailing
// gaps hold, per side, the part of the gap towards the left-over area that the last band
// on that side added to the frame (the control drops them when nothing fills that area).
struct YLayoutExtent
{
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    int32_t ContentWidth = 0;
    int32_t ContentHeight = 0;
    int32_t GapLeft = 0;
    int32_t GapTop = 0;
    int32_t GapRight = 0;
    int32_t GapBottom = 0;
};

// How a layout counts a child's length, borders included: the minimum-extent policy counts
// a stretchable child with its minimum and a fixed one with the size it has; the
// current-extent policy counts every child with the size it has now.
class YLayoutSizePolicy
{
public:
    virtual int64_t GetWidth(const YControl& child) const = 0;
    virtual int64_t GetHeight(const YControl& child) const = 0;

    static const YLayoutSizePolicy& MinimumExtent();
    static const YLayoutSizePolicy& CurrentExtent();

protected:
    ~YLayoutSizePolicy() = default;
};

// Adds the layout to the owner's layouts, after those it has; the owner deletes it.
void AttachLayout(YControl& owner, std::unique_ptr<YLayout> layout);

// The base of the layouts that place some of a control's children inside its client area.
// A control applies its layouts in order: the first receives the client rectangle, takes
// part of it for its children and hands the rest to the next; what is left after the last
// belongs to the client-layout control. A child is placed by at most one layout, its owner
// layout; the layout does not own its children. This base places nothing.
//
// Lengths from descriptions are outside input: the layouts count in 64 bits, read
// negative ratios as 0 and store lengths cut to the 32-bit range, so no description makes
// them overflow or divide by zero.
class YLayout
{
public:
    // A layout on its own, in no control's layouts (one that lives inside another layout).
    YLayout() = default;
    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;
    // Takes every child out; the children survive.
    virtual ~YLayout();

    // Makes a layout of kind L as the owner's last layout and answers it.
    template <typename L, typename... Args>
    static L& Create(YControl& owner, Args&&... args)
    {
        auto layout = std::make_unique<L>(std::forward<Args>(args)...);
        L& made = *layout;
        AttachLayout(owner, std::move(layout));
        return made;
    }

    // Reads "layoutspace", "deflayoutborderx" and "deflayoutbordery" where present.
    virtual void Load(const YDataNode& node);
    // Reads the attributes the layout keeps per child from the child's description node.
    virtual void LoadChildProperties(YControl& /*child*/, const YDataNode& /*node*/) {}
    // Takes the child in: it is placed by a layout, this one, with the default borders
    // when they are set. A child still held by another layout leaves that one first.
    virtual void Add(YControl& child);
    // Takes the child out (if held) and clears its layout switch and owner layout, unless
    // another layout holds it.
    virtual void Remove(YControl& child);
    // Add, with the child's layout parameter word 0.
    virtual void Append(YControl& child);
    // The control leaves its parent or goes: Remove.
    virtual void Detach(YControl& child) { Remove(child); }
    virtual void SetColumnSpan(YControl& /*child*/, int32_t /*span*/, bool /*advance*/) {}
    // Places the children inside rect and answers the area left for the next layout.
    virtual YRect Arrange(YControl& /*control*/, const YRect& rect) { return rect; }
    // Adds what the layout needs to the extent, its children counted by the policy.
    virtual void ComputeExtent(YControl& /*control*/, YLayoutExtent& /*extent*/, const YLayoutSizePolicy& /*policy*/) {}
    // The extent of the minimum-size pass.
    virtual void ComputeMinimumExtent(YControl& control, YLayoutExtent& extent);
    virtual void ComputeCurrentExtent(YControl& control, YLayoutExtent& extent);
    // Bit 0: the horizontal axis is plastic, bit 1: the vertical one.
    virtual uint8_t GetPlasticAxes() { return 0; }

    const YArray<YControl*>& GetChildren() const { return children; }
    // Moves the child at index from to index to; the others between shift by one.
    void MoveChild(int32_t from, int32_t to);
    int32_t GetLayoutSpace() const { return layoutSpace; }
    void SetLayoutSpace(int32_t space) { layoutSpace = space; }
    // Borders given to every child added afterwards; -1 leaves the child's own.
    void SetDefaultBorders(int32_t borderX, int32_t borderY)
    {
        defaultBorderX = borderX;
        defaultBorderY = borderY;
    }
    int32_t GetDefaultBorderX() const { return defaultBorderX; }
    int32_t GetDefaultBorderY() const { return defaultBorderY; }

    // The largest ratio a layout counts; larger ones count as this.
    static constexpr int64_t MaxRatio = 1 << 16;
    // A child's stretch ratios, negative ones read as 0.
    static int64_t RatioX(const YControl& child);
    static int64_t RatioY(const YControl& child);
    // The length of a plastic child across the axis for a length along it (axis 0: a
    // width gives the height, 1: a height gives the width), the look's frame included.
    static int64_t PlasticLength(YControl& child, int64_t length, int32_t axis);
    // a x b / c truncated, without overflow in the product; 0 when c is not above 0.
    static int64_t MulDiv(int64_t a, int64_t b, int64_t c);

protected:
    // The style of the window of the first child; none without children or style.
    YStyleInterface* GetChildStyle() const;
    // max(0, the metric + layoutspace), the metric from the style of the first child's
    // window (0 without one).
    int64_t GetGap(int32_t metric) const;
    // A rectangle's width and height, counted without overflow.
    static int64_t WidthOf(const YRect& rect) { return int64_t(rect.right) - rect.left + 1; }
    static int64_t HeightOf(const YRect& rect) { return int64_t(rect.bottom) - rect.top + 1; }
    // A rectangle of 64-bit edges, each cut to the 32-bit range.
    static YRect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
    // Adds a length to an extent number, cut to the 32-bit range.
    static void Grow(int32_t& number, int64_t by) { number = SaturateInt32(int64_t(number) + by); }
    // The integer attribute of the node, when it has one.
    static bool ReadInt(const YDataNode& node, const char* key, int32_t& value);
    YArray<YControl*> children;
    int32_t layoutSpace = 0;
    int32_t defaultBorderX = -1;
    int32_t defaultBorderY = -1;
};
