#pragma once

#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"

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

    // While set the list drives nothing.
    bool IsSuspended() const { return suspended.load(std::memory_order_relaxed); }
    void SetSuspended(bool on) { suspended.store(on, std::memory_order_relaxed); }

    // Whether the first eight targets offer their range to the host as parameters.
    bool ParameterRangesEnabled = false;

private:
    YMultiParameterOwner* owner;
    std::atomic<bool> suspended{false};
    YCriticalSection listLock;
};
