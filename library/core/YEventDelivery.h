#pragma once

#include <cstdint>

class YEventBase;
class YEventSubscriber;
struct YEventDeliveryRow;

// One delivery of an event in progress: the record lives on the delivering thread's stack
// from before the first handler is read until after the last handler has returned. While
// it lives, the event and the handler's target it is calling are listed in the delivering
// thread's row of a process-wide table, which lets an event or a subscriber that is being
// destroyed on another thread wait until the delivery no longer needs it, and lets a
// delivery stop when one of its own handlers destroyed the event. The delivering thread
// never waits and never allocates for it (past its first delivery, which takes a row
// once): only the threads that destroy wait, reading the rows.
class YEventDelivery
{
public:
    explicit YEventDelivery(const YEventBase* event);
    ~YEventDelivery();

    YEventDelivery(const YEventDelivery&) = delete;
    YEventDelivery& operator=(const YEventDelivery&) = delete;

    // The subscriber whose handler is about to be called; null after the call. A
    // subscriber that goes away after this call waits for the call; one that went before
    // it is no longer among the event's handlers, so a delivery that is not under the
    // event lock sets the target first and then checks that the handler is still there.
    void SetTarget(const YEventSubscriber* target);
    // Whether a handler on this thread destroyed the event during the delivery.
    bool IsEventGone() const { return m_EventGone; }

    // For a subscriber that goes away: waits until no other thread is calling one of its
    // handlers.
    static void AwaitTargetCalls(const YEventSubscriber* target);
    // For an event that goes away: waits until no other thread is delivering it, and
    // marks deliveries of it on the calling thread as gone.
    static void CloseEvent(const YEventBase* event);

private:
    YEventDeliveryRow* m_Row;
    int32_t m_Level;
    bool m_EventGone = false;
};
