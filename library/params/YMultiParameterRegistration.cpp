// How a multiparameter's parameters meet the host: the range parameters of its targets
// and its entries in the plug-in's parameter table.
#include "params/YMultiParameter.h"

#include "core/YTextConversions.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>

bool YMultiParameter::UpdateRangeParameters()
{
    // Asked before the base call, which makes the rows: it is true on the first making only, so a
    // later call does not subscribe the handler a second time.
    const bool made = !GetRangeRows();
    if (!YParameterTargetList::UpdateRangeParameters())
        return false;
    if (made)
        for (auto& row : *GetRangeRows())
            for (YTargetRangeParameter& parameter : row)
                parameter.ValueChanged.Subscribe(this, &YMultiParameter::OnRangeChanged);
    return true;
}

void YMultiParameter::OnRangeChanged(YParameterEventArgs& /*args*/)
{
    UpdateOnChange();
}

void YMultiParameter::RegisterParameters()
{
    YMultiParameterOwner* owner = GetOwner();
    if (!owner)
        return;
    const YMultiParameterOwner::IdentifierSettings& ids = owner->GetIdentifierSettings();
    // The base counts from BaseStart on: with Base 200 and BaseStart 4, index 3 gets 0 and index 4
    // gets 200.
    const int32_t b = ids.Base <= 0 || index < ids.BaseStart ? 0 : ids.Base;
    UpdateValueNames();
    // Automatic identifiers are negative: -1 below a parent plug-in, -2 without one.
    if (index < ids.AutomaticCount)
        value.SetHostIdentifier(owner->GetParentPlugin() ? -1 : -2);
    else
        value.SetHostIdentifier(std::max(b, ids.Raised ? 30 : 0));
    owner->AddParameter(value, YString());
    YString group;
    ConcatWithDash(group, YString::Literal("MultiParameters"), value.GetDisplayName(false));
    // The floor is 3 here but 0 for the value above, unless Raised lifts both to 30.
    const int32_t m = std::max(b, ids.Raised ? 30 : 3);
    owner->AddGroupedParameter(enabled, group, std::max(m, 100500), 0, true);
    // Raising to 0 keeps a positive identifier already set, and -1 leaves the public flag alone,
    // while enabled has it cleared.
    owner->AddGroupedParameter(visible, group, 0, -1, true);
    if (!ids.Details)
        return;
    RangeRows* rows = GetRangeRows();
    // The first row takes m; the other rows, added last, start at 71 or at a higher base.
    if (rows)
        for (YTargetRangeParameter& parameter : (*rows)[0])
            owner->AddGroupedParameter(parameter, group, m, 0, true);
    owner->AddGroupedParameter(switchTime, group, m, 0, true);
    owner->AddGroupedParameter(speed, group, std::max(b, 80501), 0, true);
    owner->AddGroupedParameter(stepCount, group, std::max(b, 100400), 0, true);
    if (rows)
        for (int32_t n = 1; n < RangeRowCount; ++n)
            for (YTargetRangeParameter& parameter : (*rows)[n])
                owner->AddGroupedParameter(parameter, group, std::max(b, 71), 0, true);
}
