/*
 * Stores a list of parameter targets and can put their parameters back to the values they had
 * before a stretch of work. Loading rebuilds the list under its lock and then binds each target to
 * its parameter. Hold records the normalized values and Restore writes them back; the calls pair
 * up, nest by a depth counter, and only the outermost pair touches the values.
 */
#include "generators/YParamLockList.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YStoreValues.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameter.h"

#include <algorithm>
#include <memory>

void YParamLockList::Store(YStoreContext& context)
{
    SetEnabled(YStoreBool(context, "Enabled", IsEnabled(), false));
    StoreTargets(context);
}

void YParamLockList::StoreTargets(YStoreContext& context)
{
    const YString name = YString::Literal("Parameter");
    YScopedLock list(GetListLock());
    if (context.IsSaving())
    {
        for (int32_t i = 0; i < GetTargetCount(); ++i)
        {
            YStoreContext nested = context.Nested(context.Node->AddSubItem(name));
            GetTarget(i).Store(nested);
        }
        return;
    }
    ClearTargets();
    // Binds what was read, also when a target fails part-way.
    struct Binder
    {
        // Declared after the list lock, so its destructor binds the targets while that lock is
        // still held.
        YParamLockList& owner;
        ~Binder()
        {
            for (int32_t i = 0; i < owner.GetTargetCount(); ++i)
                owner.GetTarget(i).ResolveParameter();
        }
    } binder{*this};
    YDataNode::NamedIterator items;
    for (items.Begin(context.Node, name); items.Next();)
    {
        // The unique_ptr frees the target if Store throws; release gives it up only once it has
        // been read.
        auto target = std::make_unique<YParameterTarget>(GetOwner());
        YStoreContext nested = context.Nested(items.GetCurrent());
        target->Store(nested);
        AppendTarget(target.release());
    }
}

bool YParamLockList::SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                                  const YString& proposedName)
{
    // A preset holds the targets but not the enabled flag, which Store alone writes.
    return SaveStoredPreset(presetNode, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { StoreTargets(context); });
}

bool YParamLockList::LoadPreset(YDataNode& node, YControl* /*parent*/)
{
    YMultiParameterOwner* owner = GetOwner();
    RunGuarded("LoadPreset", [&] {
        // Taken before the list lock inside StoreTargets; keep that order.
        YScopedLock audio(owner ? owner->GetAudioLock() : nullptr);
        // Emptied first so that the check below sees replacements from this load alone.
        if (owner)
            owner->GetParameterReplacementLog().Clear();
        YStoreContext context{0, &node};
        StoreTargets(context);
    });
    if (owner && !owner->GetParameterReplacementLog().IsEmpty())
        owner->LogParameterReplacement();
    return true;
}

void YParamLockList::Clear()
{
    YScopedLock list(GetListLock());
    ClearTargets();
    SetEnabled(false);
}

void YParamLockList::ResolveTargets()
{
    YScopedLock list(GetListLock());
    for (int32_t i = 0; i < GetTargetCount(); ++i)
        GetTarget(i).ResolveParameter();
}

void YParamLockList::Hold()
{
    // Restore tests this copy, so switching the list off in between still puts the values back.
    heldEnabled = IsEnabled();
    if (!heldEnabled)
        return;
    if (holdDepth == 0)
    {
        YScopedLock list(GetListLock());
        captures.assign(size_t(GetTargetCount()), Capture{});
        for (int32_t i = 0; i < GetTargetCount(); ++i)
        {
            YParameterTarget& target = GetTarget(i);
            const YParameterBase* parameter = target.GetTargetParameter();
            captures[size_t(i)] = Capture{parameter ? parameter->GetNormalized() : 0.0, true};
        }
    }
    ++holdDepth;
}

void YParamLockList::Restore()
{
    if (!heldEnabled)
        return;
    // After two Holds the first Restore just lowers the depth from 2 to 1; the second writes the
    // values.
    if (holdDepth == 1)
    {
        YScopedLock list(GetListLock());
        // The list may have changed length since Hold; entries are matched by index.
        const int32_t count = std::min(GetTargetCount(), int32_t(captures.size()));
        for (int32_t i = 0; i < count; ++i)
        {
            YParameterTarget& target = GetTarget(i);
            YParameterBase* parameter = target.GetTargetParameter();
            if (!target.IsEnabled() || !parameter || !captures[size_t(i)].Taken)
                continue;
            const double v = captures[size_t(i)].Value;
            if (parameter->SetNormalized(v))
                parameter->NotifyChanged(parameter->GetNormalized());
        }
    }
    holdDepth = std::max(holdDepth - 1, 0);
}
