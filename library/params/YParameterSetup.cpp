/*
 * Brings each kind of parameter to its starting state: names and owner, flags and, for switches,
 * lists and integers, a default with a current value equal to it. Values are written directly
 * rather than through SetNormalized, so its change events are not posted. Options that these
 * functions reset, such as collapsing or randomizing, must be chosen after the call.
 */
#include "params/YParameterSetup.h"

void SetupSwitchParameter(YSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                          const YString& shortName, const YString& help, bool on, int32_t secondValue, bool style)
{
    parameter.SetNames(owner, display, shortName, help);
    parameter.SetFlag(Immediate, true);
    parameter.SetDefault(on);
    parameter.GetValueRef().Set(on);
    parameter.SetStyle(style, secondValue);
}

void SetupListParameter(YListParameter& parameter, YParameterOwner* owner, const YString& display,
                        const YString& shortName, const YString& help, int32_t defaultIndex)
{
    parameter.SetNames(owner, display, shortName, help);
    parameter.SetFlag(Immediate, true);
    YListValue& value = parameter.GetValue();
    value.SetIndex(defaultIndex);
    // Reading the index back makes the default what the list really holds, even if SetIndex does
    // not take defaultIndex as given.
    value.SetDefault(value.GetIndex());
    parameter.SetStoredAsText(true);
}

void SetupIntParameter(YIntParameter& parameter, YParameterOwner* owner, const YString& display,
                       const YString& shortName, const YString& help, int32_t defaultValue)
{
    parameter.SetNames(owner, display, shortName, help);
    parameter.SetFlag(Immediate, true);
    parameter.SetRandomizable(false);
    YValueParameterEx& value = parameter.GetValue();
    // The range is not touched here, so defaultValue has to lie within the one the parameter
    // already has.
    value.SetDefault(defaultValue);
    value.GetValueRef().Set(defaultValue);
}

void SetupExtendedNumericParameter(YNumericParameter& parameter, YParameterOwner* owner, const YString& display,
                                   const YString& shortName, const YString& help)
{
    parameter.SetNames(owner, display, shortName, help);
    // The default is read, not passed in, so it must be set on the parameter before this call.
    const double defaultValue = parameter.GetValue().GetDefault();
    parameter.SetLast(defaultValue);
    parameter.GetProcessingRef().Set(defaultValue);
}

void SetupNumericParameter(YNumericParameter& parameter, YParameterOwner* owner, const YString& display,
                           const YString& shortName, const YString& help)
{
    SetupExtendedNumericParameter(parameter, owner, display, shortName, help);
    parameter.SetFlag(Immediate, false);
}

void SetupPresetSwitchParameter(YPresetSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                                const YString& shortName, const YString& help, bool style, bool on)
{
    parameter.SetCollapsible(false, false);
    parameter.SetNames(owner, display, shortName, help);
    parameter.SetFlag(Immediate, true);
    parameter.SetPanel(true, style);
    parameter.SetDefault(on);
    parameter.GetValueRef().Set(on);
}

void SetupPanelPresetParameter(YPresetSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                               const YString& shortName, const YString& help, bool style)
{
    SetupPresetSwitchParameter(parameter, owner, display, shortName, help, style, false);
    // Has to follow the call above, which sets the panel up with a switch; without one,
    // UpdateControl leaves the control's checked state alone.
    parameter.SetPanel(false, style);
    // Keeps this switch from starting a new section in StoreParameterSection.
    parameter.SetFlag(PanelPresetOnly, true);
}
