/*
 * Keeps the plug-in's list of multiparameters: it creates them, finds them by index and sums up
 * whether one of them needs block work. The calls for dependents go through the checked lookup, so
 * an index outside the list is answered with false.
 */
#include "params/YMultiParameterOwner.h"

#include "params/YMultiParameter.h"

#include <algorithm>

YMultiParameterOwner::YMultiParameterOwner() = default;

YMultiParameterOwner::~YMultiParameterOwner()
{
    // Runs while the other members still exist, since the multiparameters hold a pointer back to
    // this owner.
    multiParameters.Truncate(0, false);
}

YMultiParameter& YMultiParameterOwner::CreateMultiParameter()
{
    auto* created = new YMultiParameter(this);
    // Taken before Add, the count is the slot the new one will get: 3 when three exist.
    created->SetIndex(multiParameters.GetCount());
    created->UpdateValueNames();
    multiParameters.Add(created);
    return *created;
}

YMultiParameter* YMultiParameterOwner::GetMultiParameter(int32_t index) const
{
    return index >= 0 && index < multiParameters.GetCount() ? multiParameters[index] : nullptr;
}

void YMultiParameterOwner::UpdateMultiParameterActivity()
{
    bool active = false;
    for (YMultiParameter* m : multiParameters)
        if (m->NeedsBlockProcessing())
            active = true;
    // Stored once, after the whole list, so the block path sees no passing false.
    activity.store(active, std::memory_order_relaxed);
}

void YMultiParameterOwner::AddGroupedParameter(YParameterBase& parameter, const YString& group, int32_t identifier,
                                               int32_t publicFlag, bool raise)
{
    // With raise, an identifier of 0 keeps a positive one that is already set.
    parameter.SetHostIdentifier(raise ? std::max(identifier, parameter.GetHostIdentifier()) : identifier);
    if (publicFlag >= 0)
        parameter.SetFlag(Public, publicFlag != 0);
    AddParameter(parameter, group);
}

bool YMultiParameterOwner::AddMultiParameterDependent(int32_t index, int32_t dependent)
{
    YMultiParameter* m = GetMultiParameter(index);
    return m && m->AddDependent(dependent);
}

bool YMultiParameterOwner::RemoveMultiParameterDependent(int32_t index, int32_t dependent)
{
    YMultiParameter* m = GetMultiParameter(index);
    return m && m->RemoveDependent(dependent);
}
