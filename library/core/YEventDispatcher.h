#pragma once

#include "core/YArray.h"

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
    // Delivers what was pending when the run began, one argument per listing, in the
    // order of posting. Events posted meanwhile, also by the handlers called, wait for
    // the next run.
    void ExecutePendingEvents();

    int32_t GetPendingCount() const;
    bool UsesInlineStorage() const;

private:
    YArray<YEventBase*, 32> m_Events;
};

// The one dispatcher of the process; it lives from first use to the end of the process.
YEventDispatcher& GlobalEventDispatcher();
