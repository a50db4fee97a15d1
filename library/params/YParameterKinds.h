#pragma once

#include "graphics/YColor.h"
#include "params/YListValue.h"
#include "params/YOnOffValue.h"
#include "params/YParameter.h"
#include "params/YRangedValue.h"

#include <memory>

class YPanelPresets;

// An integer parameter over an embedded YValueParameterEx.
class YIntParameter : public YParameter
{
public:
    YIntParameter(int32_t defaultValue = 0, int32_t min = 0, int32_t max = 1);

    YValueParameterEx& GetValue() { return value; }
    const YValueParameterEx& GetValue() const { return value; }
    // Whether Randomize draws a new value.
    void SetRandomizable(bool on) { randomizable = on; }

    int32_t GetType() const override { return Integer; }
    YValueObject* GetValueObject() override { return &value; }
    bool SetNormalized(double normalized) override;
    double GetNormalized() const override { return Normalized(value.GetValue()); }
    double GetNormalizedProcessing() const override { return GetNormalized(); }
    double GetDefaultNormalized() const override { return Normalized(value.GetDefault()); }
    int32_t GetStepCount() const override { return value.GetStepCount(); }
    void Clamp() override { value.Clamp(); }
    void Randomize() override;
    YString GetValueText() const override { return value.FormatValue(); }
    YString NormalizedToText(double normalized) const override { return value.NormalizedToText(normalized); }
    double TextToNormalized(const YString& text) const override { return value.TextToNormalized(text); }
    void Store(YStoreContext& context, bool forced) override;

    // Saves the value under the key when it differs from the default; loads it back
    // limited to the range, or the default when the key is absent.
    void StoreInt(YStoreContext& context, const YString& key, int32_t defaultValue);

private:
    // (x - min) / (max - min) within [0, 1]; 1 for a range of one value.
    double Normalized(int32_t x) const;

    YValueParameterEx value;
    bool randomizable = false;
};

// A choice among the item texts of an embedded YListValue. Stored by item text or by
// index (SetStoredAsText).
class YListParameter : public YParameter
{
public:
    YListParameter() = default;

    YListValue& GetValue() { return value; }
    const YListValue& GetValue() const { return value; }
    bool IsStoredAsText() const { return storedAsText; }
    void SetStoredAsText(bool on) { storedAsText = on; }
    // How the list controls present the items (0: the plain list).
    int32_t GetDisplayOption() const { return displayOption; }
    void SetDisplayOption(int32_t option) { displayOption = option; }

    int32_t GetType() const override { return List; }
    YValueObject* GetValueObject() override { return &value; }
    bool SetNormalized(double normalized) override;
    double GetNormalized() const override { return value.GetNormalized(); }
    double GetNormalizedProcessing() const override { return GetNormalized(); }
    double GetDefaultNormalized() const override { return value.IndexToNormalized(value.GetDefault()); }
    int32_t GetStepCount() const override { return value.GetItemCount(); }
    void Clamp() override { value.Clamp(); }
    YString GetValueText() const override { return value.FormatValue(); }
    YString NormalizedToText(double normalized) const override { return value.NormalizedToText(normalized); }
    double TextToNormalized(const YString& text) const override { return value.TextToNormalized(text); }
    void Store(YStoreContext& context, bool forced) override;
    // Saves the index under the key unless it is the default (as its item text, or as a
    // number); loads it back (an unknown text gives -1, a number is limited to the list)
    // and then limits the index to the list, or takes the default when the key is absent.
    void StoreList(YStoreContext& context, const YString& key);

private:
    // The index stored under the key: the item text (stored as text; older trees keep it
    // under the key followed by "Enum") or the number; the default when absent.
    int32_t LoadIndex(YStoreContext& context, const YString& key) const;

    YListValue value;
    bool storedAsText = true;
    int32_t displayOption = 0;
};

// An on/off switch. Its texts are "On" and "Off"; typed or host texts "Off" and "0"
// switch it off, every other text on. Controls show and edit it through its value object
// (YOnOffValue).
class YSwitchParameter : public YParameter
{
public:
    explicit YSwitchParameter(const YValueRef<bool>& holder = YValueRef<bool>());

    bool IsOn() const { return value.Get(); }
    YValueRef<bool>& GetValueRef() { return value; }
    bool GetDefault() const { return defaultValue; }
    void SetDefault(bool on) { defaultValue = on; }
    // The switch style and second value that the set-up records for the controls.
    void SetStyle(bool style, int32_t second)
    {
        this->style = style;
        secondValue = second;
    }
    bool GetStyle() const { return style; }
    int32_t GetSecondValue() const { return secondValue; }

    int32_t GetType() const override { return Switch; }
    YValueObject* GetValueObject() override { return &valueObject; }
    bool SetNormalized(double normalized) override;
    double GetNormalized() const override { return IsOn() ? 1.0 : 0.0; }
    double GetNormalizedProcessing() const override { return GetNormalized(); }
    double GetDefaultNormalized() const override { return defaultValue ? 1.0 : 0.0; }
    int32_t GetStepCount() const override { return 2; }
    YString GetValueText() const override { return NormalizedToText(GetNormalized()); }
    YString NormalizedToText(double normalized) const override { return YOnOffValue::PositionToText(normalized); }
    double TextToNormalized(const YString& text) const override { return YOnOffValue::TextToPosition(text); }
    void Store(YStoreContext& context, bool forced) override;

    // Saves the switch under the key when its truth differs from the default's; loads
    // it back, or the default when the key is absent.
    void StoreBool(YStoreContext& context, const YString& key, bool defaultValue);

private:
    YValueRef<bool> value;
    bool defaultValue = false;
    bool style = false;
    int32_t secondValue = 0;
    YOnOffValue valueObject{value, defaultValue};
};

// The switch of an editor panel with the panel's collapse state and, optionally, the
// panel's own preset list (owned). Changes are not applied at once (the panel follows its
// events); the switch, the collapse state and the current preset are stored.
class YPresetSwitchParameter : public YParameter
{
public:
    YPresetSwitchParameter();
    ~YPresetSwitchParameter() override;

    bool IsOn() const { return value.Get(); }
    YValueRef<bool>& GetValueRef() { return value; }
    bool GetDefault() const { return defaultValue; }
    void SetDefault(bool on) { defaultValue = on; }
    bool HasSwitch() const { return hasSwitch; }
    bool GetStyle() const { return style; }
    // Panel set-up: whether the panel has a switch, its style, and whether it collapses.
    void SetPanel(bool withSwitch, bool panelStyle)
    {
        hasSwitch = withSwitch;
        style = panelStyle;
    }
    void SetCollapsible(bool collapsible, bool collapsedByDefault);
    bool IsCollapsed() const { return collapsed; }
    void SetCollapsed(bool on) { collapsed = on; }
    YPanelPresets* GetPresets() const { return presets.get(); }
    // The colour of the panel in the editor; one with alpha 0 (the default) leaves the
    // style's panel colour.
    YColor GetPanelColor() const { return panelColor; }
    void SetPanelColor(YColor color) { panelColor = color; }
    void SetPresets(std::unique_ptr<YPanelPresets> list);
    // The marks by which the switch heads a section of its owner's parameter list (host
    // row names take the section as prefix): a top-level section starts afresh, another
    // one nests in the current section; a section end closes the section (a top-level
    // end returns to no section).
    bool IsSectionEnd() const { return sectionEnd; }
    bool IsTopLevelSection() const { return topLevelSection; }
    void SetSectionMarks(bool end, bool topLevel)
    {
        sectionEnd = end;
        topLevelSection = topLevel;
    }
    // The panel's second control (its preset button).
    void LinkSecondControl(YControlInterface* control) { secondControl = control; }
    YControlInterface* GetSecondControl() const { return secondControl; }

    int32_t GetType() const override { return PresetSwitch; }
    bool SetNormalized(double normalized) override;
    double GetNormalized() const override { return IsOn() ? 1.0 : 0.0; }
    double GetNormalizedProcessing() const override { return GetNormalized(); }
    double GetDefaultNormalized() const override { return defaultValue ? 1.0 : 0.0; }
    int32_t GetStepCount() const override { return 2; }
    void RandomizePreset() override;
    YString GetValueText() const override { return NormalizedToText(GetNormalized()); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
    void Store(YStoreContext& context, bool forced) override;
    void DetachControl() override;
    // Also the checked state of the control when the panel has a switch.
    void UpdateControl() override;
    // Also the name on the preset button.
    void RefreshControl() override;

private:
    YValueRef<bool> value;
    bool defaultValue = false;
    bool hasSwitch = false;
    bool style = false;
    bool collapsible = false;
    bool collapsedByDefault = false;
    bool collapsed = false;
    YColor panelColor;
    bool sectionEnd = false;
    bool topLevelSection = false;
    std::unique_ptr<YPanelPresets> presets;
    YControlInterface* secondControl = nullptr;
};
