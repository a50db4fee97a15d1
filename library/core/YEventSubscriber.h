#pragma once

#include "core/YArray.h"

class YEventBase;

// The base of every object that can subscribe a handler to an event (and of YEvent
// itself). It keeps the list of events in which it has a handler, so that its destruction
// removes every handler of it: no event keeps a handler of a destroyed object.
//
// An object whose handlers may run on another thread calls RemoveFromAllEvents first in
// its own destructor: that call also waits until no other thread is inside one of its
// handlers, before any member the handlers use is destroyed.
class YEventSubscriber
{
public:
    YEventSubscriber() = default;
    virtual ~YEventSubscriber();

    YEventSubscriber(const YEventSubscriber&) = delete;
    YEventSubscriber& operator=(const YEventSubscriber&) = delete;

    // Adds the event to the list unless it is there.
    void AddEvent(YEventBase* event);
    // Removes the event from the list.
    void ForgetEvent(YEventBase* event);
    // Leaves every event in the list, then waits until handler calls of this object that
    // other threads have begun have returned. Handlers of this object that run on the
    // calling thread itself are not waited for.
    void RemoveFromAllEvents();

    int32_t GetEventCount() const;

private:
    YArray<YEventBase*, 1> m_Events;
};
