#pragma once

#include "controls/YScrollableList.h"
#include "graphics/YItemContent.h"
#include "gui/YValueBinding.h"

#include <cstdint>

class YDrawer;
class YItemSource;
class YListItem;

// The argument of a list box's check events: the list and the item whose check state
// changed.
struct YListItemEventArgs : YControlEventArgs
{
    YListItem* Item = nullptr;
};

// The argument of a list box's item-drag events: the list, the index the dragged item
// started from and the index it is at now.
struct YListMoveEventArgs : YControlEventArgs
{
    int32_t Origin = -1;
    int32_t Target = -1;
};

// The framework's list of items: rows of one common height in one or more columns,
// scrolled vertically by the list's bar, each visible cell painted through the style
// (background, optional check box, the item's content). The items come from an item
// source that the owner installs; the list keeps a current item (the selection), which
// may live in a variable of the owner's. Item i lies in column i mod columns of row
// i / columns.
//
// Nothing here fails on a missing source or an index out of range: such calls do
// nothing, hit tests answer -1 and cells are empty.
class YListBox : public YScrollableList
{
public:
    // The list box's flags.
    enum ListBoxFlag : uint8_t
    {
        OwnsSourceFlag = 0x01,          // the list deletes its item source
        MultiSelectFlag = 0x02,         // items carry selected marks of their own
        KeepOneSelectedFlag = 0x04,     // a multi-selection list marks its current item when none is
        SelectOnMoveFlag = 0x08,        // the current item follows the pointer; no wheel
        ItemMovableFlag = 0x10,         // dragging reorders the items
        MayHaveNoCurrentFlag = 0x20,    // a single-selection list may have no current item (-1)
        ComputeColumnCountFlag = 0x40,  // Actualise fits the columns to the widest item
        SkipDisabledFlag = 0x80         // the current item skips disabled items; presses on them do nothing
    };
    static constexpr uint8_t DefaultListBoxFlags = OwnsSourceFlag | KeepOneSelectedFlag;
    // The style metrics of the list's rows: the shortest row and the check box side.
    static constexpr int32_t MetricMinimumItemHeight = 8;
    static constexpr int32_t MetricItemCheckBoxSize = 9;
    // The room a computed column adds to its widest item.
    static constexpr int32_t ColumnPadding = 20;
    // The look the style paints the list with ("control").
    static constexpr int32_t ControlLook = 4;

    YListBox(YControl* parent, const YString& identifier);
    ~YListBox() override;

    // --- Items ---
    YItemSource* GetItemSource() const { return source; }
    // Installs the source (an owned one it replaces is deleted); the list deletes it
    // with itself when owns is set.
    void SetItemSource(YItemSource* newSource, bool owns);
    int32_t GetItemCount() const;
    // The item at the index; none without a source or out of range.
    YListItem* GetItem(int32_t index) const;
    // The item's state byte; 4 (enabled, unchecked, unselected) for a missing item.
    uint8_t GetItemState(int32_t index) const;
    // The first item whose text equals the text (letter case aside); -1 for an empty
    // text, an empty list, or items not identified by text.
    int32_t FindItemByText(const YString& text) const;

    // --- Flags, columns ---
    uint8_t GetListBoxFlags() const { return listBoxFlags; }
    void SetListBoxFlag(uint8_t flag, bool on);
    bool HasListBoxFlag(uint8_t flag) const { return (listBoxFlags & flag) != 0; }
    bool IsMultiSelect() const { return HasListBoxFlag(MultiSelectFlag); }
    int32_t GetColumnCount() const { return columnCount; }
    // Held at 1 or more.
    void SetColumnCount(int32_t columns);
    int32_t GetColumnWidth() const { return columnWidth; }
    int32_t GetRowCount() const;

    // --- The current item ---
    int32_t GetSelection() const { return selection.Get(); }
    const YValueBinding<int32_t>& GetSelectionBinding() const { return selection; }
    // The fixed end of Shift ranges: the index last made current through SetSelection.
    int32_t GetAnchor() const { return anchor; }
    // Makes the index the binding denotes current by the binding's rule (bind to its
    // variable, write its value, or go back to the own storage); nothing without a
    // source, for an index out of range, or when nothing changed. A change sets the
    // anchor, repaints, scrolls to the item and, with notify, posts OnSelect.
    void SetSelection(const YValueBinding<int32_t>& wanted, bool notify);
    void SetSelection(int32_t index, bool notify) { SetSelection(YValueBinding<int32_t>(index), notify); }
    // Leaves the list without a current item until the pointer or a key makes one current
    // (a list with MayHaveNoCurrentFlag; others keep theirs).
    void ClearSelection();
    // Scrolls the least that shows the item's row (the index held to the items), then
    // repaints; before the first measurement the index waits for the next Actualise.
    void EnsureVisible(int32_t index);
    int32_t GetPendingVisibleIndex() const { return pendingVisible; }
    void InvalidateItem(int32_t index);

    // --- Measuring and layout ---
    // The row height (the fixed item height, else the tallest item, at least the style's
    // shortest row) and the check box size.
    void MeasureItems();
    // The check box square inside the cell (empty for an empty cell).
    YRect GetCheckBoxRect(const YRect& cell) const;

    // --- Selection and check marks ---
    // Single selection: SetSelection. Multi-selection: the index becomes current and the
    // only marked item; nothing for an index out of range.
    void Select(int32_t index, bool notify);
    // Sets an item's mark (multi-selection lists only); nothing when it has it already.
    void SetItemSelected(int32_t index, bool selected, bool notify);
    // Sets every item's mark (multi-selection lists only) and repaints.
    void SetAllSelected(bool selected, bool notify);
    // Whether every item carries the mark (true without items).
    bool AreAllSelected() const;
    // Sets an item's check state; nothing when it has it already. With notify OnCheck is
    // posted with the item.
    void SetItemCheck(int32_t index, int32_t check, bool notify);
    // Sets the check state of every enabled, marked item (multi-selection lists only).
    void CheckSelectedItems(int32_t check, bool notify);
    // Checks an unchecked item and unchecks any other (disabled items stay); a marked
    // item of a multi-selection list takes all marked items with it.
    void ToggleCheck(int32_t index, bool notify);
    // Whether the point (control coordinates) lies on the check box the item shows.
    bool IsOnCheckBox(int32_t index, int32_t pointX, int32_t pointY) const;
    int32_t GetDragOrigin() const { return dragOrigin; }
    int32_t GetDragTarget() const { return dragTarget; }

    // --- Virtual operations ---
    // The scrollable list's attributes, then "multiselect", "selectonmove",
    // "itemmovable", "columncount", "columnwidth", "computecolumncount" and "selected"
    // (taken only for an existing item, without an event).
    void LoadProperties(const YDataNode& element) override;
    // The check box columns' width and the minimum visible rows' height.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    void UpdateGeometry() override;
    // Only the cells that meet the clip, from the first row under the scroll position.
    void PaintContents(YDrawer& drawer) override;
    // Brings the current item, the measurements, the columns and the bar in line with the
    // items; owners call it after changing them.
    void Actualise() override;
    // "controlname" and the lines of the list's help ("controlitem").
    void StoreHelpInfo(YDataNode& node) override;
    // Presses, clicks and moves on the items (check boxes, selection rules, item drags),
    // the wheel and the navigation keys; on an empty list everything goes to the base.
    int32_t ProcessEvent(YControlEvent& event) override;
    // A drop ends a running item drag as a release does.
    bool DropData(YControl* dragSource, const YString& text, int32_t pointX, int32_t pointY) override;
    // The hand over an enabled item's check box, the forbidden cursor over a disabled one's.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The current item's text as "selected"; with check boxes or marks, an "item" per
    // checked or marked item ("id" its text, "check", "selected"). Only for items
    // identified by text.
    bool StoreState(YDataNode& node) override;
    // Reads it back: checks and marks cleared, then the stored ones matched by text
    // (stored items that no longer exist are skipped).
    void LoadState(YDataNode& node) override;

    // The item at the point (control coordinates), -1 for none. Points beside the
    // columns fall into the first or the last column.
    virtual int32_t HitTestItem(int32_t pointX, int32_t pointY);
    // The item's cell (control coordinates); (0, 0, -1, -1) for no item.
    virtual YRect GetItemRect(int32_t index) const;
    // The content into the rectangle less 2 pixels at each side, left and vertically
    // centred, in the draw state.
    virtual void PaintItemContent(YDrawer& drawer, const YItemContentRef& content, const YRect& rect,
                                  uint8_t drawState, int32_t index);
    // One cell: the item's own painting, else its colours or the style's background, the
    // check box and the content.
    virtual void PaintItem(YDrawer& drawer, const YRect& cell, int32_t index);
    // A press, click or key on the item: the item's and the list's hooks, then the
    // selection rules with the keys the event holds. Releases are ignored.
    virtual void ProcessItemEvent(YControlEvent& event, int32_t index);
    // Hooks of derived lists, each true when it handled the event.
    virtual bool OnItemPressed(int32_t /*index*/) { return false; }
    virtual bool OnItemDoubleClicked(int32_t /*index*/) { return false; }
    virtual bool OnItemRightPressed(int32_t /*index*/) { return false; }
    virtual bool OnDeleteKey() { return false; }

    // Posted when an item's check state changes through the list.
    YEvent<YListItemEventArgs> OnCheck;
    // Run at once at each step of an item drag.
    YEvent<YListMoveEventArgs> OnItemMoving;
    // Posted when an item drag ends.
    YEvent<YListMoveEventArgs> OnItemsMoved;

protected:
    // The item's state as painted: a single-selection list marks its current item.
    uint8_t GetShownState(int32_t index) const;
    void PostSelect();

    YValueBinding<int32_t> selection{0};
    int32_t anchor = 0;
    bool pressed = false;
    bool pressWasDoubleClick = false;
    int32_t dragOrigin = -1;
    int32_t dragTarget = -1;

private:
    // The event's point in control coordinates.
    YPoint ToControl(const YControlEvent& event) const;
    bool IsInside(YPoint point) const;
    int32_t ProcessPress(YControlEvent& event);
    int32_t ProcessMove(YControlEvent& event);
    int32_t ProcessKeyDown(YControlEvent& event);
    // Enter: inverts the current item's mark in a multi-selection list, else toggles its
    // check box where it shows one, else posts OnActivate.
    void ToggleOrActivateCurrent();
    // The item a navigation key makes current, within the list.
    int32_t FindKeyTarget(uint32_t key) const;
    // Whether the list itself takes the key up (or a key down without an action).
    bool TakesKey(uint32_t key) const;
    // Ends a running item drag: OnItemsMoved with its origin and target, then OnSelect.
    void EndItemDrag();
    // Moves the current item (multi-selection: every marked item) to the index.
    void MoveItemsTo(int32_t index);
    // The multi-selection rules of a press or key on the item.
    void ApplyMultiSelection(const YControlEvent& event, int32_t index);
    void ClearAllMarks();
    // The widest preferred content of the items.
    int32_t MeasureWidestItem();
    // Step of Actualise: the current index held to the items (past disabled ones when
    // they are skipped).
    void FitSelection(int32_t count);
    void DeleteOwnedSource();

    YItemSource* source = nullptr;
    int32_t pendingVisible = -1;
    uint8_t listBoxFlags = DefaultListBoxFlags;
    int32_t columnCount = 1;
    int32_t columnWidth = 10;
};
