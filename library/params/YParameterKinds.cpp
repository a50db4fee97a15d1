/*
 * Moves integer, list and switch parameters between their own values and the host's 0 to 1
 * positions. Each SetNormalized converts the position, returns false with no event when the value
 * stays as it was, and otherwise writes first and then calls PostValueChanged. The preset switch
 * also keeps its panel's preset list and controls in step.
 */
#include "params/YParameterKinds.h"

#include "core/YSharedRandom.h"
#include "graphics/YControlInterface.h"
#include "params/YPanelPresets.h"

#include <cmath>

YIntParameter::YIntParameter(int32_t defaultValue, int32_t min, int32_t max)
    : value(YValueRef<int32_t>(defaultValue), min, max)
{
}

double YIntParameter::Normalized(int32_t x) const
{
    // Subtracting as doubles keeps a range as wide as the whole int32_t from overflowing.
    const double span = static_cast<double>(value.GetMax()) - value.GetMin();
    if (span == 0)
        return 1.0;
    // With a range of 10 to 20, 15 gives 5 / 10 = 0.5, and 25 is held at 1.
    return std::min(std::max((x - static_cast<double>(value.GetMin())) / span, 0.0), 1.0);
}

bool YIntParameter::SetNormalized(double normalized)
{
    const double min = value.GetMin();
    const double max = value.GetMax();
    double x = min + (max - min) * normalized;
    if (!(x >= min)) // also a NaN
        x = min;
    // Halves round to even in the default rounding mode: in 0 to 5, position 0.5 gives 2.5 and so
    // 2.
    const int32_t v = SaturateToInt32(std::nearbyint(std::min(x, max)));
    if (v == value.GetValue())
        return false;
    value.GetValueRef().Set(v);
    PostValueChanged();
    return true;
}

void YIntParameter::Randomize()
{
    if (randomizable)
        value.GetValueRef().Set(YSharedRandom::DrawInRange(value.GetMin(), value.GetMax()));
}

bool YListParameter::SetNormalized(double normalized)
{
    const int32_t index = value.NormalizedToIndex(normalized);
    if (index == value.GetIndex())
        return false;
    value.SetIndex(index);
    PostValueChanged();
    return true;
}

YSwitchParameter::YSwitchParameter(const YValueRef<bool>& holder) : value(holder)
{
}

bool YSwitchParameter::SetNormalized(double normalized)
{
    // Exactly 0.5 counts as on; a NaN fails the comparison and counts as off.
    if (!value.Change(normalized >= 0.5))
        return false;
    PostValueChanged();
    NotifyChanged(GetNormalized());
    return true;
}

YPresetSwitchParameter::YPresetSwitchParameter()
{
    SetFlag(PanelSwitchable, false);
}

// Defined here because the unique_ptr needs the complete YPanelPresets, which the header only
// declares.
YPresetSwitchParameter::~YPresetSwitchParameter() = default;

void YPresetSwitchParameter::SetCollapsible(bool on, bool byDefault)
{
    collapsible = on;
    collapsedByDefault = byDefault;
}

void YPresetSwitchParameter::SetPresets(std::unique_ptr<YPanelPresets> list)
{
    presets = std::move(list);
}

bool YPresetSwitchParameter::SetNormalized(double normalized)
{
    if (!value.Change(normalized >= 0.5))
        return false;
    PostValueChanged();
    return true;
}

void YPresetSwitchParameter::RandomizePreset()
{
    if (presets)
        presets->GenerateRandomSettings();
}

YString YPresetSwitchParameter::NormalizedToText(double normalized) const
{
    return YOnOffValue::PositionToText(normalized);
}

double YPresetSwitchParameter::TextToNormalized(const YString& text) const
{
    return YOnOffValue::TextToPosition(text);
}

void YPresetSwitchParameter::DetachControl()
{
    YParameter::DetachControl();
    secondControl = nullptr;
}

void YPresetSwitchParameter::UpdateControl()
{
    YControlInterface* control = GetLinkedControl();
    if (!control)
        return;
    if (hasSwitch)
        control->SetChecked(IsOn());
    YParameter::UpdateControl();
}

void YPresetSwitchParameter::RefreshControl()
{
    // The preset button is refreshed even when no control is linked, where UpdateControl returns
    // early.
    UpdateControl();
    if (presets)
        presets->UpdatePresetNameButton();
}
