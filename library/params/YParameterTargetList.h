#pragma once

#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"
#include "core/YPointerArray.h"
#include "params/YParameterTarget.h"

class YMultiParameterOwner;

// The base of every list of parameter targets (the multiparameters and the target lists
// of other controllers): the owning plug-in, the suspension switch and the re-entrant
// lock that guards the list.
class YParameterTargetList : public YEventSubscriber
{
public:
    explicit YParameterTargetList(YMultiParameterOwner* owner);
    ~YParameterTargetList() override;
    YParameterTargetList(const YParameterTargetList&) = delete;
    YParameterTargetList& operator=(const YParameterTargetList&) = delete;

    YMultiParameterOwner* GetOwner() const { return owner; }
    YCriticalSection& GetListLock() { return listLock; }

    // The owned targets in the order of the settings and the editor; read and changed
    // under the list lock.
    int32_t GetTargetCount() const { return targets.GetCount(); }
    YParameterTarget& GetTarget(int32_t index) const { return *targets[index]; }
    // Deletes every target.
    void ClearTargets() { targets.DeleteAll(); }

    // While set the list drives nothing.
    bool IsSuspended() const { return suspended.load(std::memory_order_relaxed); }
    void SetSuspended(bool on) { suspended.store(on, std::memory_order_relaxed); }

    // Whether the first eight targets offer their range to the host as parameters.
    bool ParameterRangesEnabled = false;

protected:
    // Takes a target over, appended last.
    void AppendTarget(YParameterTarget* target) { targets.Add(target); }

private:
    YMultiParameterOwner* owner;
    YOwnedPtrArray<YParameterTarget> targets;
    std::atomic<bool> suspended{false};
    YCriticalSection listLock;
};
