#include "core/YEventDelivery.h"

#include "platform/YThreadId.h"

#include <condition_variable>
#include <mutex>

namespace
{
// The deliveries in progress. Made on first use and never destroyed, so events that are
// static objects can be torn down in any order.
struct DeliveryTable
{
    std::mutex Mutex;
    std::condition_variable Changed;
    YEventDelivery* First = nullptr;
};

DeliveryTable& Table()
{
    static DeliveryTable* const s_Table = new DeliveryTable;
    return *s_Table;
}
} // namespace

YEventDelivery::YEventDelivery(const YEventBase* event) : m_Event(event), m_ThreadId(YThreadId::GetCurrent())
{
    DeliveryTable& table = Table();
    std::lock_guard lock(table.Mutex);
    m_Next = table.First;
    if (m_Next)
        m_Next->m_Previous = this;
    table.First = this;
}

YEventDelivery::~YEventDelivery()
{
    DeliveryTable& table = Table();
    {
        std::lock_guard lock(table.Mutex);
        if (m_Previous)
            m_Previous->m_Next = m_Next;
        else
            table.First = m_Next;
        if (m_Next)
            m_Next->m_Previous = m_Previous;
    }
    table.Changed.notify_all();
}

void YEventDelivery::SetTarget(const YEventSubscriber* target)
{
    DeliveryTable& table = Table();
    {
        std::lock_guard lock(table.Mutex);
        m_Target = target;
    }
    if (!target)
        table.Changed.notify_all();
}

void YEventDelivery::AwaitTargetCalls(const YEventSubscriber* target)
{
    const uint64_t self = YThreadId::GetCurrent();
    DeliveryTable& table = Table();
    std::unique_lock lock(table.Mutex);
    table.Changed.wait(lock, [&] {
        for (const YEventDelivery* delivery = table.First; delivery; delivery = delivery->m_Next)
            if (delivery->m_Target == target && delivery->m_ThreadId != self)
                return false;
        return true;
    });
}

void YEventDelivery::CloseEvent(const YEventBase* event)
{
    const uint64_t self = YThreadId::GetCurrent();
    DeliveryTable& table = Table();
    std::unique_lock lock(table.Mutex);
    for (YEventDelivery* delivery = table.First; delivery; delivery = delivery->m_Next)
        if (delivery->m_Event == event && delivery->m_ThreadId == self)
            delivery->m_EventGone = true;
    table.Changed.wait(lock, [&] {
        for (const YEventDelivery* delivery = table.First; delivery; delivery = delivery->m_Next)
            if (delivery->m_Event == event && delivery->m_ThreadId != self)
                return false;
        return true;
    });
}
