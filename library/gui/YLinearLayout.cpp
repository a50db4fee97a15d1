/*
 * Measures and places children in a single column or row, for bands along an edge and for stacks
 * that fill the area. Both layouts first call MeasureLine, which sums fixed lengths and stretch
 * ratios, and then either PlaceLine to set the cells or ComputeStretchedLength and TakeBand to
 * grow an extent. MeasureLine also resizes plastic children, so it has to run before PlaceLine
 * reads their sizes. The flag "vertical" or "column" picks the axis throughout, and lengths are
 * summed in 64 bits and saturated when stored.
 */
#include "gui/YLinearLayout.h"

#include "core/YException.h"
#include "core/YSaturate.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32_t NoLimit = std::numeric_limits<int32_t>::max();

int64_t BorderAlong(const YControl& child, bool vertical)
{
    return vertical ? child.GetEffectiveBorderY() : child.GetEffectiveBorderX();
}

int64_t BorderAcross(const YControl& child, bool vertical)
{
    return vertical ? child.GetEffectiveBorderX() : child.GetEffectiveBorderY();
}

int64_t RatioAlong(const YControl& child, bool vertical)
{
    return vertical ? YLayout::RatioY(child) : YLayout::RatioX(child);
}

int64_t PolicyLength(const YLayoutSizePolicy& policy, const YControl& child, bool vertical)
{
    return vertical ? policy.GetHeight(child) : policy.GetWidth(child);
}

// A column's child is fixed when it does not stretch or is collapsed; a row's only when it
// does not stretch.
bool IsFixedAlong(const YControl& child, bool vertical)
{
    return RatioAlong(child, vertical) == 0 || (vertical && child.IsCollapsed());
}

// The length a fixed child keeps along the line, borders included.
int64_t FixedLength(const YControl& child, bool vertical)
{
    // A collapsed child in a column shrinks to its collapsed height: with 24 and a border of 2 it
    // takes 28. In a row it never gets narrower than its width, so a width of 80 with a collapsed
    // width of 30 stays 80.
    const int64_t shown = vertical ? (child.IsCollapsed() ? child.GetCollapsedHeight() : child.GetHeight())
                                   : (child.IsCollapsed() ? std::max(child.GetWidth(), child.GetCollapsedWidth())
                                                          : child.GetWidth());
    return shown + 2 * BorderAlong(child, vertical);
}

// A stretching child gets at most its maximum length when it is resizable along the line,
// else at most its minimum length, zoomed by the style.
int64_t LimitStretch(const YControl& child, int64_t length, bool vertical, YStyleInterface* style)
{
    const bool resizable = child.HasFlag(vertical ? YControl::Flag::ResizableY : YControl::Flag::ResizableX);
    const int32_t limit = vertical ? (resizable ? child.GetMaxHeight() : child.GetMinHeight())
                                   : (resizable ? child.GetMaxWidth() : child.GetMinWidth());
    // Tested before zooming, because the marker for "no limit" is not a length and must not be
    // scaled.
    if (limit == NoLimit)
        return length;
    return std::min<int64_t>(length, style ? (vertical ? style->ScaleY(limit) : style->ScaleX(limit)) : limit);
}

// Either flag is enough; which axis it names makes no difference here.
bool KeepsAspect(const YControl& child)
{
    return child.HasFlag(YControl::Flag::LayoutSaveRatioX) || child.HasFlag(YControl::Flag::LayoutSaveRatioY);
}
} // namespace

// --- The linear procedures ---

void YLinearLayout::LoadChildProperties(YControl& child, const YDataNode& node)
{
    int32_t space = 0;
    // Without a readable attribute the child keeps the layout parameter it has.
    if (ReadInt(node, "space", space))
        child.SetLayoutParameter(space);
}

int64_t YLinearLayout::GetGap() const
{
    return YLayout::GetGap(YStyleInterface::MetricDefLayoutSpace);
}

// Every visible child brings one gap, the last one too, so a measured sum holds one gap more than
// lies between the children. PlaceLine and ComputeStretchedLength take that one off again.
int64_t YLinearLayout::GetSpaceAndGap(const YControl& child) const
{
    return int64_t(child.GetLayoutParameter()) + GetGap();
}

// The references let one body serve both axes. With a content width of 100, a column 30 thick
// leaves 70, while one 120 thick leaves 0, so frame and content together then need 20 more than
// before.
void YLinearLayout::TakeBand(YLayoutExtent& extent, bool column, int64_t thickness, int64_t length)
{
    int32_t& frame = column ? extent.FrameWidth : extent.FrameHeight;
    int32_t& along = column ? extent.ContentWidth : extent.ContentHeight;
    int32_t& across = column ? extent.ContentHeight : extent.ContentWidth;
    Grow(frame, thickness);
    along = SaturateInt32(std::max<int64_t>(0, along - thickness));
    across = SaturateInt32(std::max<int64_t>(across, length));
}

// Here "vertical" names the axis that is measured, not the direction of the line, so callers pass
// the negated column flag. The result is 0 when no child is visible, which side layouts take as
// having no band.
int64_t YLinearLayout::GetBandLength(const YLayoutSizePolicy& policy, bool vertical) const
{
    int64_t band = 0;
    for (const YControl* child : children)
        if (child->IsVisible())
            band = std::max(band, PolicyLength(policy, *child, vertical));
    return band;
}

// Works on visible children only and changes the plastic ones. For a gap of 4, a fixed child of
// length 50 with space 2 and a stretching child of ratio 1 without space, it returns fixed = 50 +
// 2 + 4 + 4 = 60 and ratios = 1.
YLinearLayout::Measure YLinearLayout::MeasureLine(int64_t crossLength, const YLayoutSizePolicy& policy, bool vertical)
{
    Measure measure;
    for (YControl* child : children)
    {
        if (!child->IsVisible())
            continue;
        const int64_t ratio = RatioAlong(*child, vertical);
        if (child->HasFlag(YControl::Flag::Plastic))
        {
            // The cross length loses the borders on both sides before the child derives its other
            // length from it. The last argument is 0 when a height is wanted for a width and 1
            // when a width is wanted for a height.
            const int64_t length =
                PlasticLength(*child, crossLength - 2 * BorderAcross(*child, vertical), vertical ? 0 : 1);
            if (vertical)
                child->SetSize(child->GetWidth(), SaturateInt32(length));
            else
                child->SetSize(SaturateInt32(length), child->GetHeight());
            (ratio == 0 ? measure.plasticFixed : measure.plasticStretch) += length;
            measure.ratios += ratio;
        }
        else if (!IsFixedAlong(*child, vertical))
            measure.ratios += ratio;
        else
            measure.fixed += PolicyLength(policy, *child, vertical);
        // Reached by stretching and plastic children as well, since space and gap are fixed
        // whatever the child's own length does.
        measure.fixed += GetSpaceAndGap(*child);
    }
    return measure;
}

// Finds the child that needs the longest line to get its own length as its share. For lengths 50
// and 60 with ratios 1 and 3, the needs are 50 x 4 / 1 = 200 and 60 x 4 / 3 = 80, so 200 is added;
// the shares are then 50 and 150.
int64_t YLinearLayout::ComputeStretchedLength(int64_t length, int64_t ratios, const YLayoutSizePolicy& policy,
                                              bool vertical)
{
    int64_t largest = 0;
    if (ratios != 0)
        for (const YControl* child : children)
        {
            const int64_t ratio = RatioAlong(*child, vertical);
            if (child->IsVisible() && ratio > 0 && !child->HasFlag(YControl::Flag::Plastic) &&
                !(vertical && child->IsCollapsed()))
                largest = std::max(largest, MulDiv(PolicyLength(policy, *child, vertical), ratios, ratio));
        }
    // Without children no gap was summed, so none is taken off.
    const int64_t gap = children.IsEmpty() ? 0 : GetGap();
    return std::max<int64_t>(0, length - gap + largest);
}

// Finds the largest width at the minimum size's proportions that fits both the free width and the
// row's height. A minimum of 40 x 20, 300 free and a height of 100 give min(300 x 20, 100 x 40) /
// 20 = 200. The minimum widths of the children later in the list are kept back first. The caller
// has to make sure that the minimum height is not 0, as it is the divisor.
int64_t YLinearLayout::AspectWidth(int32_t index, int64_t stretch, const YRect& row) const
{
    const YControl& child = *children[index];
    int64_t available = stretch;
    for (int32_t after = index + 1; after < children.GetCount(); ++after)
        available -= children[after]->GetMinWidth();
    const int64_t height = HeightOf(row) - 2 * int64_t(child.GetEffectiveBorderY());
    const __int128 fit = std::min(__int128(available) * child.GetMinHeight(), __int128(height) * child.GetMinWidth());
    return int64_t(fit / child.GetMinHeight());
}

// Walks the children once, moving a running position along the line and handing out the stretch
// space as it goes. The parameter "fixed" is expected with the surplus gap that MeasureLine leaves
// in it.
void YLinearLayout::PlaceLine(const YRect& line, int64_t fixed, int64_t ratios, bool vertical)
{
    YControl* only = nullptr;
    int32_t visible = 0;
    bool anyKeepsAspect = false;
    for (YControl* child : children)
        if (child->IsVisible())
        {
            only = child;
            ++visible;
            anyKeepsAspect = anyKeepsAspect || KeepsAspect(*child);
        }
    if (visible == 0)
        return;
    // A single visible child gets the whole rectangle; its ratio, limits and space are not looked
    // at.
    if (visible == 1)
    {
        only->PlaceInRect(line);
        return;
    }

    const int64_t gap = GetGap();
    const int64_t start = vertical ? line.top : line.left;
    const int64_t end = vertical ? line.bottom : line.right;
    // Edges are inclusive, so 10 to 109 is a length of 100.
    const int64_t lineLength = end - start + 1;
    // For a line of 200, a gap of 4 and fixed = 60 the stretch space is 200 - 56 = 144, and 50 + 2
    // + 4 + 144 fills the line again. If a child keeps its aspect, the fixed lengths stay in, and
    // AspectWidth holds back the minimum widths of later children itself.
    int64_t stretch = std::max<int64_t>(0, anyKeepsAspect ? lineLength - gap : lineLength - (fixed - gap));
    YStyleInterface* style = GetChildStyle();
    int64_t position = reverse ? end : start;
    const int32_t count = children.GetCount();
    for (int32_t step = 0; step < count; ++step)
    {
        const int32_t index = reverse ? count - 1 - step : step;
        YControl& child = *children[index];
        if (!child.IsVisible())
            continue;
        const int64_t ratio = RatioAlong(child, vertical);
        int64_t length = 0;
        bool stretches = true;
        // Both minimum sizes must be positive here, because AspectWidth divides by the height and
        // needs a proportion to keep.
        if (!vertical && KeepsAspect(child) && child.GetMinWidth() > 0 && child.GetMinHeight() > 0)
            length = AspectWidth(index, stretch, line);
        else if (!vertical && index == 0 && child.HasNoBackground())
        {
            // The row's first control fills what the running position leaves at the start.
            length = position - line.left + 1;
            // In a reversed row this child comes last: with the line starting at 0 and the
            // position at 59 it gets 60. At ratio 0 its length is not charged to the stretch
            // space.
            stretches = ratio != 0;
        }
        else if (IsFixedAlong(child, vertical))
        {
            length = FixedLength(child, vertical);
            stretches = false;
        }
        else
            length = LimitStretch(child, MulDiv(ratio, stretch, ratios), vertical, style);
        // Space and ratios shrink together, so the last stretching child has the whole remainder
        // as its share and rounding loses nothing. What a limit cuts off goes to later children
        // only: of 144 shared 1 to 1, a first child capped at 50 leaves 94 to the second.
        if (stretches)
        {
            stretch -= length;
            ratios -= ratio;
        }
        // Going backwards the position is the cell's last pixel: position 109 and length 50 give
        // 60 to 109. With a gap of 4 the next cell then ends at 55.
        const int64_t first = reverse ? position - length + 1 : position;
        const int64_t last = reverse ? position : position + length - 1;
        child.PlaceInRect(vertical ? MakeRect(line.left, first, line.right, last)
                                   : MakeRect(first, line.top, last, line.bottom));
        // The child's space lies behind it in walking order, so in a reversed line it comes before
        // the child on screen.
        const int64_t advance = length + gap + child.GetLayoutParameter();
        position += reverse ? -advance : advance;
    }
}

// --- Side layout ---

void YSideLayout::CheckDirection() const
{
    // The constructor accepts any number, and ComputeExtent uses the direction as an array index,
    // so the range has to be checked before that.
    if (direction < Left || direction > Bottom)
        throw YException(YString::Literal("Invalid side-layout direction."), YErrorGeneral);
}

YControl* YSideLayout::GetSolePlasticChild() const
{
    // Hidden children count too, so a second child switches this case off even when it is not
    // visible.
    if (children.GetCount() != 1)
        return nullptr;
    YControl* child = children[0];
    return child->HasFlag(YControl::Flag::Plastic) && child->IsVisible() ? child : nullptr;
}

YRect YSideLayout::Arrange(YControl& /*control*/, const YRect& rect)
{
    if (children.IsEmpty())
        return rect;
    CheckDirection();
    const bool column = IsColumn();
    if (YControl* plastic = GetSolePlasticChild())
    {
        // Its minimum across the band follows from the area's length along it.
        if (column)
            plastic->SetMinimumSize(SaturateInt32(PlasticLength(*plastic, HeightOf(rect), 1)), plastic->GetMinHeight());
        else
            plastic->SetMinimumSize(plastic->GetMinWidth(), SaturateInt32(PlasticLength(*plastic, WidthOf(rect), 0)));
    }
    // Read after the plastic child's minimum is set, so that the band is measured with the new
    // value in place.
    const YLayoutSizePolicy& policy = YLayoutSizePolicy::CurrentExtent();
    const int64_t band = GetBandLength(policy, !column);
    // Without a band the area passes on unchanged, and no gap is taken either.
    if (band <= 0)
        return rect;
    const Measure measure = MeasureLine(band, policy, column);
    // For an area from 0 to 199, a band of 30 and a gap of 4, a left band covers 0 to 29 and the
    // rest starts at 34; a right band covers 170 to 199 and the rest ends at 165.
    const int64_t taken = band + GetGap();
    YRect left = rect;
    switch (direction)
    {
    case Left:
        PlaceLine(MakeRect(rect.left, rect.top, int64_t(rect.left) + band - 1, rect.bottom),
                  measure.fixed + measure.plasticFixed, measure.ratios, true);
        left.left = SaturateInt32(rect.left + taken);
        break;
    case Right:
        PlaceLine(MakeRect(int64_t(rect.right) - band + 1, rect.top, rect.right, rect.bottom),
                  measure.fixed + measure.plasticFixed, measure.ratios, true);
        left.right = SaturateInt32(rect.right - taken);
        break;
    case Top:
        PlaceLine(MakeRect(rect.left, rect.top, rect.right, int64_t(rect.top) + band - 1),
                  measure.fixed + measure.plasticFixed, measure.ratios, false);
        left.top = SaturateInt32(rect.top + taken);
        break;
    // Only Bottom gets here, as CheckDirection has ruled out other values.
    default:
        PlaceLine(MakeRect(rect.left, int64_t(rect.bottom) - band + 1, rect.right, rect.bottom),
                  measure.fixed + measure.plasticFixed, measure.ratios, false);
        left.bottom = SaturateInt32(rect.bottom - taken);
        break;
    }
    return left;
}

void YSideLayout::ComputeExtent(YControl& /*control*/, YLayoutExtent& extent, const YLayoutSizePolicy& policy)
{
    if (children.IsEmpty())
        return;
    CheckDirection();
    const bool column = IsColumn();
    const int64_t band = GetBandLength(policy, !column);
    if (band <= 0)
        return;
    const Measure measure = MeasureLine(band, policy, column);
    const int64_t gap = GetGap();
    const int64_t taken = band + gap;
    const int64_t length = ComputeStretchedLength(measure.fixed + measure.plasticFixed, measure.ratios, policy, column);
    // Has to be read before TakeBand shrinks the content length.
    const int64_t before = column ? extent.ContentWidth : extent.ContentHeight;
    TakeBand(extent, column, taken, length);
    // The gap on the layout's side towards the area left; none across the band.
    (column ? extent.GapTop : extent.GapLeft) = 0;
    (column ? extent.GapBottom : extent.GapRight) = 0;
    // The order follows the Direction values, which index it. The gap counts only as far as the
    // band outgrew the earlier content: with band 30 and gap 4, earlier lengths of 10, 32 and 100
    // give gaps of 4, 2 and 0.
    int32_t* const sides[] = {&extent.GapLeft, &extent.GapRight, &extent.GapTop, &extent.GapBottom};
    *sides[direction] = SaturateInt32(std::clamp<int64_t>(taken - before, 0, gap));
}

// No area is known yet, so the control's minimum client size, zoomed when there is a style, stands
// in for the length along the band. The child's minimum must be set before the extent is computed
// from it.
void YSideLayout::ComputeMinimumExtent(YControl& control, YLayoutExtent& extent)
{
    if (YControl* plastic = GetSolePlasticChild())
    {
        YStyleInterface* style = control.GetStyle();
        if (IsColumn())
        {
            const int32_t height = style ? style->ScaleY(control.GetMinClientHeight()) : control.GetMinClientHeight();
            plastic->SetMinimumSize(SaturateInt32(PlasticLength(*plastic, height, 1)), plastic->GetMinHeight());
        }
        else
        {
            const int32_t width = style ? style->ScaleX(control.GetMinClientWidth()) : control.GetMinClientWidth();
            plastic->SetMinimumSize(plastic->GetMinWidth(), SaturateInt32(PlasticLength(*plastic, width, 0)));
        }
    }
    ComputeExtent(control, extent, YLayoutSizePolicy::MinimumExtent());
}

uint8_t YSideLayout::GetPlasticAxes()
{
    // An invalid direction yields no axes here instead of an exception.
    if (direction < Left || direction > Bottom)
        return 0;
    const bool column = IsColumn();
    // Bit 1 stands for the horizontal axis and bit 2 for the vertical one, as in
    // YStackLayout::GetPlasticAxes.
    const uint8_t axis = column ? 2 : 1;
    for (YControl* child : children)
        if (child->IsVisible() && RatioAlong(*child, column) > 0 && (child->GetPlasticAxes() & axis))
            return axis;
    return 0;
}

// --- Stack layout ---

YRect YStackLayout::Arrange(YControl& /*control*/, const YRect& rect)
{
    const bool vertical = IsVertical();
    const YLayoutSizePolicy& policy = YLayoutSizePolicy::CurrentExtent();
    // The children are measured against the full cross size of the area, not against the widest
    // child as in a side layout.
    const Measure measure = MeasureLine(vertical ? WidthOf(rect) : HeightOf(rect), policy, vertical);
    PlaceLine(rect, measure.fixed + measure.plasticFixed, measure.ratios, vertical);
    return YRect();
}

void YStackLayout::ComputeExtent(YControl& /*control*/, YLayoutExtent& extent, const YLayoutSizePolicy& policy)
{
    // An empty stack leaves the gaps set by earlier layouts alone, while one with only hidden
    // children still clears them below.
    if (children.IsEmpty())
        return;
    const bool vertical = IsVertical();
    bool anyVisible = false;
    for (const YControl* child : children)
        anyVisible = anyVisible || child->IsVisible();
    if (anyVisible)
    {
        const int64_t band = GetBandLength(policy, !vertical);
        const Measure measure = MeasureLine(band, policy, vertical);
        // Unlike a side band, the stretching plastic children count as fixed length.
        const int64_t length = ComputeStretchedLength(measure.plasticStretch + measure.fixed + measure.plasticFixed,
                                                      measure.ratios, policy, vertical);
        TakeBand(extent, vertical, band + GetGap(), length);
    }
    // The gap behind a stack always stays in the control's size.
    extent.GapLeft = extent.GapTop = extent.GapRight = extent.GapBottom = 0;
}

// Tests each axis on its own, so unlike a side layout a stack can report both, including the one
// across its line.
uint8_t YStackLayout::GetPlasticAxes()
{
    uint8_t axes = 0;
    for (YControl* child : children)
        if (child->IsVisible())
        {
            const uint8_t own = child->GetPlasticAxes();
            if (RatioX(*child) > 0)
                axes |= own & 1;
            if (RatioY(*child) > 0)
                axes |= own & 2;
        }
    return axes;
}
