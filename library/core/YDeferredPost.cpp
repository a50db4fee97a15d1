#include "core/YDeferredPost.h"

#include "core/YEventDispatcher.h"

YDeferredPost::~YDeferredPost()
{
    if (YEventDispatcher* dispatcher = m_LastDispatcher.load(std::memory_order_acquire))
        dispatcher->WithdrawDeferred(this);
}

void YDeferredPost::Request(YEventDispatcher& dispatcher)
{
    YEventDispatcher* none = nullptr;
    if (!m_Dispatcher.compare_exchange_strong(none, &dispatcher, std::memory_order_acq_rel))
        return; // listed already
    m_LastDispatcher.store(&dispatcher, std::memory_order_relaxed);
    dispatcher.PushDeferred(this);
}
