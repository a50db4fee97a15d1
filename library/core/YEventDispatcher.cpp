#include "core/YEventDispatcher.h"

#include "core/YEvent.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"

#include <optional>

YEventDispatcher::~YEventDispatcher()
{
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

void YEventDispatcher::ExecutePendingEvents()
{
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
    static YEventDispatcher* const s_Dispatcher = new YEventDispatcher;
    return *s_Dispatcher;
}
