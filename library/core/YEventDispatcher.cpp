#include "core/YEventDispatcher.h"

#include "core/YDeferredPost.h"
#include "core/YEvent.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"
#include "platform/YLibraryObject.h"

#include <optional>

YEventDispatcher::~YEventDispatcher()
{
    {
        std::lock_guard deferred(m_DeferredMutex);
        for (YDeferredPost* post = m_DeferredHead.exchange(nullptr); post; post = post->m_Next)
        {
            post->m_Dispatcher.store(nullptr, std::memory_order_release);
            post->m_LastDispatcher.store(nullptr, std::memory_order_release);
        }
    }
    YScopedLock lock(YGlobalLock::GetEventLock());
    while (!m_Events.IsEmpty())
    {
        YEventBase* event = m_Events[m_Events.GetCount() - 1];
        RemovePendingEvent(event);
        event->DropPendingOf(this);
    }
    m_Events.Free();
}

void YEventDispatcher::AddPendingEvent(YEventBase* event)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    m_Events.Add(event);
}

void YEventDispatcher::RemovePendingEvent(YEventBase* event)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (int32_t i = m_Events.GetCount() - 1; i >= 0; --i)
        if (m_Events[i] == event)
            m_Events.RemoveAt(i, false, false);
}

void YEventDispatcher::RemoveOnePendingEvent(YEventBase* event)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (int32_t i = 0; i < m_Events.GetCount(); ++i)
        if (m_Events[i] == event)
        {
            m_Events.RemoveAt(i, false, false);
            return;
        }
}

void YEventDispatcher::PushDeferred(YDeferredPost* post)
{
    YDeferredPost* head = m_DeferredHead.load(std::memory_order_relaxed);
    do
        post->m_Next = head;
    while (!m_DeferredHead.compare_exchange_weak(head, post, std::memory_order_release, std::memory_order_relaxed));
}

void YEventDispatcher::WithdrawDeferred(YDeferredPost* post)
{
    // Holding the mutex also waits for a delivery in progress that has the record.
    std::lock_guard deferred(m_DeferredMutex);
    if (post->m_Dispatcher.load(std::memory_order_acquire) != this)
        return; // not listed (any more)
    // Take the whole list and put back every other record, oldest first; requests made
    // meanwhile go to the new head and are kept as well.
    YDeferredPost* others = OldestFirst(m_DeferredHead.exchange(nullptr, std::memory_order_acquire));
    while (others)
    {
        YDeferredPost* next = others->m_Next;
        if (others != post)
            PushDeferred(others);
        others = next;
    }
    post->m_Dispatcher.store(nullptr, std::memory_order_release);
}

YDeferredPost* YEventDispatcher::OldestFirst(YDeferredPost* newestFirst)
{
    YDeferredPost* oldestFirst = nullptr;
    while (newestFirst)
    {
        YDeferredPost* next = newestFirst->m_Next;
        newestFirst->m_Next = oldestFirst;
        oldestFirst = newestFirst;
        newestFirst = next;
    }
    return oldestFirst;
}

void YEventDispatcher::DeliverDeferred()
{
    if (!m_DeferredHead.load(std::memory_order_acquire))
        return;
    std::lock_guard deferred(m_DeferredMutex);
    YDeferredPost* oldestFirst = OldestFirst(m_DeferredHead.exchange(nullptr, std::memory_order_acquire));
    while (oldestFirst)
    {
        YDeferredPost* post = oldestFirst;
        oldestFirst = post->m_Next;
        // Unlisted before the call: a request made from now on is delivered next run.
        post->m_Dispatcher.store(nullptr, std::memory_order_release);
        post->m_Deliver(post->m_Context);
    }
}

void YEventDispatcher::ExecutePendingEvents()
{
    DeliverDeferred();
    int32_t toDeliver;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        toDeliver = m_Events.GetCount();
    }
    for (; toDeliver > 0; --toDeliver)
    {
        YEventBase* event;
        std::optional<YEventDelivery> delivery;
        {
            YScopedLock lock(YGlobalLock::GetEventLock());
            if (m_Events.IsEmpty())
                return;
            event = m_Events[0];
            m_Events.RemoveAt(0, false, false);
            // Listed before the lock is released: an event destroyed on another thread
            // from now on waits for this delivery.
            delivery.emplace(event);
        }
        event->DeliverOldestPending(*delivery);
    }
}

int32_t YEventDispatcher::GetPendingCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Events.GetCount();
}

bool YEventDispatcher::UsesInlineStorage() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Events.GetCapacity() <= 32;
}

YEventDispatcher& GlobalEventDispatcher()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YEventDispatcher> s_Dispatcher;
    return s_Dispatcher.Get();
}

namespace
{
// Made while the library loads, after the event lock that its destructor takes, so that it
// goes after the objects made later at the library's end, and before that lock.
[[maybe_unused]] YEventDispatcher& g_DispatcherAtLoad = (YGlobalLock::GetEventLock(), GlobalEventDispatcher());
} // namespace
