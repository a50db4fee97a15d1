#pragma once

#include "controls/YOwnedWindow.h"
#include "controls/YTextControl.h"
#include "core/YString.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class YContextMenu;
class YDataNode;
class YDrawer;
class YValueObject;
class YValueTextEntry;
struct YControlEvent;
struct YMenuItemArgs;
struct YValueTextArgs;

// The text control bound to a value object (or to two, an interval from the value to the
// max value) that shows the value as its caption: the base of knobs, trackers, value
// buttons, switchers, selectors, XY pads and order controls. It rebuilds the caption from
// the value at every measure and paint, so a value changed elsewhere shows at the next
// repaint; paints an optional value bar behind it; changes the value by steps, to a
// normalised position, to its default or by a tapped time; offers the value's context
// menu, the list of its values and text entry; and announces every change it makes at
// once through OnChange. Mouse, wheel and key handling belong to the derived controls.
class YValueControl : public YTextControl
{
public:
    // The value flags.
    enum ValueFlag : uint8_t
    {
        HorizontalBar = 0x01,     // the value bar runs from the left (clear: from the bottom)
        OwnsValue = 0x02,         // the control deletes the value object
        OwnsMaxValue = 0x04,      // the control deletes the max value object
        ValueListEntry = 0x08,    // text entry of a discrete value offers the list of its values
        TextEntryEnabled = 0x10,  // Shift with the left button or a double click types the value
        TrackerStyleOption = 0x20, // read by the style for trackers
        UnorderedInterval = 0x40, // the value may stay above the max value
        GroupedValueMenu = 0x80   // long lists of values may show as a grouped panel
    };
    static constexpr uint8_t DefaultValueFlags =
        HorizontalBar | ValueListEntry | TextEntryEnabled | TrackerStyleOption | GroupedValueMenu;
    // The colour flags: the caption's alpha and colour come from this control.
    static constexpr uint8_t OwnCaptionColour = 0x01;

    // The value context menu's commands and icons.
    static constexpr int64_t DefaultValueCommand = 1;
    static constexpr int64_t HelpValueCommand = 2;
    static constexpr int32_t DefaultValueIcon = 116;
    static constexpr int32_t HelpValueIcon = 30;
    // Value grids and grouped panels end with this plus the chosen item's index.
    static constexpr int32_t ValueMenuResultBase = 100;
    // Plain value menus show one column per this many items above it.
    static constexpr int32_t ValueMenuItemsPerColumn = 32;

    // The caption's text flags: the value's own content, and the caption shown.
    static constexpr YTextFlags ValueContentFlags = YItemContent::CenteredItem;
    static constexpr YTextFlags CaptionFlags = YItemContent::CenteredItem | 1;

    // A control bound to the value (none: an empty caption) and the max value (none: a
    // single value); each owned (deleted with the control) when its flag says so.
    YValueControl(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false,
                  YValueObject* maxValue = nullptr, bool maxOwned = false);
    ~YValueControl() override;

    // --- Bindings ---
    YValueObject* GetValueObject() const { return value; }
    YValueObject* GetMaxValueObject() const { return maxValue; }
    // Binds the value (an owned earlier one is deleted), records the ownership and
    // actualises the control.
    virtual void SetValueObject(YValueObject* newValue, bool owned);
    // The same for the max value.
    void SetMaxValueObject(YValueObject* newMaxValue, bool owned);
    // The target of the operations below: the max value with max (may be none), else the
    // value.
    YValueObject* GetTarget(bool max) const { return max ? maxValue : value; }
    // Whether a value is bound and is a choice among items.
    bool IsDiscrete() const;

    // --- Caption ---
    // The caption used when no caption control is linked: the name content.
    virtual YItemContentRef GetDefaultCaption();
    // The text of the linked control's shown content when it has one, else the default
    // caption's: it names the value in the text entry's title.
    virtual YString GetCaptionText();
    // A new content with an empty text, one line centred vertically: what a value control
    // is named by when nothing else names it.
    static YItemContentRef GetNameContent();
    // Rebuilds the caption from the bound values under the content lock. An interval
    // whose value lies above its max value is swapped (unless UnorderedInterval) and
    // OnChange is posted, so that no subscriber runs inside a measure or a paint.
    void UpdateText();

    // --- Settings ---
    uint8_t GetValueFlags() const { return valueFlags; }
    void SetValueFlags(uint8_t flags) { valueFlags = flags; }
    bool HasValueFlag(ValueFlag flag) const { return (valueFlags & flag) != 0; }
    void SetValueFlag(ValueFlag flag, bool on) { valueFlags = uint8_t(on ? valueFlags | flag : valueFlags & ~flag); }
    uint8_t GetColourFlags() const { return colourFlags; }
    void SetColourFlags(uint8_t flags) { colourFlags = flags; }
    // Non-zero: the value bar is painted.
    int16_t GetBar() const { return bar; }
    void SetBar(int16_t on) { bar = on; }
    // How strongly the style colours the value (-1: the style's default).
    int16_t GetBarColourStrength() const { return barColourStrength; }
    void SetBarColourStrength(int16_t strength) { barColourStrength = strength; }
    uint8_t GetCaptionAlpha() const { return captionAlpha; }
    void SetCaptionAlpha(uint8_t alpha) { captionAlpha = alpha; }
    // The style metric that gives the caption's alpha (-1: the caption alpha).
    int32_t GetAlphaMetric() const { return alphaMetric; }
    void SetAlphaMetric(int32_t metric) { alphaMetric = metric; }
    // The style metric that gives how strongly the value colour tints the caption (-1: none).
    int32_t GetTintMetric() const { return tintMetric; }
    void SetTintMetric(int32_t metric) { tintMetric = metric; }

    // The notches of a wheel delta: whole notches of 120; a smaller delta counts as one
    // notch its way (0 for 0).
    static int32_t WheelNotches(int32_t delta);

    // --- Changing the value; each runs OnChange at once ---
    // Steps the target by that many fine increments; 0 steps do nothing at all.
    void StepValue(int32_t steps, bool max);
    // Sets the target to the position, limited to 0 .. 1; a position that is no number is
    // refused.
    void SetNormalizedValue(double normalized, bool max);
    // A press remembers the time (one start for the whole process); the next release
    // hands the seconds since then to the target as a tapped period.
    void TapTempo(bool press, bool max);
    // The right-button release rule: with a value and an event, Ctrl alone (of Ctrl, Alt
    // and Shift) resets, anything else opens the value context menu and answers true;
    // without an event it resets. Resetting answers whether a value changed.
    bool ResetValue(const YControlEvent* event);
    // Both values to their defaults; OnChange runs, the control actualises when changed.
    bool ResetToDefaults();

    // --- Choosing the value ---
    // The right button's menu: "Default value" and, with a help text, "Help". True when a
    // command ran.
    bool ShowValueContextMenu();
    // The values of a discrete value to choose from (ValueListEntry must be set): a grid of
    // buttons, a panel grouped by name, or a plain menu.
    void ShowValueMenu();
    // Opens the text entry for the value, or with max for the max value.
    void EditValueAsText(bool max);
    // The item the value stands at: rint((n - 1) x its normalised value) for n of 2 or
    // more items, else 0.
    int32_t GetCurrentItem() const;
    YContextMenu* GetValueMenu() const { return valueMenu.Get(); }
    YValueTextEntry* GetTextEntry() const { return textEntry.get(); }

    // The value bar in control coordinates: the span from the value's origin to its
    // quantised position across the control rectangle; false without a value.
    bool GetValueBarRect(YRect& barRect) const;

    // --- YControl ---
    // The text control's attributes and content, then the "value" and "maxvalue"
    // elements, each of which replaces its binding with an owned value made by the control
    // factory.
    void LoadProperties(const YDataNode& element) override;
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    void UpdateGeometry() override;
    // The value bar behind the caption, then the caption.
    void PaintContents(YDrawer& drawer) override;
    void Actualise() override;
    // The control's state, then the value in "Value" and the max value in "MaxValue".
    bool StoreState(YDataNode& node) override;
    // "selected" chooses an item of the value; else the values load from "Value" (or the
    // node) and "MaxValue". Outside input: positions and values are limited.
    void LoadState(YDataNode& node) override;
    void LoadDefaultState() override;

private:
    // Deletes an owned binding and takes the new one.
    static void Rebind(YValueObject*& binding, YValueObject* newValue, bool owned, uint8_t& flags, uint8_t ownFlag);
    // The value from the description element of that name into the binding; nothing
    // without one.
    void LoadValueElement(const YDataNode& element, const char* name, bool max);
    // The caption's colour and alpha from the style; under the content lock.
    void ApplyCaptionColour(YItemContent& shown);
    // One value of a value list: its content and its index in the value.
    struct ValueItem
    {
        YItemContentRef content;
        int32_t index = 0;
    };
    // Sets the value to the item, runs OnChange and lays the control out again.
    void ChooseItem(int32_t index);
    void OnValueMenuSelect(YMenuItemArgs& args);
    void OnTextEntered(YValueTextArgs& args);
    // The value menu's forms: a popup panel named after the control, run at the pointer.
    std::unique_ptr<YControl> MakeValuePanel();
    void ShowValueGrid(int32_t count, int32_t columns);
    void ShowGroupedValuePanel(const std::vector<ValueItem>& items, const std::vector<YString>& groups,
                               bool explicitGroups);
    void ShowPlainValueMenu(const std::vector<ValueItem>& items);
    void RunValuePanel(YControl& panel);

    YValueObject* value = nullptr;
    YValueObject* maxValue = nullptr;
    // Kept after it closed, for the next time.
    YOwnedWindow<YContextMenu> valueMenu;
    uint8_t valueFlags = DefaultValueFlags;
    uint8_t colourFlags = OwnCaptionColour;
    int16_t bar = 0;
    int16_t barColourStrength = -1;
    uint8_t captionAlpha = 255;
    int32_t alphaMetric = -1;
    int32_t tintMetric = -1;
    std::unique_ptr<YValueTextEntry> textEntry;
    bool textEntryForMax = false;
};
