#pragma once

#include "controls/YValueControl.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"
#include "gui/YValueBinding.h"

#include <cstdint>
#include <vector>

class YDataNode;
class YDrawer;
class YValueObject;
struct YControlEvent;

// The value control that shows every choice at once: one cell per item, in one row or in
// a grid of a number of columns, the selected cell filled in the style's selector colour
// and the cell under the pointer tinted; a click selects. When the items are divided into
// two groups or more, the selector is an accordion: the group captions are bars, one
// group is open and shows its cells, a click on a bar opens that group.
//
// The selected index lives in an integer binding (own storage or an outside variable).
// With a value object bound, the items are the value's choices and the index mirrors the
// value's position. Items come from the value, from "item" elements of the description
// or from AddItem.
class YSelector : public YValueControl
{
public:
    // The selector flags.
    enum SelectorFlag : uint8_t
    {
        GridFlag = 0x01,          // cells in rows of the column count, group bars stacked vertically
        UnclampedFlag = 0x02,     // the selected index is not held to the items
        SelectedBackdropFlag = 0x04 // the selected cell's content is painted on a backdrop
    };
    static constexpr int32_t SelectorLook = 20;
    // The style metric of the selected cell's gradient depth.
    static constexpr int32_t MetricSelectorGradient = 34;
    // The extent of a selector without items: this many style units on each side.
    static constexpr int32_t EmptyExtent = 16;
    // At most this many items are made from a value's choices.
    static constexpr int32_t MaxItemsFromValue = 4096;

    // A selector bound to the value (owned: deleted with it); with loadItems and a value
    // its items are the value's choices and the selection its position (no OnChange).
    YSelector(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false,
              bool loadItems = true);
    ~YSelector() override;

    // --- Items and groups ---
    // Appends a cell with a private copy of the content (an empty one for none), centred.
    // Neither repaints nor lays out.
    void AddItem(const YItemContentRef& content);
    // Starts a group with the caption: the items added after it belong to it.
    void AddGroup(const YItemContentRef& caption);
    // Deletes the items and the groups they belonged to.
    void ClearItems();
    int32_t GetItemCount() const { return int32_t(items.size()); }
    int32_t GetGroupCount() const { return int32_t(groups.size()); }
    // The cell of an item and the bar of a group (control coordinates; empty when not
    // shown), and their contents.
    YRect GetItemRect(int32_t index) const { return items[size_t(index)].rect; }
    const YItemContentRef& GetItemContent(int32_t index) const { return items[size_t(index)].content; }
    YRect GetGroupRect(int32_t group) const { return groups[size_t(group)].bar; }
    // The group's items: first .. end - 1.
    int32_t GetGroupFirst(int32_t group) const { return groups[size_t(group)].first; }
    int32_t GetGroupEnd(int32_t group) const;
    int32_t GetOpenGroup() const { return openGroup; }
    // Appends one item per choice of the bound value and takes the selection from its
    // position; no clamping, no notification, no layout.
    void LoadItemsFromValue(YValueObject& value);

    // --- Selection ---
    int32_t GetSelection() const { return selection.Get(); }
    const YValueBinding<int32_t>& GetSelectionBinding() const { return selection; }
    // Takes the assignment by the binding's rule (nothing when it changes nothing), holds
    // the index to the items unless unclamped, sets the value's choice, lays the control
    // out again and, with notify, posts OnChange.
    void SetSelection(const YValueBinding<int32_t>& wanted, bool notify);
    void SetSelection(int32_t index, bool notify) { SetSelection(YValueBinding<int32_t>(index), notify); }
    int32_t GetHoverItem() const { return hoverItem; }

    // --- Settings ---
    uint8_t GetSelectorFlags() const { return selectorFlags; }
    void SetSelectorFlag(SelectorFlag flag, bool on)
    {
        selectorFlags = uint8_t(on ? selectorFlags | flag : selectorFlags & ~flag);
    }
    bool HasSelectorFlag(SelectorFlag flag) const { return (selectorFlags & flag) != 0; }
    bool IsGrid() const { return HasSelectorFlag(GridFlag); }
    int32_t GetColumns() const { return columns; }
    // Held at 1 or more.
    void SetColumns(int32_t count);
    // Added to each group caption's width and height (style units).
    int32_t GetGroupSpacing() const { return groupSpacing; }
    void SetGroupSpacing(int32_t spacing) { groupSpacing = spacing; }
    // Added to the widest and tallest item when the selector measures itself (pixels).
    int32_t GetCellSpacing() const { return cellSpacing; }
    void SetCellSpacing(int32_t spacing) { cellSpacing = spacing; }
    // A shape of the kind (YShape; 0: none) of the size (style units) around the selected
    // cell.
    uint8_t GetFrameKind() const { return frameKind; }
    uint8_t GetFrameSize() const { return frameSize; }
    void SetFrame(uint8_t kind, uint8_t size)
    {
        frameKind = kind;
        frameSize = size;
    }
    // The selected cell's alpha and tint strength, read by the style's selector colour
    // (-1: the style's default).
    int16_t GetSelectionAlpha() const { return selectionAlpha; }
    int16_t GetSelectionTint() const { return selectionTint; }
    void SetSelectionAlpha(int16_t alpha) { selectionAlpha = alpha; }
    void SetSelectionTint(int16_t tint) { selectionTint = tint; }

    // The width and height of the cells first .. last as the selector lays them out.
    void ComputeItemsExtent(int32_t first, int32_t last, int32_t& extentWidth, int32_t& extentHeight);

    // --- YValueControl ---
    // Deletes the items, binds the value and, with one, makes its choices the items.
    void SetValueObject(YValueObject* newValue, bool owned) override;

    // --- YControl ---
    // The value control's attributes, then one item per "item" element.
    void LoadProperties(const YDataNode& element) override;
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Both axes in grid mode.
    uint8_t GetPlasticAxes() override;
    // The value control's update, then the group bars and the cells.
    void UpdateGeometry() override;
    void PaintContents(YDrawer& drawer) override;
    // Repaints, rebuilds the caption and follows the value's position.
    void Actualise() override;
    bool AcceptsFocus() override { return false; }
    int32_t ProcessEvent(YControlEvent& event) override;
    // The hand everywhere.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The control's state and "selected".
    bool StoreState(YDataNode& node) override;
    // "selected" (held to the items) when the node has it, else the value control's state.
    void LoadState(YDataNode& node) override;

private:
    struct Item
    {
        YRect rect{0, 0, -1, -1};
        YItemContentRef content;
    };
    struct Group
    {
        YRect bar{0, 0, -1, -1};
        YItemContentRef caption;
        int32_t first = 0;
    };

    // Holds the index to the items unless unclamped.
    void ClampSelection();
    // Hands the selection to the bound value as its choice; never without items.
    void WriteSelectionToValue();
    // The group bars of the accordion; answers the open group's cells (first, count).
    void ArrangeGroups(YRect& area, int32_t& first, int32_t& count);
    void ArrangeCells(const YRect& area, int32_t first, int32_t count);
    // The first group whose items hold the index; -1 for none.
    int32_t FindGroupOf(int32_t index) const;
    // The first cell (group bar) that contains the point; -1 for none.
    int32_t HitTestItem(int32_t pointX, int32_t pointY) const;
    int32_t HitTestGroup(int32_t pointX, int32_t pointY) const;
    void UpdateHover(int32_t pointX, int32_t pointY);
    void PaintGroupBars(YDrawer& drawer, YColor base);
    void PaintSelectedCell(YDrawer& drawer, const YRect& cell, YColor mark);
    bool HasAccordion() const { return groups.size() >= 2; }

    std::vector<Item> items;
    std::vector<Group> groups;
    YValueBinding<int32_t> selection{0};
    int32_t openGroup = 0;
    int32_t lastPickedIndex = -1;
    int32_t hoverItem = -1;
    int32_t columns = 1;
    int32_t groupSpacing = 0;
    int32_t cellSpacing = 2;
    uint8_t selectorFlags = 0;
    uint8_t frameKind = 0;
    uint8_t frameSize = 3;
    int16_t selectionAlpha = -1;
    int16_t selectionTint = -1;
};
