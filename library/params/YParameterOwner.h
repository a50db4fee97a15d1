#pragma once

#include "core/YPointerArray.h"
#include "params/YPresetable.h"

#include <atomic>

class YParameter;
class YParameterBase;
class YParameterGroup;
struct YStoreContext;

// What a parameter needs of the group or plug-in that owns it: the list of its
// parameters (in the order they were named) and a changed mark that a parameter's change
// sets. The mark is written by the audio and the GUI thread, so it is atomic. It also
// keeps the parameter groups (sets of a sub-object's parameters) whose host entries the
// plug-in lists after its own.
class YParameterOwner : public YPresetable
{
public:
    YParameterOwner() = default;

    void AddParameter(YParameterBase* parameter) { parameters.Add(parameter); }
    const YPointerArray<YParameterBase>& GetParameters() const { return parameters; }
    // Takes the parameter out of the list (a parameter that goes before its owner).
    void RemoveParameter(YParameterBase* parameter);
    // Empties the list; the parameters themselves belong to their holders.
    void ClearParameters() { parameters.Clear(); }

    // The marker of the key form: saving writes the bool "#" = true into the node;
    // loading sets the context's compact-names flag from it (absent: cleared), so that
    // older trees without it are read with "parameter" keys.
    static void StoreBoolFlag(YStoreContext& context);
    // The marker, then every stored parameter of the list under its key (a value at its
    // default is not written). Answers the number of listed parameters.
    int32_t StoreParameters(YStoreContext& context);
    // The marker, then the section that begins with the parameter: it and the parameters
    // after it up to the next one that starts a section (a preset switch with its switch
    // and SectionStart). With the first one's AlwaysStored flag, each is written with its
    // own flag as force. False when the parameter is not in the list.
    bool StoreParameterSection(YParameter& first, YStoreContext& context);

    // The groups whose RegisterParameters the plug-in runs after its own entries (not
    // owned; a group removes itself before it goes).
    void AddParameterGroup(YParameterGroup* group) { groups.Add(group); }
    void RemoveParameterGroup(YParameterGroup* group);
    const YPointerArray<YParameterGroup>& GetParameterGroups() const { return groups; }

    void MarkChanged() { changed.store(true, std::memory_order_relaxed); }
    bool IsChanged() const { return changed.load(std::memory_order_relaxed); }
    void ClearChanged() { changed.store(false, std::memory_order_relaxed); }

private:
    YPointerArray<YParameterBase> parameters;
    YPointerArray<YParameterGroup> groups;
    std::atomic<bool> changed{false};
};
