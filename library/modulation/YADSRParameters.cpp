/*
 * Keeps a parameter and one generator setting in step in both directions. Bind fills the link and
 * sets the starting values; afterwards TakeChange and TakeApply carry the parameter into the
 * generator's Edited and Working blocks, and FollowEdited brings an outside edit back. With no
 * generator or setting in the link, these three do nothing.
 */
#include "modulation/YADSRParameters.h"

#include "modulation/YADSRParameterGroup.h"
#include "params/YParameterSetup.h"

#include <algorithm>
#include <cmath>

void YADSRLink::TakeChange(YNumericParameter& parameter) const
{
    if (!Generator || !Setting)
        return;
    Generator->Edited.*Setting = parameter.GetValue().GetValue();
    // The processing value can differ from the plain value that Edited has just taken.
    Generator->Working.*Setting = parameter.GetProcessing();
    Generator->SettingsChanged = true;
}

void YADSRLink::TakeApply(YNumericParameter& parameter) const
{
    if (!Generator || !Setting)
        return;
    Generator->Edited.*Setting = parameter.GetValue().GetValue();
    // The whole block is copied, so processing values that TakeChange stored in Working for other
    // settings are replaced too.
    ApplyEditedADSRSettings(*Generator);
}

void YADSRLink::FollowEdited(YNumericParameter& parameter) const
{
    if (!Generator || !Setting)
        return;
    const double x = Generator->Edited.*Setting;
    // NaN or infinity leaves the parameter at its last value.
    if (std::isfinite(x))
        parameter.GetValue().SetValue(x);
}

void ApplyEditedADSRSettings(YADSR& generator)
{
    generator.Working = generator.Edited;
    generator.SettingsChanged = true;
}

void YADSRBinding::Bind(YNumericParameter& parameter, YADSRLink& link, YADSRParameterGroup& group,
                        const YString& name, const YString& shortName, bool ranged, double min, double max,
                        double YADSRSettings::* setting)
{
    YADSR* generator = group.GetGenerator();
    link.Generator = generator;
    link.Setting = setting;
    YValueParameter& value = parameter.GetValue();
    if (ranged)
    {
        value.SetRange(std::min(min, max), std::max(min, max));
        const double x = generator ? generator->Edited.*setting : value.GetValue();
        // With the range 0..1 an edited setting of 1.5 gives 1 for default and value; a non-finite
        // one gives the minimum.
        value.SetDefault(std::isfinite(x) ? std::clamp(x, value.GetMin(), value.GetMax()) : value.GetMin());
        value.SetValue(value.GetDefault());
    }
    else
    {
        // Reads the link, so generator and setting must be stored before this call.
        link.FollowEdited(parameter);
    }
    if (generator) // the edited setting is the value: a limited value is written back
        generator->Edited.*setting = value.GetValue();
    SetupNumericParameter(parameter, nullptr, name, shortName, YString());
    if (generator) // the processing value is the active setting
    {
        const double active = generator->Working.*setting;
        const double x = std::isfinite(active) ? std::clamp(active, value.GetMin(), value.GetMax()) : value.GetValue();
        parameter.GetProcessingRef().Set(x);
        parameter.SetLast(x);
    }
    parameter.SetHostIdentifier(group.VersionMark);
    parameter.ValueChanged.SubscribeUnique(&group, &YADSRParameterGroup::RelayParameterEvent);
}

void BindADSRParameterNames(YNumericParameter& parameter, YADSRParameterGroup& group, const YString& name,
                            const YString& shortName)
{
    parameter.SetNames(nullptr, name, shortName, YString());
    parameter.SetHostIdentifier(group.VersionMark);
}
