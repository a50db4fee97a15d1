#include "core/YDeferredPost.h"

#include "core/YEventDispatcher.h"

YDeferredPost::~YDeferredPost()
{
    if (YEventDispatcher* dispatcher = m_LastDispatcher.load(std::memory_order_acquire))
        dispatcher->WithdrawDeferred(this);
}

void YDeferredPost::Request(YEventDispatcher& dispatcher)
{
    // A plain load first: a record still listed (the usual case between two dispatcher
    // runs) costs no locked exchange.
    if (m_Dispatcher.load(std::memory_order_acquire))
        return;
    YEventDispatcher* none = nullptr;
    if (!m_Dispatcher.compare_exchange_strong(none, &dispatcher, std::memory_order_acq_rel))
        return; // listed already
    m_LastDispatcher.store(&dispatcher, std::memory_order_relaxed);
    dispatcher.PushDeferred(this);
}
