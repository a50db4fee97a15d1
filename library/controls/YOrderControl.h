#pragma once

#include "controls/YOrderRecord.h"
#include "controls/YValueControl.h"
#include "core/YEvent.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"
#include "gui/YValueBinding.h"
#include "params/YOrderItemsTarget.h"

#include <cstdint>
#include <vector>

class YAudioPlugin;
class YParameter;
struct YParameterEventArgs;
class YValueObject;

// A row (or a column) of up to 12 coloured items that the user puts into another order by
// dragging one over the others. The whole order lives in one value, the order record's
// index / (12! - 1), so a single automatable parameter can hold it; the order shown is
// read back from that value at every paint, so automation and presets show at the next
// repaint. One position is the current one, drawn over the others and framed; a double
// click switches the item under the pointer on or off through the parameter the owner
// gave for it.
//
// The owner's set-up: SetItemCount, then for each item its switch (AddItemSwitch) and
// AddItem, the help text, then UpdateFromValue.
class YOrderControl : public YValueControl, public YOrderItemsTarget
{
public:
    enum OrderFlag : uint8_t
    {
        Vertical = 0x01,     // items one above the other (clear: side by side)
        FrameCurrent = 0x02  // the current item gets a frame
    };

    // The order value is not owned and may be null.
    YOrderControl(YControl* parent, const YString& identifier, YValueObject* orderValue);

    // --- Items ---
    // The order record's count (the order 0, 1, ..., n - 1); items above it go. Throws
    // YException for a count outside 0 .. 12.
    void SetItemCount(int32_t n) override;
    // Appends an item showing a private copy of the content (an empty one when the
    // reference holds none), centred both ways, in the colour. Throws YException when the
    // items already fill the order record's count: an item the order cannot place.
    void AddItem(const YItemContentRef& content, YColor colour) override;
    int32_t GetItemCount() const { return int32_t(items.size()); }
    // The item's rectangle of the last layout ((0, 0, -1, -1) before one), its content and
    // colour.
    const YRect& GetItemRect(int32_t itemIndex) const { return items[size_t(itemIndex)].rect; }
    const YItemContentRef& GetItemContent(int32_t itemIndex) const { return items[size_t(itemIndex)].content; }
    YColor GetItemColour(int32_t itemIndex) const { return items[size_t(itemIndex)].colour; }
    // The item's on/off parameter (not owned; none: always on), in item order.
    void AddItemSwitch(YParameter* itemSwitch) override { itemSwitches.push_back(itemSwitch); }
    // A posted change of the parameter repaints the control.
    void RepaintOnChange(YParameter& parameter) override;
    void SetItemsHelp(const YString& text) override { SetHelp(text); }
    YParameter* GetItemSwitch(int32_t itemIndex) const;

    // --- The order ---
    YOrderRecord& GetOrderRecord() { return orderRecord; }
    const YOrderRecord& GetOrderRecord() const { return orderRecord; }
    YValueObject* GetOrderValue() const { return orderValue; }
    void SetOrderValue(YValueObject* value) { orderValue = value; }
    // The order from the order value; nothing without one.
    void UpdateFromValue() override;

    // --- The current position (not an item index) ---
    int32_t GetCurrentItem() const { return currentPosition.Get(); }
    // Binds, writes or goes back to the own storage by the binding's rule; after a change
    // the position is held to the items (0 without any), the layout is asked for and, with
    // notify, OnChange is posted.
    void SetCurrentItem(const YValueBinding<int32_t>& assignment, bool notify);
    void SetCurrentItem(int32_t position, bool notify) { SetCurrentItem(YValueBinding<int32_t>(position), notify); }

    // --- Switching items on and off ---
    // Whether the item at the position is on: its switch at 0.5 or more; an item without
    // switch is on.
    virtual bool IsItemEnabled(int32_t position);
    // Switches the item at the position; false when it has no switch entry or already is
    // in that state, true (nothing done) for a null switch. A switch that changes is
    // reported edited and posted; with an owner, every multiparameter of the owner updates
    // its controls and the owner lays its editor out again.
    virtual bool SetItemEnabled(int32_t position, bool on);

    // --- Look ---
    uint8_t GetOrderFlags() const { return orderFlags; }
    void SetOrderFlags(uint8_t flags) { orderFlags = flags; }
    bool IsVertical() const { return (orderFlags & Vertical) != 0; }
    // The gap between neighbouring items before scaling.
    int32_t GetSpacing() const { return spacing; }
    void SetSpacing(int32_t gap) { spacing = gap; }
    // The alpha of the items' backgrounds: the others' and the current one's.
    void SetBackgroundAlphas(uint8_t others, uint8_t current)
    {
        otherAlpha = others;
        currentAlpha = current;
    }
    // The plug-in whose multiparameters show the switches (set by the plug-in editor).
    YAudioPlugin* GetOwner() const { return owner; }
    void SetOwner(YAudioPlugin* plugin) { owner = plugin; }
    // While dragging, the dragged item's leading edge (left, or top in a column); -1: no drag.
    int32_t GetDragPosition() const { return dragPosition; }

    // Lays the items out in the hit rectangle and paints them, the current one last (where
    // a running drag puts it, kept inside the hit rectangle).
    void PaintContents(YDrawer& drawer) override;
    // One item: its colour (a grey takes the style's colour 1), faded when switched off,
    // as the background; a frame when current; then its content.
    virtual void PaintItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect, bool current);

    // --- YControl ---
    // The items side by side (or one above the other), each its largest content plus a
    // frame, with gaps.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return IsVertical() ? 2 : 1; }
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

    // Run at once after every drag step that moved an item.
    YEvent<YControlEventArgs> OnReorder;

private:
    struct Item
    {
        YRect rect;
        YItemContentRef content;
        YColor colour{0xFFFFFFFF};
    };

    // The item index at the position; -1 outside the count or without such an item.
    int32_t ItemAt(int32_t position) const;
    // The position whose item spans the coordinate along the main axis; -1: none.
    int32_t HitPosition(int32_t coordinate) const;
    // The items' rectangles for the hit rectangle.
    void ArrangeItems();
    void PostChange();
    void OnWatchedParameterChanged(YParameterEventArgs& args);
    int32_t OnPress(int32_t position, int32_t coordinate);
    int32_t OnDrag(int32_t position, int32_t coordinate);
    void StopDrag();

    std::vector<Item> items;
    YValueBinding<int32_t> currentPosition{0};
    YOrderRecord orderRecord;
    YValueObject* orderValue = nullptr;
    int32_t grabOffset = 0;
    int32_t dragPosition = -1;
    std::vector<YParameter*> itemSwitches;
    uint8_t orderFlags = FrameCurrent;
    int32_t spacing = 2;
    uint8_t otherAlpha = 160;
    uint8_t currentAlpha = 160;
    YAudioPlugin* owner = nullptr;
};
