#pragma once

#include "generators/YADSR.h"
#include "params/YModulatorParameterKinds.h"
#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

class YADSRParameterGroup;

// The tie between a parameter and one setting of an envelope generator: the parameter's
// value is the setting of the edited block, its processing value the setting of the
// active block. A parameter that is not bound (no generator) touches nothing.
class YADSRLink
{
public:
    // After a change reached the processing value: both blocks take it and the generator
    // is marked changed.
    void TakeChange(YNumericParameter& parameter) const;
    // After the value was applied: the edited setting takes it and the whole edited block
    // goes to the active block.
    void TakeApply(YNumericParameter& parameter) const;
    // The edited setting changed outside the parameter: the value follows it, limited to
    // the parameter's range.
    void FollowEdited(YNumericParameter& parameter) const;

    YADSR* Generator = nullptr;
    double YADSRSettings::* Setting = nullptr;
};

// A numeric parameter of the family Base bound to an envelope generator's setting.
template <class Base>
class YADSRParameterOf : public Base
{
public:
    using Base::Base;

    void NotifyChanged(double normalized) override
    {
        Base::NotifyChanged(normalized);
        Link.TakeChange(*this);
    }
    void ApplyValue() override
    {
        Base::ApplyValue();
        Link.TakeApply(*this);
    }
    // The generator's event of the setting: an edit made elsewhere (an editor, a load)
    // reaches the parameter as an edit, applied unless the parameter defers it.
    void OnParameterEdited(YEventArgs&)
    {
        Link.FollowEdited(*this);
        this->SetChanged(true, false, true);
    }

    YADSRLink Link;
};

using YADSRTimeParameter = YADSRParameterOf<YTimeParameter<YQuarticTimeValue>>;
using YADSRLevelParameter = YADSRParameterOf<YSmoothedLevelParameter>;
using YADSRPercentParameter = YADSRParameterOf<YPercentParameter<>>;
using YADSRFrequencyParameter = YADSRParameterOf<YGraphFrequencyParameter>;

// Copies the generator's whole edited block to its active block and marks it changed:
// the handler of settings that have no parameter (the tremolo settings of a group
// without them).
void ApplyEditedADSRSettings(YADSR& generator);

namespace YADSRBinding
{
// The common steps of the bindings: the generator and setting, with ranged the range
// (ascending) and the default and value from the edited setting, then the names (empty
// help), the group's version mark, and the relay of the parameter's changes to the
// generator's settings event.
void Bind(YNumericParameter& parameter, YADSRLink& link, YADSRParameterGroup& group, const YString& name,
          const YString& shortName, bool ranged, double min, double max, double YADSRSettings::* setting);
}

// Binds the parameter to the setting of the group's generator with the range min..max:
// default and value become the edited setting (limited to the range); the setting's
// edited event reaches the parameter.
template <class Base>
void BindADSRParameter(YADSRParameterOf<Base>& parameter, YADSRParameterGroup& group, const YString& name,
                       const YString& shortName, double min, double max, double YADSRSettings::* setting,
                       YEvent<YEventArgs>* edited)
{
    YADSRBinding::Bind(parameter, parameter.Link, group, name, shortName, true, min, max, setting);
    if (edited)
        edited->SubscribeUnique(&parameter, &YADSRParameterOf<Base>::OnParameterEdited);
}

// The same keeping the constructed range and default.
template <class Base>
void BindADSRParameterValue(YADSRParameterOf<Base>& parameter, YADSRParameterGroup& group, const YString& name,
                            const YString& shortName, double YADSRSettings::* setting, YEvent<YEventArgs>* edited)
{
    YADSRBinding::Bind(parameter, parameter.Link, group, name, shortName, false, 0, 0, setting);
    if (edited)
        edited->SubscribeUnique(&parameter, &YADSRParameterOf<Base>::OnParameterEdited);
}

// Owner, names and the group's version mark only (the reserved places of a group).
void BindADSRParameterNames(YNumericParameter& parameter, YADSRParameterGroup& group, const YString& name,
                            const YString& shortName);
