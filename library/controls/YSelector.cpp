/*
 * Lays out a row or grid of choices, optionally split into accordion groups, and keeps one
 * selected index in step with a bound value object. Clicks, arrow keys and a reset go through
 * SetSelection, which clamps the index, writes it to the value, asks for a layout and may post
 * OnChange. In the other direction Actualise, run at the start of each UpdateGeometry, takes over
 * the value's position without posting. UpdateGeometry stores a rectangle per cell and group bar,
 * and painting and hit testing rely on those rectangles alone. An empty rectangle marks a cell as
 * hidden, which is how the closed groups disappear.
 */
#include "controls/YSelector.h"

#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YShape.h"
#include "gui/YMeasuringDrawer.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
// StoreState and LoadState share this key, so a change here orphans states already saved.
constexpr YHashedString SelectedKey = YHashedString::Constant("selected");

int32_t Clamp(int64_t value, int32_t low, int32_t high)
{
    // The value is held to the range while still 64 bits wide, so sums and products that overflow
    // 32 bits end at a limit instead of wrapping. The low bound must not exceed the high one.
    return int32_t(std::clamp<int64_t>(value, low, high));
}

bool Contains(const YRect& rect, int32_t x, int32_t y)
{
    // All four edges belong to the rectangle. The test for an empty one keeps hidden cells and
    // bars from being hit.
    return !rect.IsEmpty() && x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The colour with its largest channel moved by the depth: down when it is 128 or more (to
// black at most), else up (to 255 at most); the alpha stays.
YColor GradientPartner(YColor colour, int32_t depth)
{
    const int32_t largest = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    const int32_t target = largest >= 128 ? std::max(largest - depth, 0) : std::min(largest + depth, 255);
    // Black has no ratio between its channels to keep, and scaling would divide by zero, so it
    // turns into a grey as bright as the depth.
    if (largest == 0)
        return YColor::FromRGBA(uint8_t(target), uint8_t(target), uint8_t(target), colour.GetAlpha());
    // Scaling all channels by target / largest keeps the hue: (200, 100, 50) with depth 40 has
    // target 160 and becomes (160, 80, 40).
    const auto scale = [&](int32_t channel) { return uint8_t(channel * target / largest); };
    return YColor::FromRGBA(scale(colour.GetRed()), scale(colour.GetGreen()), scale(colour.GetBlue()),
                            colour.GetAlpha());
}

// The colour with its alpha a weighted as (a x weight + weight) / 256.
YColor WithWeightedAlpha(YColor colour, int32_t weight)
{
    // Adding the weight once more makes full alpha yield exactly the weight: 255 with weight 140
    // gives 35840 / 256 = 140, while alpha 0 stays 0.
    colour.SetAlpha(uint8_t((colour.GetAlpha() * weight + weight) >> 8));
    return colour;
}
} // namespace

YSelector::YSelector(YControl* parent, const YString& identifier, YValueObject* value, bool owned, bool loadItems)
    : YValueControl(parent, identifier, value, owned)
{
    SetControlType(SelectorLook);
    SetFlag(Flag::RepaintOnMouseState, true);
    if (value && loadItems)
        LoadItemsFromValue(*value);
    selectorFlags = 0;
}

YSelector::~YSelector() = default;

// ---------------------------------------------------------------------------------------
// Items, groups and the selection

void YSelector::AddItem(const YItemContentRef& content)
{
    Item item;
    item.content = content.IsEmpty() ? YItemContentRef::MakeNew() : content;
    item.content.GetForWriting()->alignment = 0;
    items.push_back(std::move(item));
}

void YSelector::AddGroup(const YItemContentRef& caption)
{
    Group group;
    group.caption = caption.IsEmpty() ? YItemContentRef::MakeNew() : caption;
    // A group stores only its start; its end is the next group's start or the item count. Items
    // added before the first group belong to none, and an accordion never shows them.
    group.first = GetItemCount();
    groups.push_back(std::move(group));
}

// The selected index stays as it is. Resetting lastPickedIndex makes the next accordion layout
// open the selection's group again, and the hover index goes because it would point into the
// deleted items.
void YSelector::ClearItems()
{
    items.clear();
    groups.clear();
    openGroup = 0;
    lastPickedIndex = -1;
    hoverItem = -1;
}

int32_t YSelector::GetGroupEnd(int32_t group) const
{
    return size_t(group) + 1 < groups.size() ? groups[size_t(group) + 1].first : GetItemCount();
}

void YSelector::LoadItemsFromValue(YValueObject& value)
{
    const int32_t count = std::min(value.GetStepCount(), MaxItemsFromValue);
    for (int32_t index = 0; index < count; ++index)
        AddItem(value.GetStepContent(index));
    selection.Set(GetCurrentItem());
}

void YSelector::ClampSelection()
{
    // Without items the range shrinks to 0 .. 0, so the index becomes 0.
    if (!HasSelectorFlag(UnclampedFlag))
        selection.Set(Clamp(selection.Get(), 0, std::max(GetItemCount() - 1, 0)));
}

void YSelector::WriteSelectionToValue()
{
    // Without items there is no choice to hand on: the value keeps its own.
    if (YValueObject* value = GetValueObject(); value && !items.empty())
        value->SetStep(selection.Get());
}

void YSelector::SetSelection(const YValueBinding<int32_t>& wanted, bool notify)
{
    // A plain index is held to the items first, so that one beyond them changes (and
    // tells) nothing when the selection stands at the end already.
    YValueBinding<int32_t> given = wanted;
    if (!wanted.IsBound() && wanted.HasValue() && !HasSelectorFlag(UnclampedFlag))
        given = YValueBinding<int32_t>(Clamp(wanted.Get(), 0, std::max(GetItemCount() - 1, 0)));
    // Stops here when the binding reports no change: the value is not written, no layout is asked
    // for and OnChange is not posted. With 5 items and index 4 selected, asking for 9 is first
    // held to 4 and ends here.
    if (!selection.Assign(given))
        return;
    // Still needed after the clamp above, which passes over bindings to an outside variable. It
    // has to precede the write, so that the value receives the held index.
    ClampSelection();
    WriteSelectionToValue();
    UpdateLayout();
    if (notify)
    {
        YControlEventArgs changed;
        changed.Control = this;
        OnChange.Post(&GlobalEventDispatcher(), changed);
    }
}

void YSelector::SetColumns(int32_t count)
{
    // ComputeItemsExtent and ArrangeCells divide by the column count, so it must never reach 0.
    columns = std::max(count, 1);
}

void YSelector::SetValueObject(YValueObject* newValue, bool owned)
{
    // The old items go before the new value is bound, because WriteSelectionToValue does nothing
    // while there are no items and so cannot push the old index into the new value.
    ClearItems();
    YValueControl::SetValueObject(newValue, owned);
    if (newValue)
        LoadItemsFromValue(*newValue);
    UpdateLayout();
}

void YSelector::Actualise()
{
    YValueControl::Actualise();
    YValueObject* value = GetValueObject();
    if (!value)
        return;
    const int32_t index = GetCurrentItem();
    // Compared before the index is overwritten. UpdateGeometry calls this method, so asking for a
    // layout without a change would keep starting new layouts.
    const bool changed = index != selection.Get();
    selection.Set(index);
    if (!changed)
        return;
    // A position beyond the items is corrected in the value as well: with 3 items and the value at
    // 5, the index becomes 2 and step 2 is written back, unless UnclampedFlag is set. OnChange is
    // not posted on this path.
    ClampSelection();
    WriteSelectionToValue();
    UpdateLayout();
}

// ---------------------------------------------------------------------------------------
// Description and state

void YSelector::LoadProperties(const YDataNode& element)
{
    // A value the description binds replaces the items, as any new value does: the old
    // ones go first, so that they never limit the new value while it is bound.
    const bool describesValue = element.FindSubItem(YString("value")) != nullptr;
    if (describesValue)
        ClearItems();
    YValueControl::LoadProperties(element);
    // The value is fetched again because the base class may have bound a new one while loading.
    if (YValueObject* described = GetValueObject(); describesValue && described)
        LoadItemsFromValue(*described);
    const YString itemName("item");
    // These items are appended behind those already present, whether they came from the value or
    // from earlier calls of AddItem.
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
        if (node->GetName() == itemName)
            AddItem(YItemContentRef::MakeText(node->GetValue().ToText(), YItemContent::CenteredItem));
}

bool YSelector::StoreState(YDataNode& node)
{
    // Goes past the value control's own storing, since the index stands for the value here.
    // LoadState does the same when it finds the attribute.
    YControl::StoreState(node);
    node.SetAttribute(SelectedKey, YVariant(selection.Get()));
    return true;
}

void YSelector::LoadState(YDataNode& node)
{
    const YDataNode::Attribute* stored = node.GetAttributes().Find(SelectedKey);
    if (!stored)
    {
        YValueControl::LoadState(node);
        return;
    }
    const int64_t index = stored->Value.ToInt64();
    YControl::LoadState(node);
    // Holds the stored number to the items even with UnclampedFlag set, and before it is narrowed
    // to 32 bits: 9 with 4 items becomes 3. The items must therefore exist before the state is
    // loaded.
    selection.Set(Clamp(index, 0, std::max(GetItemCount() - 1, 0)));
    ClampSelection();
    WriteSelectionToValue();
    UpdateLayout();
}

// ---------------------------------------------------------------------------------------
// Measuring and layout

void YSelector::ComputeItemsExtent(int32_t first, int32_t last, int32_t& extentWidth, int32_t& extentHeight)
{
    // A selector without items asks with last = -1 and gets the fixed extent. So does an empty
    // group that starts at item 0; an empty group further on runs through the code below with a
    // count of 0.
    if (last < 0)
    {
        extentWidth = extentHeight = GetLook().ScaleX(EmptyExtent);
        return;
    }
    first = std::max(first, 0);
    last = std::min(last, GetItemCount() - 1);
    int32_t widest = 0;
    int32_t tallest = 0;
    {
        YMeasuringDrawer measuring(*this);
        for (int32_t index = first; index <= last; ++index)
        {
            int32_t width = 0;
            int32_t height = 0;
            items[size_t(index)].content.GetSize(measuring.Get(), width, height);
            widest = std::max(widest, width);
            tallest = std::max(tallest, height);
        }
    }
    // Every cell counts as large as the widest and the tallest item, even when those are two
    // different items.
    const int64_t cellWidth = int64_t(widest) + cellSpacing;
    const int64_t cellHeight = int64_t(tallest) + cellSpacing;
    const int64_t count = std::max(last - first + 1, 0);
    if (IsGrid())
    {
        extentWidth = Clamp(columns * cellWidth, 0, INT32_MAX);
        // The row count is rounded up: 7 items in 3 columns give (7 - 1 + 3) / 3 = 3 rows, so
        // cells 22 high need 66.
        extentHeight = Clamp((count - 1 + columns) / columns * cellHeight, 0, INT32_MAX);
    }
    else
    {
        extentWidth = Clamp(count * cellWidth, 0, INT32_MAX);
        extentHeight = Clamp(cellHeight, 0, INT32_MAX);
    }
}

void YSelector::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    if (!HasAccordion())
    {
        ComputeItemsExtent(0, GetItemCount() - 1, contentWidth, contentHeight);
        return;
    }
    const int32_t spacing = GetLook().ScaleX(groupSpacing);
    int64_t captionsWidth = 0;
    int64_t captionsHeight = 0;
    int32_t itemsWidth = 0;
    int32_t itemsHeight = 0;
    for (int32_t group = 0; group < GetGroupCount(); ++group)
    {
        int32_t width = 0;
        int32_t height = 0;
        {
            // The drawer's block ends before ComputeItemsExtent creates one of its own, so the two
            // do not exist at the same time.
            YMeasuringDrawer measuring(*this);
            groups[size_t(group)].caption.GetSize(measuring.Get(), width, height);
        }
        const int64_t barWidth = int64_t(width) + spacing;
        const int64_t barHeight = int64_t(height) + spacing;
        if (IsGrid())
        {
            // Stacked bars share the width and add up their heights; in row mode it is the other
            // way round.
            captionsWidth = std::max(captionsWidth, barWidth);
            captionsHeight += barHeight;
        }
        else
        {
            captionsWidth += barWidth;
            captionsHeight = std::max(captionsHeight, barHeight);
        }
        int32_t groupWidth = 0;
        int32_t groupHeight = 0;
        ComputeItemsExtent(GetGroupFirst(group), GetGroupEnd(group) - 1, groupWidth, groupHeight);
        // One group is open at a time, so the largest group sets the room for cells, and opening
        // another does not change the measured size.
        itemsWidth = std::max(itemsWidth, groupWidth);
        itemsHeight = std::max(itemsHeight, groupHeight);
    }
    if (IsGrid())
    {
        contentWidth = Clamp(std::max<int64_t>(itemsWidth, captionsWidth), 0, INT32_MAX);
        // All bars stay visible beside the open group: two bars of 20 and a tallest group of 66
        // need a height of 106.
        contentHeight = Clamp(itemsHeight + captionsHeight, 0, INT32_MAX);
    }
    else
    {
        contentWidth = Clamp(itemsWidth + captionsWidth, 0, INT32_MAX);
        contentHeight = Clamp(std::max<int64_t>(itemsHeight, captionsHeight), 0, INT32_MAX);
    }
}

uint8_t YSelector::GetPlasticAxes()
{
    return IsGrid() ? 3 : YValueControl::GetPlasticAxes();
}

int32_t YSelector::FindGroupOf(int32_t index) const
{
    for (int32_t group = 0; group < GetGroupCount(); ++group)
        if (GetGroupFirst(group) <= index && index < GetGroupEnd(group))
            return group;
    return -1;
}

void YSelector::ArrangeGroups(YRect& area, int32_t& first, int32_t& count)
{
    // The selection's group is opened only when the index has moved since the last layout. Without
    // this check a group opened by a click on its bar would close again in the layout that the
    // click asks for.
    if (selection.Get() != lastPickedIndex)
    {
        lastPickedIndex = selection.Get();
        if (const int32_t group = FindGroupOf(lastPickedIndex); group >= 0)
            openGroup = group;
    }
    // Needs at least one group, or the upper bound falls below the lower; UpdateGeometry calls
    // this only for an accordion, which has two or more.
    openGroup = std::clamp(openGroup, 0, GetGroupCount() - 1);
    // Hides every cell first; ArrangeCells then gives rectangles to the open group's cells alone.
    for (Item& item : items)
        item.rect = YRect{0, 0, -1, -1};
    const int32_t spacing = GetLook().ScaleX(groupSpacing);
    YMeasuringDrawer measuring(*this);
    const auto barSize = [&](const Group& group, int32_t& width, int32_t& height) {
        group.caption.GetSize(measuring.Get(), width, height);
        width += spacing;
        height += spacing;
    };
    const bool grid = IsGrid();
    // Bars up to and including the open group's are taken from the top or left edge, each one
    // shrinking the area left for the cells.
    for (int32_t index = 0; index <= openGroup; ++index)
    {
        Group& group = groups[size_t(index)];
        int32_t width = 0;
        int32_t height = 0;
        barSize(group, width, height);
        if (grid)
        {
            group.bar = YRect{area.left, area.top, area.right, area.top + height - 1};
            area.top += height;
        }
        else
        {
            group.bar = YRect{area.left, area.top, area.left + width - 1, area.bottom};
            area.left += width;
        }
    }
    // The remaining bars are taken from the far edge, last one first, so that they keep their
    // order. With rows 0 .. 99, three bars of 20 and group 1 open, the bars cover 0 .. 19, 20 ..
    // 39 and 80 .. 99, and the cells get 40 .. 79.
    for (int32_t index = GetGroupCount() - 1; index > openGroup; --index)
    {
        Group& group = groups[size_t(index)];
        int32_t width = 0;
        int32_t height = 0;
        barSize(group, width, height);
        if (grid)
        {
            group.bar = YRect{area.left, area.bottom - height + 1, area.right, area.bottom};
            area.bottom -= height;
        }
        else
        {
            group.bar = YRect{area.right - width + 1, area.top, area.right, area.bottom};
            area.right -= width;
        }
    }
    first = GetGroupFirst(openGroup);
    count = GetGroupEnd(openGroup) - first;
}

void YSelector::ArrangeCells(const YRect& area, int32_t first, int32_t count)
{
    // An open group without items lays out nothing (and divides by nothing).
    if (count <= 0)
        return;
    // In row mode a row holds all the cells, so the row count below comes out as 1.
    const int64_t perRow = IsGrid() ? columns : count;
    const int64_t rows = (count - 1 + perRow) / perRow;
    const int64_t width = int64_t(area.right) - area.left + 1;
    const int64_t height = int64_t(area.bottom) - area.top + 1;
    for (int64_t cell = 0; cell < count; ++cell)
    {
        const int64_t column = cell % perRow;
        const int64_t row = cell / perRow;
        // Each edge is computed from the whole width, not by adding up a rounded cell width, so
        // neighbours meet without gaps and the last cell ends at the area's edge. A width of 100
        // in 3 columns gives 0 .. 32, 33 .. 65 and 66 .. 99.
        items[size_t(first + cell)].rect =
            YRect{Clamp(area.left + width * column / perRow, INT32_MIN, INT32_MAX),
                  Clamp(area.top + height * row / rows, INT32_MIN, INT32_MAX),
                  Clamp(area.left + width * (column + 1) / perRow - 1, INT32_MIN, INT32_MAX),
                  Clamp(area.top + height * (row + 1) / rows - 1, INT32_MIN, INT32_MAX)};
    }
}

void YSelector::UpdateGeometry()
{
    // Runs first because ArrangeGroups chooses the open group by the selection, which has to match
    // the value by then.
    Actualise();
    YValueControl::UpdateGeometry();
    if (items.empty())
        return;
    YRect area = GetClientRect();
    int32_t first = 0;
    int32_t count = GetItemCount();
    // Shrinks the area and narrows the item range to the open group. With a single group there is
    // no accordion: its caption gets no bar and all items are laid out.
    if (HasAccordion())
        ArrangeGroups(area, first, count);
    ArrangeCells(area, first, count);
}

// ---------------------------------------------------------------------------------------
// Painting

void YSelector::PaintGroupBars(YDrawer& drawer, YColor base)
{
    const YColor contrast = ContrastColor(base);
    for (int32_t index = 0; index < GetGroupCount(); ++index)
    {
        const Group& group = groups[size_t(index)];
        if (group.bar.IsEmpty())
            continue;
        // The margin of one pixel leaves a visible gap between neighbouring bars.
        const YRect inset{group.bar.left + 1, group.bar.top + 1, group.bar.right - 1, group.bar.bottom - 1};
        drawer.Rectangle(inset, contrast, YBlendMode::AlphaBlend);
        // The open group's bar is filled more strongly: at full contrast alpha the weights give
        // 140 against 100.
        drawer.FillRectangle(inset, WithWeightedAlpha(contrast, index == openGroup ? 140 : 100),
                             YBlendMode::AlphaBlend);
        group.caption.Paint(drawer, group.bar, -1, 255);
    }
}

void YSelector::PaintSelectedCell(YDrawer& drawer, const YRect& cell, YColor mark)
{
    const int32_t depth = GetLook().GetMetric(MetricSelectorGradient);
    // With depth 0 the partner colour would equal the mark, so a plain fill gives the same
    // picture.
    if (depth == 0)
        drawer.FillRectangle(cell, mark, YBlendMode::AlphaBlend);
    else
        drawer.PaintGradientMirrored(cell, mark, GradientPartner(mark, depth), 2, YBlendMode::AlphaBlend);
    if (frameKind != 0)
    {
        YShape frame;
        frame.rect = cell;
        frame.kind = frameKind;
        frame.borderColor = mark;
        frame.borderWidth = GetLook().ScaleX(frameSize);
        frame.gradientType = 2;
        drawer.PaintShape(frame);
    }
}

void YSelector::PaintContents(YDrawer& drawer)
{
    const YColor base = drawer.GetStdColor(1);
    const YColor mark = GetLook().GetSelectorColor(*this, drawer.GetStateFlags());
    if (HasAccordion())
        PaintGroupBars(drawer, base);
    // Remembered once, because the loop changes the control's backdrop switch for the selected
    // cell and has to put it back before the next one.
    const bool backdrop = HasBackdrop();
    for (int32_t index = 0; index < GetItemCount(); ++index)
    {
        const Item& item = items[size_t(index)];
        if (item.rect.IsEmpty())
            continue;
        // Tested before the hover, so the selected cell is never tinted when the pointer is over
        // it.
        if (index == selection.Get())
        {
            PaintSelectedCell(drawer, item.rect, mark);
            SetBackdrop(HasSelectorFlag(SelectedBackdropFlag));
        }
        else if (index == hoverItem)
            drawer.FillRectangle(item.rect, WithWeightedAlpha(mark, 30), YBlendMode::AlphaBlend);
        item.content.Paint(drawer, item.rect, -1, 255);
        SetBackdrop(backdrop);
    }
}

// ---------------------------------------------------------------------------------------
// Input

int32_t YSelector::HitTestItem(int32_t pointX, int32_t pointY) const
{
    // Cells of closed groups have empty rectangles and are passed over, so the same point finds
    // different items depending on the open group.
    for (int32_t index = 0; index < GetItemCount(); ++index)
        if (Contains(items[size_t(index)].rect, pointX, pointY))
            return index;
    return -1;
}

int32_t YSelector::HitTestGroup(int32_t pointX, int32_t pointY) const
{
    for (int32_t index = 0; index < GetGroupCount(); ++index)
        if (Contains(groups[size_t(index)].bar, pointX, pointY))
            return index;
    return -1;
}

void YSelector::UpdateHover(int32_t pointX, int32_t pointY)
{
    const int32_t hovered = HitTestItem(pointX, pointY);
    // Mouse moves within one cell end here, so a repaint is asked for only when the pointer enters
    // another cell or leaves them all.
    if (hovered == hoverItem)
        return;
    hoverItem = hovered;
    Invalidate();
}

int32_t YSelector::ProcessEvent(YControlEvent& event)
{
    // Turns the event's position into control coordinates, in which the cell and bar rectangles
    // are kept.
    const int32_t pointX = Clamp(int64_t(event.X) - GetWindowX(), INT32_MIN, INT32_MAX);
    const int32_t pointY = Clamp(int64_t(event.Y) - GetWindowY(), INT32_MIN, INT32_MAX);
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        if (Contains(GetClientRect(), pointX, pointY))
        {
            // Cells are tested before bars, and bars only in an accordion. A click on a bar
            // changes the open group alone; the selection and the value stay.
            if (const int32_t index = HitTestItem(pointX, pointY); index >= 0)
                SetSelection(index, true);
            else if (const int32_t group = HasAccordion() ? HitTestGroup(pointX, pointY) : -1; group >= 0)
            {
                openGroup = group;
                UpdateLayout();
            }
        }
        UpdateHover(pointX, pointY);
        return 1;
    case YControlEventType::MouseMove:
        UpdateHover(pointX, pointY);
        return 1;
    case YControlEventType::RightButtonUp:
        // After a successful reset the value already has its new position, and SetSelection brings
        // the index there and posts OnChange if it moved.
        if (ResetValue(&event) && GetValueObject())
            SetSelection(GetCurrentItem(), true);
        return 1;
    case YControlEventType::MouseLeave:
        if (hoverItem != -1)
        {
            hoverItem = -1;
            Invalidate();
        }
        return 1;
    case YControlEventType::KeyDown:
        if (event.Key == VK_RIGHT)
        {
            // The selection stops at the ends instead of wrapping round, and the key counts as
            // handled even when nothing moves.
            if (selection.Get() < GetItemCount() - 1)
                SetSelection(selection.Get() + 1, true);
            return 1;
        }
        if (event.Key == VK_LEFT)
        {
            if (selection.Get() > 0)
                SetSelection(selection.Get() - 1, true);
            return 1;
        }
        break;
    case YControlEventType::KeyUp:
        // The release of a key handled in KeyDown is consumed too, so the base class does not see
        // half of a key press.
        if (event.Key == VK_RIGHT || event.Key == VK_LEFT)
            return 1;
        break;
    default:
        break;
    }
    return YValueControl::ProcessEvent(event);
}

int32_t YSelector::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Hand;
}
