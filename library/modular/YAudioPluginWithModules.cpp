/*
 * Looks up module types by name and passes job events on to the modules of the graph. A job event
 * first tries the graph lock, then checks that the job's state belongs to the current graph, and
 * only then pairs processor i with part i. JobNoteOn decides which parts are active, and the later
 * hooks reach only those, so it has to come first. Nothing here waits for the lock: if it is not
 * held, the modules are left out of that call.
 */
#include "modular/YAudioPluginWithModules.h"

#include "core/YTryLock.h"
#include "modular/YModuleAccess.h"
#include "modular/YModuleJobState.h"

#include <climits>

namespace
{
bool SameName(const YTextView& a, const YString& b)
{
    return CompareNoCase(a, b.View(), INT_MAX) == 0;
}
}

YAudioPluginWithModules::YAudioPluginWithModules(const YPluginIdentity& identity) : YAudioPluginWithFX(identity)
{
}

YAudioPluginWithModules::~YAudioPluginWithModules() = default;

YModuleType& YAudioPluginWithModules::AddModuleType(const YString& shortName, const YString& name,
                                                    const YString& fullName, const YString& category,
                                                    YModuleFactory factory, int32_t inputCount,
                                                    int32_t outputCount, bool midiInput)
{
    // Each type is allocated on its own, so the returned reference stays valid when the vector
    // grows.
    types.push_back(std::make_unique<YModuleType>(shortName, name, fullName, category, factory, YString(), inputCount,
                                                  outputCount, midiInput));
    return *types.back();
}

const YModuleType* YAudioPluginWithModules::FindModuleType(const YTextView& name) const
{
    // Names are tried over all types before short and full names, so a type called "Delay" wins
    // over an earlier one that only has "Delay" as its short name.
    for (const std::unique_ptr<YModuleType>& type : types)
        if (SameName(name, type->GetName()))
            return type.get();
    for (const std::unique_ptr<YModuleType>& type : types)
        if (SameName(name, type->GetShortName()) || SameName(name, type->GetFullName()))
            return type.get();
    return nullptr;
}

const YModuleType* YAudioPluginWithModules::FindModuleTypeByAlias(const YTextView& name) const
{
    if (const YModuleType* type = FindModuleType(name))
        return type;
    YTextView current = name;
    // Follows the aliases one by one: with "Old" to "Mid" and "Mid" to "New", the type "New" is
    // found in the second step. The step limit also ends a circle that never leads back to the
    // first name, such as A to B, B to C, C to B.
    for (size_t step = 0; step < types.size(); ++step)
    {
        const YString* target = aliases.Find(current);
        if (!target || SameName(name, *target))
            return nullptr;
        current = target->View();
        if (const YModuleType* type = FindModuleType(current))
            return type;
    }
    return nullptr;
}

bool YAudioPluginWithModules::JobNoteOn(const YMIDINote& note, YJob* job)
{
    // A rebuild holds the processor list's lock: the state could not be current anyway.
    const YTryLock graph(GetGraphLockOwner().GetProcessingLock(), false);
    auto* state = dynamic_cast<YModuleJobState*>(job);
    const int32_t count = GetProcessorCount();
    // The state must match the current graph before a part is fetched, because parts are found by
    // processor index alone.
    if (!graph.IsHeld() || !state || !state->IsCurrentFor(*this, GetGraphGeneration(), count))
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        YAudioPlugin& module = *GetProcessorSlot(i)->GetModule();
        const YModuleAccess access(module);
        if (access.IsBusy())
            return false;
        YJob& part = *state->GetPart(i);
        // The part is marked active before the module sees the note, and the mark is taken back if
        // the module declines. A module that does not accept the note is not called.
        part.Active = AcceptsNote(i, note);
        if (part.Active && !module.JobNoteOn(note, &part))
            part.Active = false;
    }
    return true;
}

// The hook is a pointer to a virtual member, so the call through it runs the module's own
// override. A busy module misses the event while the others still get it, unlike in JobNoteOn,
// which stops there.
void YAudioPluginWithModules::ForwardJobHook(JobHook hook, const void* event, YJob* job)
{
    const YTryLock graph(GetGraphLockOwner().GetProcessingLock(), false);
    auto* state = dynamic_cast<YModuleJobState*>(job);
    const int32_t count = GetProcessorCount();
    if (!graph.IsHeld() || !state || !state->IsCurrentFor(*this, GetGraphGeneration(), count))
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        YAudioPlugin& module = *GetProcessorSlot(i)->GetModule();
        const YModuleAccess access(module);
        YJob& part = *state->GetPart(i);
        if (!access.IsBusy() && part.Active)
            (module.*hook)(event, &part);
    }
}

void YAudioPluginWithModules::JobHookA(const void* event, YJob* job)
{
    ForwardJobHook(&YAudioPlugin::JobHookA, event, job);
}

void YAudioPluginWithModules::JobHookB(const void* event, YJob* job)
{
    ForwardJobHook(&YAudioPlugin::JobHookB, event, job);
}

void YAudioPluginWithModules::JobHookC(const void* event, YJob* job)
{
    ForwardJobHook(&YAudioPlugin::JobHookC, event, job);
}

void YAudioPluginWithModules::JobHookD(const void* event, YJob* job)
{
    ForwardJobHook(&YAudioPlugin::JobHookD, event, job);
}

void YAudioPluginWithModules::ApplyPendingSettings(int32_t n)
{
    YAudioPluginWithFX::ApplyPendingSettings(n);
    // The qualified call runs the core's PrepareBlock itself and not an override of it.
    YAudioPlugin::PrepareBlock(n);
    const YTryLock graph(GetGraphLockOwner().GetProcessingLock(), false);
    // The plug-in's own settings are applied by now even if the lock is not held; only the modules
    // are skipped in this call.
    if (!graph.IsHeld())
        return;
    for (int32_t i = 0; i < GetProcessorCount(); ++i)
        GetProcessorSlot(i)->GetModule()->ApplyPendingSettings(n);
}
