#pragma once

#include "controls/YTextControl.h"
#include "gui/YValueBinding.h"

#include <cstdint>

class YCheckBoxGroup;

// A check box or radio button: its caption beside a mark the style paints, bound to a
// one-byte state (0 unchecked, 1 checked, 2 indeterminate for three-state boxes). A click
// or Enter toggles it, a right release with Ctrl alone resets it to its default state and
// any other right release opens its menu ("Default value", "Help"). Every change the user
// makes runs OnChange at once. Boxes joined in a YCheckBoxGroup behave as radio buttons:
// the clicked one ends checked, every other unchecked.
class YCheckBox : public YTextControl
{
public:
    static constexpr int32_t ControlTypeCheckBox = 10;
    static constexpr uint8_t TextAlpha = 180;
    enum State : uint8_t
    {
        Unchecked = 0,
        Checked = 1,
        Indeterminate = 2
    };
    // The commands of the context menu and the icons of its rows.
    static constexpr int64_t DefaultValueCommand = 1;
    static constexpr int64_t HelpCommand = 2;
    static constexpr int32_t DefaultValueIcon = 116;
    static constexpr int32_t HelpIcon = 30;

    // A box of the caption. The state is bound to the given binding's variable when it is
    // bound, else kept in the box (with the given value when it has one); the state byte is
    // then normalised (NormaliseState, written back into a bound variable) and becomes the
    // default state.
    YCheckBox(YControl* parent, const YString& identifier, const YItemContentRef& caption,
              const YValueBinding<uint8_t>& state = YValueBinding<uint8_t>());
    // Leaves its group.
    ~YCheckBox() override;

    // The state a raw byte stands for: 128 or more (a negative value) checked, 0 and 1 as
    // they are, anything else indeterminate.
    static uint8_t NormaliseState(uint8_t raw);

    // --- State ---
    // The state byte, normalised (an outside variable may have been written with any byte).
    uint8_t GetState() const { return NormaliseState(state.Get()); }
    const YValueBinding<uint8_t>& GetBinding() const { return state; }
    // Rebinds as the constructor does (the state normalised); when the variable or the value
    // changed, the box repaints and, when it is now checked, takes its group's check.
    void SetBinding(const YValueBinding<uint8_t>& binding);
    uint8_t GetDefaultState() const { return defaultState; }
    void SetDefaultState(uint8_t value) { defaultState = NormaliseState(value); }

    bool IsThreeState() const { return (flags & ThreeStateFlag) != 0; }
    void SetThreeState(bool on) { SetOption(ThreeStateFlag, on); }
    // The radio button look: a box with the radio flag or in a group.
    bool IsRadioButton() const { return (flags & RadioFlag) != 0; }
    void SetRadioButton(bool on) { SetOption(RadioFlag, on); }
    bool ShowsRadioLook() const { return group != nullptr || IsRadioButton(); }
    YCheckBoxGroup* GetGroup() const { return group; }

    // A click: the next state (0, 1, 2, 0 for a three-state box, else 0 and 1 by turns);
    // in a group the box ends checked and the others unchecked. OnChange runs at once even
    // when nothing changed.
    void Toggle();
    // With an event: Ctrl alone (of Ctrl, Alt and Shift) resets, anything else opens the
    // context menu; without one: resets. Answers whether the box was reset or a menu row
    // was chosen.
    bool ResetOrMenu(const YControlEvent* event);
    // Back to the default state: repaint, group check when checked, OnChange at once, then
    // Actualise. False (and no OnChange) when the box already is in its default state.
    bool ResetToDefault();
    // The menu of "Default value" and, for a box with help text, "Help", run modally;
    // true when one of them was chosen.
    bool ShowContextMenu();

    // --- Images the style paints for the states ---
    // The image set for the state (0, 1 or 2), null when none is set; throws YException
    // "Invalid checkbox state to get image to." for any other state.
    const YItemContentRef* GetStateImage(int32_t forState) const;
    // Shows the image for the state (0, 1 or 2; YException for any other) instead of the
    // style's mark; an empty reference takes the image away.
    void SetStateImage(int32_t forState, const YItemContentRef& image);

    // --- YControl ---
    // The text control's attributes and caption, then "threestate", "default" (the default
    // state), "check" (the state, a changed one repaints and takes the group's check when
    // checked) and "radiobutton"; absent ones change nothing.
    void LoadProperties(const YDataNode& element) override;
    // Left press inside the visible part and Enter toggle; a right release resets or opens
    // the menu.
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The control's state, then "check" = the state.
    bool StoreState(YDataNode& node) override;
    // The control's state, then the state from the low byte of "check", normalised (the
    // default state without one); no repaint, no group step, no OnChange.
    void LoadState(YDataNode& node) override;
    // The children's defaults, then the box's default state; no repaint, no group step, no
    // OnChange.
    void LoadDefaultState() override;

private:
    friend class YCheckBoxGroup;
    enum Flags : uint8_t
    {
        RadioFlag = 0x01,
        ThreeStateFlag = 0x02
    };
    static constexpr int32_t StateCount = 3;

    void SetOption(uint8_t flag, bool on);
    // Writes the state; when it differs, the box repaints and takes its group's check when
    // it is checked now or takeGroupCheck asks for it (a click), else it stops being the
    // group's current box. Answers whether it differed.
    bool ChangeState(uint8_t newState, bool takeGroupCheck);
    void UpdateGroup(bool checked);

    YValueBinding<uint8_t> state;
    YCheckBoxGroup* group = nullptr;
    YItemContentRef images[StateCount];
    bool hasImage[StateCount] = {false, false, false};
    uint8_t flags = 0;
    uint8_t defaultState = Unchecked;
};
