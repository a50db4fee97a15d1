#include "core/YEventSubscriber.h"

#include "core/YEvent.h"
#include "core/YEventDelivery.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"

YEventSubscriber::~YEventSubscriber()
{
    RemoveFromAllEvents();
}

void YEventSubscriber::AddEvent(YEventBase* event)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (YEventBase* listed : m_Events)
        if (listed == event)
            return;
    m_Events.Add(event);
}

void YEventSubscriber::ForgetEvent(YEventBase* event)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (int32_t i = 0; i < m_Events.GetCount(); ++i)
    {
        if (m_Events[i] == event)
        {
            m_Events.RemoveAt(i);
            return;
        }
    }
}

void YEventSubscriber::RemoveFromAllEvents()
{
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        // Each call removes this subscriber's handlers and makes it forget the event.
        while (!m_Events.IsEmpty())
            m_Events[0]->RemoveSubscriber(this);
    }
    YEventDelivery::AwaitTargetCalls(this);
}

int32_t YEventSubscriber::GetEventCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Events.GetCount();
}
