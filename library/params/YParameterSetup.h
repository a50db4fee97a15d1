#pragma once

#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"

// The set-up of each parameter kind, run once in the owner's constructor after the
// parameter's own construction: names (YParameter::SetNames), then the kind's state.
// The discrete kinds are applied at once when changed (Immediate); numeric changes of
// hosted parameters are scheduled by the plug-in core instead.

// Default and value := on; the style and second value are kept for the controls.
void SetupSwitchParameter(YSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                          const YString& shortName, const YString& help, bool on, int32_t secondValue, bool style);
// Index and default := the default index, limited to the list; stored by item text.
void SetupListParameter(YListParameter& parameter, YParameterOwner* owner, const YString& display,
                        const YString& shortName, const YString& help, int32_t defaultIndex);
// A panel switch: default and value := on; the panel's style is kept for the editor.
void SetupPresetSwitchParameter(YPresetSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                                const YString& shortName, const YString& help, bool style, bool on);
// A panel with a preset list but no switch: default and value off.
void SetupPanelPresetParameter(YPresetSwitchParameter& parameter, YParameterOwner* owner, const YString& display,
                               const YString& shortName, const YString& help, bool style);
// Default and value := the given value; not randomised.
void SetupIntParameter(YIntParameter& parameter, YParameterOwner* owner, const YString& display,
                       const YString& shortName, const YString& help, int32_t defaultValue);
// The set-up of a numeric parameter whose value carries fields of its own: names, then
// the last and processing values become its default; the immediate flag stays.
void SetupExtendedNumericParameter(YNumericParameter& parameter, YParameterOwner* owner, const YString& display,
                                   const YString& shortName, const YString& help);
// The value stays as construction made it; the last and processing values become its
// default, so that the audio code starts at the default with a flat gain ramp.
void SetupNumericParameter(YNumericParameter& parameter, YParameterOwner* owner, const YString& display,
                           const YString& shortName, const YString& help);
