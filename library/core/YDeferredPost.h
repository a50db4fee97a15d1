#pragma once

#include <atomic>

class YEventDispatcher;

// A request that a thread which must never wait (the audio thread) hands to a dispatcher:
// Request links the record into the dispatcher's lock-free list with one atomic exchange
// and allocates nothing; the dispatcher's next run calls the delivery function on its own
// thread, where taking locks is fine. A record is listed at most once: requests made
// before the delivery are one delivery. The owner holds the record as a member; its
// destruction withdraws a request still listed and waits for a delivery in progress, so
// a dispatcher once requested must outlive the record (the global dispatcher lives to
// the end of the process).
class YDeferredPost
{
public:
    using DeliverFunction = void (*)(void* context);

    YDeferredPost(DeliverFunction deliver, void* context) : m_Deliver(deliver), m_Context(context) {}
    ~YDeferredPost();

    YDeferredPost(const YDeferredPost&) = delete;
    YDeferredPost& operator=(const YDeferredPost&) = delete;

    // Lists the record with the dispatcher unless it is listed already. Wait-free apart
    // from the push's retry on contention.
    void Request(YEventDispatcher& dispatcher);
    bool IsRequested() const { return m_Dispatcher.load(std::memory_order_acquire) != nullptr; }

private:
    friend class YEventDispatcher;

    DeliverFunction m_Deliver;
    void* m_Context;
    // The dispatcher the record is listed with; null while not listed.
    std::atomic<YEventDispatcher*> m_Dispatcher{nullptr};
    // The dispatcher of the last request, whose delivery the destruction waits for.
    std::atomic<YEventDispatcher*> m_LastDispatcher{nullptr};
    YDeferredPost* m_Next = nullptr;
};
