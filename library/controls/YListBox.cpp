/*
 * Lays out the items of an installed source as a grid of equal cells, then scrolls and paints them
 * and keeps one of them current. Actualise ties this together: it refreshes the source, holds the
 * current index to the items, measures the row height, settles the columns and the content height,
 * and finally carries out a scroll request that had to wait. Hit tests, cell rectangles and
 * painting only read those results, so they describe the old layout until Actualise runs again
 * after the items or the column flags change. UpdateGeometry runs it for a new size.
 */
#include "controls/YListBox.h"

#include "core/YEventDispatcher.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YItemSource.h"
#include "graphics/YListItem.h"
#include "gui/YMeasuringDrawer.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint8_t MissingItemState = 4;
constexpr uint8_t SelectedState = 8;
// The bit PaintItem clears for a disabled item, so that it is drawn disabled even in an enabled
// list.
constexpr uint8_t EnabledDrawState = 1;
// Left, vertically centred.
constexpr int32_t ContentPlacement = 1;
constexpr int32_t ContentInset = 2;
} // namespace

YListBox::YListBox(YControl* parent, const YString& identifier) : YScrollableList(parent, identifier)
{
    SetControlType(ControlLook);
}

YListBox::~YListBox()
{
    DeleteOwnedSource();
}

void YListBox::DeleteOwnedSource()
{
    // The flag may stay set afterwards: the pointer is null from here on, deleting null does
    // nothing, and SetItemSource writes the flag anew.
    if (HasListBoxFlag(OwnsSourceFlag))
        delete source;
    source = nullptr;
}

// ---------------------------------------------------------------------------------------
// Items

void YListBox::SetItemSource(YItemSource* newSource, bool owns)
{
    // Installing the same source again must not delete it. Such a call changes only the ownership,
    // for example to take the source back from the list with owns false.
    if (newSource != source)
        DeleteOwnedSource();
    // The row height, the columns and the current index still belong to the former source here;
    // Actualise has to follow to fit them to the new one.
    source = newSource;
    SetListBoxFlag(OwnsSourceFlag, owns);
}

int32_t YListBox::GetItemCount() const
{
    return source ? source->GetCount() : 0;
}

YListItem* YListBox::GetItem(int32_t index) const
{
    // The range check covers a missing source too: the count is 0 then, so no index passes and the
    // null pointer is never followed.
    return index >= 0 && index < GetItemCount() ? source->GetItem(index) : nullptr;
}

uint8_t YListBox::GetItemState(int32_t index) const
{
    const YListItem* item = GetItem(index);
    return item ? item->GetState() : MissingItemState;
}

uint8_t YListBox::GetShownState(int32_t index) const
{
    uint8_t state = GetItemState(index);
    // The mark goes only into the returned byte, not into the item: a current item in state 4 is
    // painted in state 12. Multi-selection items bring marks of their own, so nothing is added for
    // them.
    if (!IsMultiSelect() && index == GetSelection())
        state |= SelectedState;
    return state;
}

int32_t YListBox::FindItemByText(const YString& text) const
{
    const int32_t count = GetItemCount();
    // The first item answers for the whole list whether texts identify the items. The count has to
    // be tested before it is fetched, which also rules out a missing source.
    if (text.IsEmpty() || count == 0 || !source->GetItem(0)->IsIdentifiedByText())
        return -1;
    for (int32_t index = 0; index < count; ++index)
        if (::CompareNoCase(source->GetItem(index)->GetText().View(), text.View(), std::numeric_limits<int32_t>::max()) == 0)
            return index;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Flags and columns

void YListBox::SetListBoxFlag(uint8_t flag, bool on)
{
    // The operators work on int and ~flag sets the higher bits, hence the cast back to a byte.
    // Only the byte changes; a flag that affects the layout shows its effect at the next
    // Actualise.
    listBoxFlags = uint8_t(on ? listBoxFlags | flag : listBoxFlags & ~flag);
}

void YListBox::SetColumnCount(int32_t columns)
{
    // A count of 0 or less would divide by zero in every cell computation.
    columnCount = std::max(1, columns);
}

int32_t YListBox::GetRowCount() const
{
    // Rounds up, so a partly filled last row counts: 7 items in 3 columns give (7 + 3 - 1) / 3 = 3
    // rows. The sum is 64-bit because a count near the int32 limit would overflow.
    return SaturateInt32((int64_t(GetItemCount()) + columnCount - 1) / columnCount);
}

// ---------------------------------------------------------------------------------------
// The current item

void YListBox::PostSelect()
{
    YControlEventArgs selected;
    selected.Control = this;
    OnSelect.Post(&GlobalEventDispatcher(), selected);
}

void YListBox::SetSelection(const YValueBinding<int32_t>& wanted, bool notify)
{
    if (!source)
        return;
    // The index is tested before the binding is taken over, so a binding to a bad index leaves the
    // present one in place. This also means that -1 cannot be set here; ClearSelection does that.
    const int32_t index = wanted.Get();
    if (index < 0 || index >= source->GetCount())
        return;
    // Without a change the method ends here, so choosing the current item again neither moves the
    // anchor nor scrolls nor posts an event.
    if (!selection.Assign(wanted))
        return;
    anchor = selection.Get();
    Invalidate();
    EnsureVisible(anchor);
    if (notify)
        PostSelect();
}

void YListBox::ClearSelection()
{
    // The anchor keeps its place and OnSelect is not posted, so a following Shift range still
    // starts at the item last made current.
    if (!HasListBoxFlag(MayHaveNoCurrentFlag) || IsMultiSelect() || selection.Get() < 0)
        return;
    selection.Set(-1);
    Invalidate();
}

void YListBox::EnsureVisible(int32_t index)
{
    const int32_t count = GetItemCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    const int32_t rowHeight = GetRowHeight();
    // Without a row height there is no position to scroll to. The index is kept, the latest
    // request replacing an earlier one, and Actualise repeats the call after measuring.
    if (rowHeight <= 0)
    {
        pendingVisible = index;
        return;
    }
    // The bottom edge is inclusive: item 7 in 3 columns with 20 pixel rows lies in row 2, from 40
    // to 59. The product is 64-bit and saturated so that very long lists do not wrap round.
    const int64_t top = int64_t(index / columnCount) * rowHeight;
    GetScrollBar().EnsureVisible(SaturateInt32(top), SaturateInt32(top + rowHeight - 1), true);
    Invalidate();
}

void YListBox::InvalidateItem(int32_t index)
{
    if (source)
        InvalidateRect(GetItemRect(index));
}

// ---------------------------------------------------------------------------------------
// Measuring and layout

void YListBox::MeasureItems()
{
    YStyleInterface& look = GetLook();
    int32_t height = 0;
    if (GetItemHeight() >= 1)
    {
        // A fixed height is scaled by the style unless the flag says it is in pixels already.
        // Either way a row is at least one line of the font high.
        const bool inPixels = (GetListFlags() & ItemHeightInPixelsFlag) != 0;
        height = std::max(GetFontLineHeight(), inPixels ? GetItemHeight() : look.ScaleY(GetItemHeight()));
    }
    else if (source)
    {
        source->Refresh();
        const int32_t clientWidth = GetClientRect().GetWidth();
        // A client area narrower than 2 pixels counts as unlimited width, so items are not
        // measured against next to no room before the list has a size.
        const int32_t width = clientWidth < 2 ? std::numeric_limits<int32_t>::max() : clientWidth;
        const int32_t checkRoom = SaturateInt32(2 * int64_t(GetCheckBoxGap()) + GetCheckBoxSize());
        YMeasuringDrawer measuring(*this);
        YDrawer& measure = measuring.Get();
        const int32_t count = source->GetCount();
        for (int32_t index = 0; index < count; ++index)
        {
            YListItem* item = source->GetItem(index);
            const int32_t room = HasItemChecks() && item->GetShowCheckBox() ? checkRoom : 0;
            height = std::max(height, item->GetHeight(this, measure, SaturateInt32(int64_t(width) - room),
                                                      index == GetSelection()));
        }
    }
    // The style's minimum also gives a list without items or source a row height, when that
    // minimum is above 0.
    SetRowHeight(std::max(height, look.ScaleY(look.GetMetric(MetricMinimumItemHeight))));
    SetCheckBoxSize(look.ScaleX(look.GetMetric(MetricItemCheckBoxSize)));
}

// Needs a source and does not test for one; Actualise calls it only in the branch that has one.
int32_t YListBox::MeasureWidestItem()
{
    YMeasuringDrawer measuring(*this);
    YDrawer& measure = measuring.Get();
    int32_t widest = 0;
    const int32_t count = source->GetCount();
    for (int32_t index = 0; index < count; ++index)
    {
        YListItem* item = source->GetItem(index);
        int32_t state = item->GetState();
        const YItemContentRef content = item->GetContent(this, state);
        int32_t width = 0;
        int32_t height = 0;
        content.GetSize(measure, width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

void YListBox::FitSelection(int32_t count)
{
    int32_t current = selection.Get();
    if (current < 0 && HasListBoxFlag(MayHaveNoCurrentFlag) && !IsMultiSelect())
        return;
    if (current < 0)
        current = 0;
    // The search runs forwards only. When no enabled item follows, it stops at count and the line
    // below falls back to the last item, even if that one is disabled.
    if (HasListBoxFlag(SkipDisabledFlag))
        while (current < count && !source->GetItem(current)->IsEnabled())
            ++current;
    // With 5 items an index of 9 becomes 4. An empty list gives min(current, -1) and then 0, so
    // the index may rest at 0 while no item exists.
    current = std::max(0, std::min(current, count - 1));
    // Written only on a difference, so a bound variable that already fits is left alone. Neither
    // the anchor nor OnSelect is involved.
    if (current != selection.Get())
        selection.Set(current);
}

void YListBox::Actualise()
{
    YScrollBar& bar = GetScrollBar();
    if (!source)
    {
        bar.SetRange(0, 1, 0, 1, false);
        bar.SetEnabled(false);
    }
    else
    {
        source->Refresh();
        const int32_t count = source->GetCount();
        // The index is fitted before measuring because an item's height may depend on whether it
        // is the current one.
        FitSelection(count);
        MeasureItems();
        const int32_t clientWidth = std::max(0, GetClientRect().GetWidth());
        if (HasListBoxFlag(ComputeColumnCountFlag))
        {
            // A client width of 300 and a widest item of 80 give 300 / (80 + 20) = 3 columns, but
            // 2 items get only 2. A result of 0, for an item wider than the list, is raised to 1
            // by SetColumnCount.
            const int64_t columns = count > 1 ? clientWidth / (int64_t(MeasureWidestItem()) + ColumnPadding) : 1;
            SetColumnCount(int32_t(std::min<int64_t>(columns, count)));
        }
        // Replaces a width read from the description. The division drops the remainder: 320 pixels
        // in 3 columns give 106 each, and HitTestItem counts the 2 left over to the last column.
        columnWidth = clientWidth / columnCount;
        SetContentHeight(int64_t(GetRowCount()) * GetRowHeight());
        if (IsMultiSelect() && HasListBoxFlag(KeepOneSelectedFlag))
        {
            bool anySelected = false;
            for (int32_t index = 0; index < count && !anySelected; ++index)
                anySelected = source->GetItem(index)->IsSelected();
            // The current index is valid here, since FitSelection has put it between 0 and count -
            // 1 for every multi-selection list with items.
            if (!anySelected && count > 0)
                source->GetItem(selection.Get())->SetSelected(true);
        }
    }
    if (pendingVisible >= 0)
    {
        // Cleared before the call, because EnsureVisible stores the index again if there is still
        // no row height.
        const int32_t index = pendingVisible;
        pendingVisible = -1;
        EnsureVisible(index);
    }
    Invalidate();
}

void YListBox::UpdateGeometry()
{
    YScrollableList::UpdateGeometry();
    // A running item drag is dropped silently: with the origin at -1, EndItemDrag posts nothing at
    // the next release.
    dragOrigin = -1;
    dragTarget = -1;
    Actualise();
}

void YListBox::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    // Has to come first, as the check box size and the row height used below are its results.
    MeasureItems();
    contentWidth = SaturateInt32((2 * int64_t(GetCheckBoxGap()) + GetCheckBoxSize()) * columnCount);
    contentHeight = SaturateInt32(int64_t(GetMinVisibleRows()) * GetRowHeight());
}

// ---------------------------------------------------------------------------------------
// Geometry and painting

int32_t YListBox::HitTestItem(int32_t pointX, int32_t pointY)
{
    const int32_t count = GetItemCount();
    if (count == 0 || columnWidth <= 0 || GetRowHeight() <= 0)
        return -1;
    const int32_t row = GetRowAt(pointY);
    if (row < 0)
        return -1;
    const int64_t column = std::clamp<int64_t>((int64_t(pointX) - GetClientRect().left) / columnWidth, 0,
                                               columnCount - 1);
    // In 3 columns, column 2 of row 1 is item 5. With only 5 items that cell is blank and the
    // answer is -1.
    const int64_t index = column + int64_t(columnCount) * row;
    return index < count ? int32_t(index) : -1;
}

YRect YListBox::GetItemRect(int32_t index) const
{
    if (index < 0 || index >= GetItemCount())
        return YRect{0, 0, -1, -1};
    // Edges are inclusive, hence the - 1 below: with a client left of 0 and columns of 100, item 5
    // of 3 columns spans 200 to 299.
    const int32_t left = SaturateInt32(GetClientRect().left + int64_t(index % columnCount) * columnWidth);
    const int32_t top = GetRowTop(index / columnCount);
    return YRect{left, top, SaturateInt32(int64_t(left) + columnWidth - 1), SaturateInt32(int64_t(top) + GetRowHeight() - 1)};
}

YRect YListBox::GetCheckBoxRect(const YRect& cell) const
{
    if (cell.IsEmpty())
        return YRect{0, 0, -1, -1};
    const int32_t size = GetCheckBoxSize();
    const int32_t left = cell.left + GetCheckBoxGap();
    // Centres the box in the row: height 20 and size 13 give an offset of 10 - 6 = 4.
    const int32_t top = cell.top + GetRowHeight() / 2 - size / 2;
    return YRect{left, top, left + size - 1, top + size - 1};
}

void YListBox::PaintContents(YDrawer& drawer)
{
    // A row height of 0 leaves no rows to paint (and nothing to divide by).
    if (!source || GetRowHeight() <= 0)
        return;
    source->Refresh();
    const YRect hit = GetClientRect();
    const YRect saved = drawer.GetClipRect();
    const YRect visible = YDrawerClipGuard::Intersect(hit, saved);
    if (visible.IsEmpty())
        return;
    YDrawerClipGuard clip(drawer, visible, false);
    const int32_t count = source->GetCount();
    // Starts at the first item of the first visible row, in 64 bits so that the product cannot
    // overflow.
    for (int64_t index = int64_t(GetFirstVisibleRow()) * columnCount; index < count; ++index)
    {
        const YRect cell = GetItemRect(int32_t(index));
        // Cell tops never decrease with the index, so the first cell below the client area ends
        // the loop.
        if (cell.top > hit.bottom)
            break;
        // Each cell is clipped to itself and to the visible part, so an item cannot paint over its
        // neighbours.
        clip.SetClip(YDrawerClipGuard::Intersect(cell, visible), false);
        if (!clip.IsEmpty())
            PaintItem(drawer, cell, int32_t(index));
    }
}

void YListBox::PaintItem(YDrawer& drawer, const YRect& cell, int32_t index)
{
    YListItem* item = GetItem(index);
    if (!item)
        return;
    const uint8_t state = GetShownState(index);
    const bool current = index == GetSelection();
    uint8_t drawState = 0;
    GetDrawState(drawState);
    if (!item->IsEnabled())
        drawState &= uint8_t(~EnabledDrawState);
    // Asked before the drawer's state flags are changed, so this early return has nothing to
    // restore.
    if (item->PaintCustom(this, drawer, cell, drawState, index))
        return;

    const uint8_t savedState = drawer.GetStateFlags();
    drawer.SetStateFlags(drawState);
    YColor fill(0);
    YColor frame(0);
    const bool ownBackground = item->GetColors(this, state, cell, fill, frame);
    if (fill.GetAlpha() != 0)
        drawer.FillRectangle(cell, fill, YBlendMode::AlphaBlend);
    if (frame.GetAlpha() != 0)
        drawer.Rectangle(cell, frame, YBlendMode::AlphaBlend);
    // Painted after the item's fill and frame, so the style's background lies over them unless the
    // item reports a background of its own.
    if (!ownBackground)
        GetLook().PaintListItemBackground(*this, drawer, cell, state, current);

    YRect contentRect = cell;
    if (HasItemChecks() && item->GetShowCheckBox())
    {
        const YRect square = GetCheckBoxRect(GetItemRect(index));
        if (!square.IsEmpty())
        {
            // With a gap of 3, a size of 13 and a cell starting at 0, the box covers 3 to 15 and
            // the content rectangle starts at 18.
            contentRect.left = square.right + GetCheckBoxGap();
            GetLook().PaintListCheckBox(*this, drawer, state, square);
        }
    }
    int32_t contentState = state;
    const YItemContentRef content = item->GetContent(this, contentState);
    PaintItemContent(drawer, content, contentRect, drawState, index);
    drawer.SetStateFlags(savedState);
}

void YListBox::PaintItemContent(YDrawer& drawer, const YItemContentRef& content, const YRect& rect,
                                uint8_t drawState, int32_t /*index*/)
{
    const YRect inner{rect.left + ContentInset, rect.top, rect.right - ContentInset, rect.bottom};
    const uint8_t savedState = drawer.GetStateFlags();
    drawer.SetStateFlags(drawState);
    content.Paint(drawer, inner, ContentPlacement, 255);
    drawer.SetStateFlags(savedState);
}

// ---------------------------------------------------------------------------------------
// Description

void YListBox::LoadProperties(const YDataNode& element)
{
    YScrollableList::LoadProperties(element);
    const struct
    {
        const char* key;
        uint8_t flag;
    } switches[] = {{"multiselect", MultiSelectFlag},
                    {"selectonmove", SelectOnMoveFlag},
                    {"itemmovable", ItemMovableFlag},
                    {"computecolumncount", ComputeColumnCountFlag}};
    for (const auto& entry : switches)
    {
        bool on = HasListBoxFlag(entry.flag);
        ReadBool(element, entry.key, on);
        SetListBoxFlag(entry.flag, on);
    }
    int32_t columns = columnCount;
    ReadInt(element, "columncount", columns);
    // Goes through SetColumnCount so that a described count of 0 becomes 1.
    SetColumnCount(columns);
    ReadInt(element, "columnwidth", columnWidth);
    int32_t selected = -1;
    ReadInt(element, "selected", selected);
    // Refused without a source, so the source has to be installed before the description is loaded
    // for the selected item to take effect.
    SetSelection(selected, false);
}
