#pragma once

#include "core/YPointerArray.h"

#include <atomic>

class YParameterBase;
struct YStoreContext;

// What a parameter needs of the group or plug-in that owns it: the list of its
// parameters (in the order they were named) and a changed mark that a parameter's change
// sets. The mark is written by the audio and the GUI thread, so it is atomic.
class YParameterOwner
{
public:
    YParameterOwner() = default;
    YParameterOwner(const YParameterOwner&) = delete;
    YParameterOwner& operator=(const YParameterOwner&) = delete;
    virtual ~YParameterOwner() = default;

    void AddParameter(YParameterBase* parameter) { parameters.Add(parameter); }
    const YPointerArray<YParameterBase>& GetParameters() const { return parameters; }
    // Empties the list; the parameters themselves belong to their holders.
    void ClearParameters() { parameters.Clear(); }

    // Saves or loads every parameter of the list under its store key. Saving marks the
    // node with the bool "#" (compact "#" keys); loading sets the context's compact-names
    // flag from that mark, so that older trees without it are read with "parameter" keys.
    void StoreParameters(YStoreContext& context, bool forced);

    void MarkChanged() { changed.store(true, std::memory_order_relaxed); }
    bool IsChanged() const { return changed.load(std::memory_order_relaxed); }
    void ClearChanged() { changed.store(false, std::memory_order_relaxed); }

private:
    YPointerArray<YParameterBase> parameters;
    std::atomic<bool> changed{false};
};
