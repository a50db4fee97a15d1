/*
 * Saves and loads an owner's listed parameters, whole or one section at a time, and takes entries
 * out of its lists. Both store paths handle the marker before any parameter, because the flag it
 * sets on loading decides the form of the keys read after it.
 */
#include "params/YParameterOwner.h"

#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YParameter.h"

void YParameterOwner::StoreBoolFlag(YStoreContext& context)
{
    static constexpr YHashedString CompactMark = YHashedString::Constant("#");
    if (context.IsSaving())
        context.Node->SetAttribute(CompactMark, YVariant(true));
    else if (context.Node->HasAttribute(CompactMark) && context.Node->GetAttribute().ToBool())
        context.Flags |= YStoreContext::Option;
    else
        context.Flags &= ~YStoreContext::Option;
}

int32_t YParameterOwner::StoreParameters(YStoreContext& context)
{
    StoreBoolFlag(context);
    for (YParameterBase* parameter : parameters)
        parameter->Store(context, false);
    return parameters.GetCount();
}

bool YParameterOwner::StoreParameterSection(YParameter& first, YStoreContext& context)
{
    // Runs before the search, so the marker is handled even when the answer is false.
    StoreBoolFlag(context);
    int32_t index = 0;
    while (index < parameters.GetCount() && parameters[index] != &first)
        ++index;
    if (index == parameters.GetCount())
        return false;
    const bool forcing = first.HasFlag(AlwaysStored);
    for (int32_t i = index; i < parameters.GetCount(); ++i)
    {
        YParameterBase& parameter = *parameters[i];
        const bool startsSection = parameter.HasFlag(SectionStart) &&
                                   parameter.GetType() == YParameterBase::PresetSwitch &&
                                   !parameter.HasFlag(PanelPresetOnly);
        // The i > index test keeps the first parameter from ending its own section. With section
        // starts at 0 and 3, storing from 0 covers 0, 1 and 2.
        if (i > index && startsSection)
            break;
        parameter.Store(context, forcing && parameter.HasFlag(AlwaysStored));
    }
    return true;
}

void YParameterOwner::RemoveParameterGroup(YParameterGroup* group)
{
    // Walking backwards keeps the indices still to visit valid after RemoveAt, and drops
    // duplicates too.
    for (int32_t i = groups.GetCount() - 1; i >= 0; --i)
        if (groups[i] == group)
            groups.RemoveAt(i);
}

void YParameterOwner::RemoveParameter(YParameterBase* parameter)
{
    for (int32_t i = parameters.GetCount() - 1; i >= 0; --i)
        if (parameters[i] == parameter)
            parameters.RemoveAt(i);
}
