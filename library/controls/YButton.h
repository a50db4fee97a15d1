#pragma once

#include "controls/YTextControl.h"
#include "core/YEvent.h"
#include "core/YEventHandler.h"
#include "gui/YHelpExporter.h"
#include "gui/YValueBinding.h"

#include <cstdint>

// The clickable text control: reports a state reset and the help exporter's question to
// its subscribers.
class YButtonBase : public YTextControl
{
public:
    YButtonBase(YControl* parent, const YString& identifier);

    // The control's reset, then OnReset at once.
    void ResetState() override;
    // OnHelpExport at once with the exporter; editors answer with the windows behind them.
    void ExportHelp(YHelpExporter& exporter) override;
    // Whether a subscriber answered the last help export.
    bool HelpExportAnswered() const { return helpExportAnswered; }

    YEvent<YControlEventArgs> OnReset;
    YEvent<YHelpExportArgs> OnHelpExport;

private:
    bool helpExportAnswered = false;
};

// A push button. Besides clicking it can be a switch (on and off, bound to a byte or a
// bool), a member of a radio group (a shared integer holds the switched value of the
// selected member), a default button of its window (Enter anywhere in the window clicks
// it) and the closing button of a modal window (its modal value ends the modal run).
// With its background switched off (SetShowBackground) it paints a flat highlight.
class YButton : public YButtonBase
{
public:
    // The buttons of dialogs: captions and modal values (1 ok, 2 cancel, 3 yes, 4 no).
    enum class Kind : int32_t
    {
        Ok = 0,
        Cancel = 1,
        Close = 2,
        Yes = 3,
        No = 4,
        Process = 5
    };
    static constexpr int32_t ControlTypeButton = 8;
    static constexpr int32_t ControlTypeNoBackground = 1;
    // The icon of the "Process" button.
    static constexpr int32_t ProcessIcon = 113;
    // The least height of dialog buttons, in style units.
    static constexpr int32_t DialogMinHeight = 24;

    // A button showing the caption; the subscriber, when it has a handler, gets OnClick.
    YButton(YControl* parent, const YString& identifier, const YItemContentRef& caption,
            const YEventHandler<YControlPointArgs>& clickSubscriber = {});
    // A dialog button of the kind (another kind: empty caption, no modal value), at least
    // 24 units high.
    YButton(YControl* parent, const YString& identifier, Kind kind);
    // A switch bound to the bool (none: its own storage, off). A click toggles it.
    YButton(YControl* parent, const YString& identifier, const YItemContentRef& caption, bool* switched);
    ~YButton() override;

    // The defaults: unbound and off, no group, switched value 0, unswitched value -1, full
    // highlight alphas, no backdrop mode, switch on click, modal value 0, the button look
    // with its hover highlight.
    void InitDefaults();

    // --- Switch and radio group ---
    // On: a grouped button when the group holds its switched value, else when its switched
    // state is not 0.
    bool IsOn() const;
    // Switched on: a grouped button selects itself as a click does, another one is set.
    // Off: a grouped button that is selected leaves the group the unswitched value; another
    // one is cleared.
    void SetSwitched(bool on);
    void SetSwitchedValue(int32_t value);
    void SetUnswitchedValue(int32_t value);
    int32_t GetSwitchedValue() const { return switchedValue; }
    int32_t GetUnswitchedValue() const { return unswitchedValue; }
    // The shared integer of the button's radio group (none: no group); it does not link
    // the button to the others.
    void SetGroupVariable(int32_t* variable);
    int32_t* GetGroupVariable() const { return groupVariable; }
    // Links the buttons into a ring on the shared integer, so that selecting one repaints
    // the member that was on at once. A member leaves the ring when it is destroyed.
    static void LinkGroup(YButton* const* members, int32_t count, int32_t* variable);
    YButton* GetNextGroupMember() const { return nextGroupMember; }
    // The switched state and the alternate-content flag, for owners to bind.
    YValueBinding<uint8_t>& SwitchedState() { return switchedState; }
    YValueBinding<uint8_t>& AlternateFlag() { return alternateFlag; }
    // Binds the switched state to the bool (none: own storage, off) and repaints.
    void BindSwitch(bool* switched);

    // A click toggles (or selects) a switchable button, when it switches on click.
    void SetSwitchable(bool on) { switchable = on; }
    bool IsSwitchable() const { return switchable; }
    void SetSwitchOnClick(bool on) { switchOnClick = on; }
    // Clicking a selected group member writes the unswitched value.
    void SetUnswitchable(bool on) { unswitchable = on; }
    // A switchable button's colour follows its state: green on, red off.
    void SetColouredBySwitchState(bool on) { colouredBySwitchState = on; }

    // --- Look ---
    // The button look (true) or the flat highlight without background (false).
    void SetShowBackground(bool on);
    // Shown while the button is on, until ClearSwitchedContent.
    void SetSwitchedContent(const YItemContentRef& content);
    void ClearSwitchedContent();
    // Shown while the alternate flag is set.
    void SetAlternateContent(const YItemContentRef& content);
    // Shown instead of everything else when it fits, once SetUseWideContent is on.
    void SetWideContent(const YItemContentRef& content);
    void SetUseWideContent(bool on) { useWideContent = on; }
    // The flat highlight's alphas: while down, and overall (0 paints nothing).
    void SetHighlightAlphas(uint8_t pressed, uint8_t overall);
    // -1: off; 0 or more: the backdrop follows this value's lowest bit.
    void SetBackdropMode(int8_t mode) { backdropMode = mode; }

    // --- Dialog roles ---
    // A default button of its window: drawn bold, clicked by Enter anywhere in the window.
    void SetDefault();
    bool IsDefault() const { return isDefault; }
    // 0: none; a click runs OnClick at once and then ends the window's modal run with it.
    void SetModalValue(int32_t value) { modalValue = value; }
    int32_t GetModalValue() const { return modalValue; }
    bool IsPressed() const { return pressedByMouse || pressedByKey; }

    // Performs the click at the point (window coordinates): toggles or selects, posts
    // OnChange, then OnClick (posted, or run at once before the modal end).
    virtual void Click(int32_t pointX, int32_t pointY);

    // --- Control operations ---
    void LoadProperties(const YDataNode& element) override;
    void UpdateGeometry() override;
    void GetDrawState(uint8_t& state) const override;
    bool Paint(YDrawer& drawer) override;
    int32_t ProcessWindowEvent(YControlEvent& event) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;
    void OnContentChanged(YItemContentRef& content) override;
    YItemContentRef GetPaintContent(YDrawer* drawer, int32_t width, int32_t height) override;

    // The button's click: it hides YControl::OnClick, which a button does not post itself.
    YEvent<YControlPointArgs> OnClick;

protected:
    // The left button went down on the button; false cancels the pressed look.
    virtual bool BeginPress(int32_t pointX, int32_t pointY);
    // The left button was released after a press: a click when inside the visible part.
    virtual void EndPress(int32_t pointX, int32_t pointY);
    // Enter went down.
    virtual void BeginKeyPress(int32_t pointX, int32_t pointY);
    // Enter went up: a click.
    virtual void EndKeyPress(int32_t pointX, int32_t pointY);

private:
    // Selects the button in its group as a click does: a selected unswitchable one gives
    // the group its unswitched value instead.
    void ClickInGroup();
    // Gives the group this button's value; the members that showed on repaint.
    void SelectInGroup();
    void LeaveGroupRing();
    // After a press ends: a window relayouts, a shown button repaints and updates its
    // geometry (only once the window is laid out).
    void Refresh();
    void PaintFlatHighlight(YDrawer& drawer);
    void ReplaceExtraContent(YItemContentRef& member, const YItemContentRef& content);

    int32_t modalValue = 0;
    YItemContentRef switchedContent;
    YItemContentRef alternateContent;
    YItemContentRef wideContent;
    YValueBinding<uint8_t> switchedState;
    YValueBinding<uint8_t> alternateFlag;
    int32_t* groupVariable = nullptr;
    int32_t switchedValue = 0;
    int32_t unswitchedValue = -1;
    YButton* nextGroupMember = nullptr;
    uint8_t pressedHighlightAlpha = 255;
    uint8_t highlightAlpha = 255;
    int8_t backdropMode = -1;
    bool showSwitchedContent = false;
    bool pressedByMouse = false;
    bool pressedByKey = false;
    bool switchable = false;
    bool switchOnClick = true;
    bool unswitchable = false;
    bool useWideContent = false;
    bool colouredBySwitchState = false;
    bool isDefault = false;
};
