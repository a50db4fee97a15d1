// The list box's selection rules, check marks, mouse and keyboard input and item drags.
#include "controls/YListBox.h"

#include "core/YEventDispatcher.h"
#include "core/YSaturate.h"
#include "graphics/YItemSource.h"
#include "graphics/YListItem.h"
#include "platform/YWindowMessages.h"

#include <algorithm>
#include <limits>

namespace
{
// The virtual key code of a letter key equals its upper-case character, whether or not Shift is
// held.
constexpr uint32_t KeyA = 'A';
} // namespace

// ---------------------------------------------------------------------------------------
// Selection and check marks

void YListBox::ClearAllMarks()
{
    // Sets the marks on the items directly, so the list is repainted once instead of once per
    // item, and no event is posted.
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index)
        GetItem(index)->SetSelected(false);
    Invalidate();
}

void YListBox::Select(int32_t index, bool notify)
{
    if (!IsMultiSelect())
    {
        SetSelection(index, notify);
        return;
    }
    if (index < 0 || index >= GetItemCount())
        return;
    // Made current without an event, because the marks are not right yet; the one OnSelect follows
    // after them. Unlike in a single-selection list it is posted even when the item was current
    // already.
    SetSelection(index, false);
    ClearAllMarks();
    SetItemSelected(index, true, false);
    if (notify)
        PostSelect();
}

void YListBox::SetItemSelected(int32_t index, bool selected, bool notify)
{
    // A single-selection list yields no item here, so its items never receive marks through this
    // method.
    YListItem* item = IsMultiSelect() ? GetItem(index) : nullptr;
    if (!item || item->IsSelected() == selected)
        return;
    item->SetSelected(selected);
    InvalidateItem(index);
    if (notify)
        PostSelect();
}

void YListBox::SetAllSelected(bool selected, bool notify)
{
    if (!IsMultiSelect() || !GetItemSource())
        return;
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index)
        GetItem(index)->SetSelected(selected);
    // Posted once for the whole list, even if no mark has changed.
    if (notify)
        PostSelect();
    Invalidate();
}

// Disabled items count as well, so one unmarked disabled item makes the answer false.
bool YListBox::AreAllSelected() const
{
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index)
        if (!GetItem(index)->IsSelected())
            return false;
    return true;
}

void YListBox::SetItemCheck(int32_t index, int32_t check, bool notify)
{
    YListItem* item = GetItem(index);
    // The item keeps its check state in one byte.
    const uint8_t stored = uint8_t(check);
    // Compared after the cut to a byte: a check of 257 is stored as 1 and so changes nothing on an
    // item that holds 1.
    if (!item || item->GetCheck() == stored)
        return;
    item->SetCheck(stored);
    InvalidateItem(index);
    if (notify)
    {
        YListItemEventArgs checked;
        checked.Control = this;
        checked.Item = item;
        OnCheck.Post(&GlobalEventDispatcher(), checked);
    }
}

void YListBox::CheckSelectedItems(int32_t check, bool notify)
{
    if (!IsMultiSelect())
        return;
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index)
    {
        const YListItem* item = GetItem(index);
        // Each item goes through SetItemCheck, so with notify one OnCheck is posted per item whose
        // state really changes, and none for the others.
        if (item->IsSelected() && item->IsEnabled())
            SetItemCheck(index, check, notify);
    }
    Invalidate();
}

void YListBox::ToggleCheck(int32_t index, bool notify)
{
    const YListItem* item = GetItem(index);
    if (!item)
        return;
    // The item at the index decides for all marked ones. With marked items at 0, 1 and 1, toggling
    // the first sets all to 1 and changes only that one; toggling the second sets all to 0.
    const int32_t toggled = item->GetCheck() == 0 ? 1 : 0;
    // This branch does not ask whether the item itself is enabled: a marked disabled item keeps
    // its check state but still switches the enabled marked items.
    if (IsMultiSelect() && item->IsSelected())
        CheckSelectedItems(toggled, notify);
    else if (item->IsEnabled())
        SetItemCheck(index, toggled, notify);
}

bool YListBox::IsOnCheckBox(int32_t index, int32_t pointX, int32_t pointY) const
{
    const YListItem* item = GetItem(index);
    if (!item || !HasItemChecks() || !item->GetShowCheckBox())
        return false;
    // The cell follows the scroll position, so the point has to be in control coordinates as well.
    const YRect square = GetCheckBoxRect(GetItemRect(index));
    return pointX >= square.left && pointX <= square.right && pointY >= square.top && pointY <= square.bottom;
}

// ---------------------------------------------------------------------------------------
// Item events and the selection rules

void YListBox::ProcessItemEvent(YControlEvent& event, int32_t index)
{
    YListItem* item = GetItem(index);
    if (event.Type == YControlEventType::LeftButtonUp || !item)
        return;
    bool hooked = false;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        // The item is asked first; the list's own hook runs only when the item has not handled the
        // event. The other cases keep the same order.
        hooked = item->OnLeftButtonDown(this) || OnItemPressed(index);
        break;
    case YControlEventType::LeftDoubleClick:
        hooked = item->OnDoubleClick(this) || OnItemDoubleClicked(index);
        break;
    case YControlEventType::RightButtonDown:
        hooked = item->OnRightButtonDown(this) || OnItemRightPressed(index);
        break;
    // Key presses and pointer moves reach the selection rules without passing any hook.
    default:
        break;
    }
    // A handled event skips the selection rules altogether, so a hook that returns true has to
    // change the current item itself if it wants that.
    if (hooked)
    {
        Invalidate();
        return;
    }
    if (!IsMultiSelect())
        SetSelection(index, true);
    else
    {
        ApplyMultiSelection(event, index);
        // Posted for every event that gets this far, even if the marks and the current item are as
        // before. A single-selection list posts only on a change.
        PostSelect();
    }
}

void YListBox::ApplyMultiSelection(const YControlEvent& event, int32_t index)
{
    YListItem* item = GetItem(index);
    // Tested before Ctrl, so Shift wins when both are held.
    if (event.Modifiers & ModifierShift)
    {
        ClearAllMarks();
        // The range runs from the anchor in either direction. With the anchor at 2, Shift on item
        // 5 marks 2 to 5, and Shift on item 1 afterwards marks 1 to 2. Indices past the end are
        // skipped by SetItemSelected.
        for (int32_t marked = std::min(index, anchor); marked <= std::max(index, anchor); ++marked)
            SetItemSelected(marked, true, false);
        InvalidateItem(index);
        // The former current item has to be invalidated before the index changes, or its cell
        // would keep its old look.
        InvalidateItem(GetSelection());
        // The anchor stays and the view does not move.
        selection.Set(index);
    }
    else if (event.Modifiers & ModifierCtrl)
    {
        // Inverts this one mark and leaves the others. SetSelection then makes the item current
        // and, if it was not current before, the new anchor.
        SetItemSelected(index, !item->IsSelected(), false);
        InvalidateItem(index);
        SetSelection(index, false);
    }
    else
    {
        // On the current item, a plain press leaves a marked group alone unless every item is
        // marked, in which case all marks go. If the item is unmarked it becomes the only marked
        // one.
        if (index == GetSelection())
        {
            if (!item->IsSelected())
            {
                ClearAllMarks();
                SetItemSelected(index, true, false);
            }
            else if (AreAllSelected())
                ClearAllMarks();
        }
        else
        {
            // Pressing an item that is already marked keeps the other marks, so a marked group can
            // be dragged by any of its items.
            if (!item->IsSelected())
                ClearAllMarks();
            SetItemSelected(index, true, false);
        }
        InvalidateItem(index);
        SetSelection(index, false);
    }
}

// ---------------------------------------------------------------------------------------
// Mouse

YPoint YListBox::ToControl(const YControlEvent& event) const
{
    // Event points are relative to the window: x 130 in a list at window x 100 becomes 30. The
    // difference is taken in 64 bits and saturated.
    return YPoint{SaturateInt32(int64_t(event.X) - GetWindowX()), SaturateInt32(int64_t(event.Y) - GetWindowY())};
}

bool YListBox::IsInside(YPoint point) const
{
    const YRect& hit = GetClientRect();
    return point.x >= hit.left && point.x <= hit.right && point.y >= hit.top && point.y <= hit.bottom;
}

int32_t YListBox::ProcessEvent(YControlEvent& event)
{
    // Everything below may rely on at least one item. The empty list goes straight to YControl,
    // past the scrolling of YScrollableList.
    if (GetItemCount() == 0)
        return YControl::ProcessEvent(event);
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
        return ProcessPress(event);
    case YControlEventType::RightButtonDown:
    case YControlEventType::RightButtonUp:
    {
        const YPoint point = ToControl(event);
        const int32_t index = HitTestItem(point.x, point.y);
        if (index >= 0)
            ProcessItemEvent(event, index);
        // Right-button events are taken even where no item lies under the pointer.
        return 1;
    }
    case YControlEventType::LeftButtonUp:
        pressed = false;
        pressWasDoubleClick = false;
        // Ends the drag before the position is looked at, so a release outside the list finishes
        // it too.
        EndItemDrag();
        // Inside the list the release is its own (the item rules ignore releases).
        return IsInside(ToControl(event)) ? 1 : YControl::ProcessEvent(event);
    case YControlEventType::MouseMove:
        // With SelectOnMoveFlag a move runs the press rules and makes the item under the pointer
        // current. ProcessMove is not reached then, so such a list has no item drags.
        return HasListBoxFlag(SelectOnMoveFlag) ? ProcessPress(event) : ProcessMove(event);
    case YControlEventType::MouseWheel:
        // The plain wheel is swallowed in a list that follows the pointer; with a modifier key the
        // event goes to the base.
        if (HasListBoxFlag(SelectOnMoveFlag) && !HasKeyModifier(event))
            return 1;
        return YScrollableList::ProcessEvent(event);
    case YControlEventType::KeyDown:
        return ProcessKeyDown(event);
    case YControlEventType::KeyUp:
        return TakesKey(event.Key) ? 1 : YControl::ProcessEvent(event);
    case YControlEventType::WindowActivation:
        // The button release may go elsewhere when the window's activation changes, so the drag is
        // ended here instead of waiting for it.
        pressed = false;
        EndItemDrag();
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YListBox::ProcessPress(YControlEvent& event)
{
    // Kept for ProcessMove, which starts no drag after a double click.
    pressWasDoubleClick = event.Type == YControlEventType::LeftDoubleClick;
    dragOrigin = -1;
    dragTarget = -1;
    const YPoint point = ToControl(event);
    if (!IsInside(point))
        return 1;
    pressed = true;
    const int32_t index = HitTestItem(point.x, point.y);
    if (index < 0)
        return 1;
    // Only a real button press toggles. A double click on the box, or a move in a list that
    // follows the pointer, goes on to the item rules.
    if (event.Type == YControlEventType::LeftButtonDown && IsOnCheckBox(index, point.x, point.y))
    {
        // The check box toggles without making the item current.
        ToggleCheck(index, true);
        return 1;
    }
    // Tested after the check box, since ToggleCheck has its own rule for disabled items.
    if (HasListBoxFlag(SkipDisabledFlag) && !GetItem(index)->IsEnabled())
        return 1;
    ProcessItemEvent(event, index);
    return 1;
}

int32_t YListBox::ProcessMove(YControlEvent& event)
{
    if (!pressed || pressWasDoubleClick || !HasListBoxFlag(ItemMovableFlag))
        return 1;
    const YPoint point = ToControl(event);
    const int32_t index = HitTestItem(point.x, point.y);
    // The drag starts only once the pointer reaches another item, so small movements within the
    // pressed one do nothing.
    if (index < 0 || index == GetSelection())
        return 1;
    // Set at the first step only. Dragging item 2 over 3 to 4 reports origin 2 with target 3, then
    // origin 2 with target 4.
    if (dragOrigin < 0)
        dragOrigin = GetSelection();
    // Has to run before the index changes, because it takes the item to move and the distance from
    // the current index.
    MoveItemsTo(index);
    selection.Set(index);
    anchor = index;
    dragTarget = index;
    EnsureVisible(index);
    Invalidate();
    YListMoveEventArgs moving;
    moving.Control = this;
    moving.Origin = dragOrigin;
    moving.Target = dragTarget;
    OnItemMoving.ExecuteImmediately(moving);
    return 1;
}

void YListBox::MoveItemsTo(int32_t index)
{
    // Needs a source; ProcessEvent lets moves through to this point only when there are items.
    YItemSource& items = *GetItemSource();
    const int32_t count = items.GetCount();
    const int32_t current = GetSelection();
    if (!IsMultiSelect())
    {
        items.MoveItem(current, index);
        return;
    }
    // The marked items keep their order and pack against the end they move towards.
    const int64_t delta = int64_t(index) - current;
    if (delta > 0)
    {
        // Walks from the end so that a move does not shift marked items still to come. With 5
        // items, 1 and 3 marked, dragging 1 to 3 gives a delta of 2: item 3 goes to min(5, 4) = 4
        // and the limit drops to 3, then item 1 goes to 3.
        int64_t limit = count - 1;
        for (int32_t i = count - 1; i >= 0; --i)
            if (items.GetItem(i)->IsSelected())
            {
                const int64_t target = std::min(i + delta, limit);
                items.MoveItem(i, int32_t(std::clamp<int64_t>(target, 0, count - 1)));
                limit = target - 1;
            }
    }
    else
    {
        // The mirror case walks from the start. With 1 and 3 marked, dragging 3 to 1 gives a delta
        // of -2: item 1 stops at 0 and the limit rises to 1, then item 3 goes to 1.
        int64_t limit = 0;
        for (int32_t i = 0; i < count; ++i)
            if (items.GetItem(i)->IsSelected())
            {
                const int64_t target = std::max(i + delta, limit);
                items.MoveItem(i, int32_t(std::clamp<int64_t>(target, 0, count - 1)));
                limit = target + 1;
            }
    }
}

void YListBox::EndItemDrag()
{
    // The origin doubles as the sign of a running drag, so an ordinary click or a second call
    // posts nothing.
    if (dragOrigin < 0)
        return;
    YListMoveEventArgs moved;
    moved.Control = this;
    moved.Origin = dragOrigin;
    moved.Target = dragTarget;
    OnItemsMoved.Post(&GlobalEventDispatcher(), moved);
    dragOrigin = -1;
    // The steps of the drag changed the current index without OnSelect, so it is posted once here,
    // after OnItemsMoved.
    PostSelect();
}

bool YListBox::DropData(YControl* dragSource, const YString& text, int32_t pointX, int32_t pointY)
{
    pressed = false;
    EndItemDrag();
    return YScrollableList::DropData(dragSource, text, pointX, pointY);
}

int32_t YListBox::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    const int32_t index = HitTestItem(pointX, pointY);
    // An index of -1 is refused by IsOnCheckBox, so the item fetched next exists.
    if (IsOnCheckBox(index, pointX, pointY))
        return GetItem(index)->IsEnabled() ? YCursorKind::Hand : YCursorKind::Forbidden;
    return YScrollableList::GetCursorShape(pointX, pointY, cursor);
}

// ---------------------------------------------------------------------------------------
// Keyboard

bool YListBox::TakesKey(uint32_t key) const
{
    switch (key)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return true;
    case VK_ESCAPE:
        return IsMultiSelect();
    case VK_RETURN:
    {
        // Enter is claimed only if ToggleOrActivateCurrent has something to do: a mark to invert,
        // a check box to toggle or a handler to call. Otherwise the base gets the key.
        const YListItem* current = GetItem(GetSelection());
        return IsMultiSelect() || (HasItemChecks() && current && current->GetShowCheckBox()) ||
               OnActivate.GetHandlerCount() > 0;
    }
    default:
        return false;
    }
}

int32_t YListBox::ProcessKeyDown(YControlEvent& event)
{
    switch (event.Key)
    {
    case VK_RETURN:
        ToggleOrActivateCurrent();
        return TakesKey(event.Key) ? 1 : YControl::ProcessEvent(event);
    case VK_ESCAPE:
        if (!IsMultiSelect())
            return YControl::ProcessEvent(event);
        // Clears the marks without OnSelect, whereas Ctrl+A below posts it.
        SetAllSelected(false, false);
        return 1;
    case VK_LEFT:
    case VK_RIGHT:
        // In a single column the sideways keys have nowhere to go, but they are still taken.
        if (GetColumnCount() < 2)
            return 1;
        [[fallthrough]];
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        // The key runs through the same rules as a press: in a multi-selection list Shift extends
        // the range from the anchor to the target and Ctrl inverts the target's mark.
        ProcessItemEvent(event, FindKeyTarget(event.Key));
        return 1;
    case VK_DELETE:
        return OnDeleteKey() ? 1 : YControl::ProcessEvent(event);
    case KeyA:
        if (IsMultiSelect() && (event.Modifiers & ModifierCtrl))
        {
            SetAllSelected(true, true);
            return 1;
        }
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

void YListBox::ToggleOrActivateCurrent()
{
    const YListItem* item = GetItem(GetSelection());
    // Without a current item this asks to mark index -1, which SetItemSelected ignores.
    if (IsMultiSelect())
        SetItemSelected(GetSelection(), !(item && item->IsSelected()), true);
    else if (HasItemChecks() && item && item->GetShowCheckBox())
        ToggleCheck(GetSelection(), true);
    else
    {
        YControlEventArgs activated;
        activated.Control = this;
        OnActivate.Post(&GlobalEventDispatcher(), activated);
    }
}

int32_t YListBox::FindKeyTarget(uint32_t key) const
{
    const int32_t count = GetItemCount();
    const int64_t current = GetSelection();
    const int64_t columns = GetColumnCount();
    // A row height of 0 leaves no page to move by.
    const int64_t pageRows = GetRowHeight() > 0 ? GetScrollBar().page / GetRowHeight() : 0;
    int64_t target = 0;
    switch (key)
    {
    case VK_PRIOR:
        // A page moves by whole rows and so keeps the column: a page of 100 with 20 pixel rows is
        // 5 rows, or 15 items in 3 columns, taking item 20 to item 5.
        target = current - pageRows * columns;
        break;
    case VK_NEXT:
        target = current + pageRows * columns;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_LEFT:
        target = current - 1;
        break;
    case VK_UP:
        // Can leave the list at the edge rows: Up from item 1 in 3 columns gives -2, which the
        // last line turns into item 0.
        target = current - columns;
        break;
    case VK_RIGHT:
        target = current + 1;
        break;
    default: // VK_DOWN
        target = current + columns;
        break;
    }
    // Without a current item the first step forwards makes the first item current, the
    // first step back the last.
    if (current < 0 && (key == VK_DOWN || key == VK_RIGHT || key == VK_NEXT))
        target = 0;
    else if (current < 0 && (key == VK_UP || key == VK_LEFT || key == VK_PRIOR))
        target = count - 1;
    // Holds the target to the items: Down from item 4 of 6 in 3 columns gives 7 and ends at 5. The
    // lower bound is applied last, so the result is never negative, even for a count of 0.
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(target, count - 1)));
}
