#pragma once

#include <cstdint>

class YEventBase;
class YEventSubscriber;

// One delivery of an event in progress: the record lives on the delivering thread's stack
// from before the first handler is read until after the last handler has returned, and is
// listed in a process-wide table meanwhile. The table lets an event or a subscriber that
// is being destroyed on another thread wait until the delivery no longer needs it, and
// lets a delivery stop when one of its own handlers destroyed the event.
class YEventDelivery
{
public:
    explicit YEventDelivery(const YEventBase* event);
    ~YEventDelivery();

    YEventDelivery(const YEventDelivery&) = delete;
    YEventDelivery& operator=(const YEventDelivery&) = delete;

    // The subscriber whose handler is about to be called; null after the call.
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
    const YEventBase* m_Event;
    const YEventSubscriber* m_Target = nullptr;
    uint64_t m_ThreadId;
    bool m_EventGone = false;
    YEventDelivery* m_Next = nullptr;
    YEventDelivery* m_Previous = nullptr;
};
