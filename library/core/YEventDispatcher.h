#pragma once

#include "core/YArray.h"

#include <atomic>
#include <mutex>

class YDeferredPost;
class YEventBase;

// Delivers posted event arguments on the thread that runs it. Its list holds an event
// once per pending argument, in the order of posting. The process has one, the
// GlobalEventDispatcher, which the GUI thread's window timer runs once per tick.
class YEventDispatcher
{
public:
    YEventDispatcher() = default;
    // Arguments still pending through this dispatcher are dropped, not delivered.
    virtual ~YEventDispatcher();

    YEventDispatcher(const YEventDispatcher&) = delete;
    YEventDispatcher& operator=(const YEventDispatcher&) = delete;

    // Lists the event once more (called under the global lock by YEvent::Post).
    void AddPendingEvent(YEventBase* event);
    // Removes every listing of the event.
    void RemovePendingEvent(YEventBase* event);
    // Removes the oldest listing of the event (its argument was delivered elsewhere).
    void RemoveOnePendingEvent(YEventBase* event);
    // First delivers the deferred posts requested so far (which may post events), then
    // what was pending at that point, one argument per listing, in the order of posting.
    // Events posted meanwhile, also by the handlers called, wait for the next run.
    void ExecutePendingEvents();

    int32_t GetPendingCount() const;
    bool UsesInlineStorage() const;

private:
    friend class YDeferredPost;

    // Lock-free push of a record that was just marked as listed here.
    void PushDeferred(YDeferredPost* post);
    // Takes a record out of the list (or waits for the delivery that has it).
    void WithdrawDeferred(YDeferredPost* post);
    // Calls the delivery of every listed record, oldest request first.
    void DeliverDeferred();
    // Reverses a list taken from the head (newest request first).
    static YDeferredPost* OldestFirst(YDeferredPost* newestFirst);

    YArray<YEventBase*, 32> m_Events;
    std::atomic<YDeferredPost*> m_DeferredHead{nullptr};
    // Held while the list is taken apart (delivery or withdrawal); never by Request.
    std::mutex m_DeferredMutex;
};

// The one dispatcher of the process; it lives from the library's load to its end
// (YLibraryLifetime).
YEventDispatcher& GlobalEventDispatcher();
