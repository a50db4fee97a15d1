#pragma once

#include "editor/elements/YCustomKnob.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <vector>

// The editor element for a value of a few states that the user changes by clicking: by
// default it paints like the knob (the frame of its strip for the current state); in
// rectangle mode it splits its area into one rounded cell per state instead. A left press
// chooses the state through click areas ("item"), steps back and forth with arrows, steps
// forward with click switching or picks the state by the pressed position; presses on
// transparent image pixels can pass through to the element beneath.
class YCustomSwitch : public YCustomKnob
{
public:
    // A click area: the state it chooses and its rectangle in description pixels, relative
    // to the element.
    struct Item
    {
        double value = 0.0;
        YRect area;
    };

    // With owned, the switch deletes the value with itself.
    YCustomSwitch(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);

    // The knob's attributes, then the switch's; an "item" without "value", "pos" or
    // "size" fails with the required-attribute message.
    void Load(YDataNode& element, YImageLibrary* library) override;

    // The number of states: the strip's frame count, at least 1.
    int32_t GetStateCount() const { return GetFrameCount() > 1 ? GetFrameCount() : 1; }
    const std::vector<Item>& GetItems() const { return items; }
    bool IsRectangleMode() const { return rectangleMode; }
    // Whether a press at the point (element coordinates) belongs to the switch: not when
    // the image pixel there is more transparent than "minclickalpha".
    bool HitTestAlpha(YPoint point);

    // --- YControl ---
    bool Paint(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

    // Run at once, with the switch, when a left press sets its value above one half.
    YEvent<YControlEventArgs> OnSwitchedOn;

private:
    // The state the value stands at, and the value moved to a state (OnChange runs).
    int32_t GetCurrentState() const;
    void SetState(int32_t state, bool announce);
    // Steps with wrap-around.
    void StepState(int32_t steps, bool announce);
    // Sets the position (OnChange runs); with announce, a value above one half runs
    // OnSwitchedOn.
    void SwitchTo(double position, bool announce);
    int32_t ProcessLeftPress(YControlEvent& event, YPoint point);
    int32_t ProcessRightRelease(YControlEvent& event);
    // A press that misses the picture goes to the first later sibling under the pointer,
    // or to the plain control handling.
    int32_t PassPress(YControlEvent& event);
    bool ResetWithCtrl(const YControlEvent& event);
    const Item* FindItem(YPoint point) const;
    void PaintCells(YDrawer& drawer);

    bool rectangleMode = false;
    YColor colors[2] = {YColor(0xFF000000u), YColor(0xFF000000u)};
    uint8_t fills[2] = {255, 255};
    uint8_t alphas[2] = {255, 255};
    int32_t cornerRadius = 0;
    int32_t spacing = 0;
    bool clickSwitching = true;
    bool arrows = false;
    bool vertical = false;
    uint8_t minimumClickAlpha = 0;
    std::vector<Item> items;
};
