#pragma once

#include "core/YArray.h"
#include "core/YEntryGuard.h"
#include "core/YEventDelivery.h"
#include "core/YEventDispatcher.h"
#include "core/YEventHandler.h"
#include "core/YEventPendingArray.h"
#include "core/YEventSubscriber.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"

#include <atomic>
#include <type_traits>

// Every event argument record begins with the dispatcher that delivers it: posting sets
// it, an immediate execution passes the record as the caller built it (null there).
struct YEventArgs
{
    YEventDispatcher* Dispatcher = nullptr;
};

// The part of every event that does not depend on its argument record: what a dispatcher
// and a subscriber call.
class YEventBase : public YEventSubscriber
{
public:
    // Delivers the oldest pending argument to every handler; nothing when none is pending.
    virtual void ExecutePendingEvent() = 0;
    // Drops every pending argument and takes the event off its dispatchers' lists.
    virtual void CancelPending() = 0;
    // Removes every handler of the target; a target that had one forgets the event.
    virtual void RemoveSubscriber(YEventSubscriber* target) = 0;

protected:
    friend class YEventDispatcher;

    // Delivers the oldest pending argument within a delivery that is already listed.
    virtual void DeliverOldestPending(YEventDelivery& delivery) = 0;
    // Drops the pending arguments posted through a dispatcher that goes away.
    virtual void DropPendingOf(YEventDispatcher* dispatcher) = 0;
};

// An event with the argument record T (derived from YEventArgs). An object that raises
// it holds it as a member; objects derived from YEventSubscriber subscribe member
// functions to it. ExecuteImmediately calls the handlers on the calling thread; Post
// copies the argument and lets a dispatcher deliver it later on the thread that runs the
// dispatcher. Lists change under the event lock; handlers are called outside it.
template <typename T>
class YEvent : public YEventBase
{
    static_assert(std::is_base_of_v<YEventArgs, T>, "event arguments begin with the dispatcher");

public:
    using Handler = YEventHandler<T>;

    YEvent() = default;
    ~YEvent() override;

    // Appends a subscription; the same one twice is called twice.
    template <typename C, typename R>
    void Subscribe(C* target, R (C::*method)(T&))
    {
        Subscribe(Handler::Make(target, method));
    }
    void Subscribe(const Handler& handler);

    // Like Subscribe, but does nothing when the same target and method are subscribed.
    template <typename C, typename R>
    void SubscribeUnique(C* target, R (C::*method)(T&))
    {
        SubscribeUnique(Handler::Make(target, method));
    }
    void SubscribeUnique(const Handler& handler);

    void RemoveSubscriber(YEventSubscriber* target) override;

    // Calls every handler now on this thread; true when at least one call returned. An
    // event without handlers returns at once without taking a lock (the audio thread
    // notifies parameters that nobody watches).
    bool ExecuteImmediately(T& argument) { return ExecuteImmediately(argument, "YEvent::ExecuteImmediately"); }
    // The same with the name a handler's exception is reported under.
    bool ExecuteImmediately(T& argument, const char* entryName);

    // Queues a copy of the argument (with its Dispatcher set) for the dispatcher; false,
    // and nothing queued, when the event has no handlers or there is no dispatcher.
    bool Post(YEventDispatcher* dispatcher, T& argument);

    // A handler that passes another event's argument on to this one: posted through the
    // argument's dispatcher when it names one, else delivered at once.
    bool ForwardEventArgument(T& argument)
    {
        return argument.Dispatcher ? Post(argument.Dispatcher, argument) : ExecuteImmediately(argument);
    }

    void ExecutePendingEvent() override;
    void CancelPending() override;

    int32_t GetHandlerCount() const;
    int32_t GetPendingCount() const;

protected:
    void DeliverOldestPending(YEventDelivery& delivery) override;
    void DropPendingOf(YEventDispatcher* dispatcher) override;

private:
    // Calls the handlers present when the delivery starts, one at a time: each record is
    // read under the lock, the call is made outside it.
    bool Deliver(T& argument, YEventDelivery& delivery, const char* entryName);

    YArray<Handler, 2> m_Handlers;
    YEventPendingArray<T> m_Pending;
    // The handler count, kept beside the list for the lock-free test of ExecuteImmediately.
    std::atomic<int32_t> m_HandlerCount{0};
};

// ---------------------------------------------------------------------------------------

template <typename T>
YEvent<T>::~YEvent()
{
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        m_Pending.Unlist(this);
        for (const Handler& handler : m_Handlers)
            handler.Target->ForgetEvent(this);
        m_Handlers.Free();
        m_HandlerCount.store(0, std::memory_order_release);
        m_Pending.Free();
    }
    YEventDelivery::CloseEvent(this);
}

template <typename T>
void YEvent<T>::Subscribe(const Handler& handler)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    m_Handlers.Add(handler);
    m_HandlerCount.store(m_Handlers.GetCount(), std::memory_order_release);
    handler.Target->AddEvent(this);
}

template <typename T>
void YEvent<T>::SubscribeUnique(const Handler& handler)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (const Handler& existing : m_Handlers)
        if (existing.SameAs(handler))
            return;
    Subscribe(handler);
}

template <typename T>
void YEvent<T>::RemoveSubscriber(YEventSubscriber* target)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    bool removed = false;
    for (int32_t i = 0; i < m_Handlers.GetCount();)
    {
        if (m_Handlers[i].Target == target)
        {
            m_Handlers.RemoveAt(i);
            removed = true;
        }
        else
        {
            ++i;
        }
    }
    if (removed)
        target->ForgetEvent(this);
    m_HandlerCount.store(m_Handlers.GetCount(), std::memory_order_release);
}

template <typename T>
bool YEvent<T>::ExecuteImmediately(T& argument, const char* entryName)
{
    if (m_HandlerCount.load(std::memory_order_acquire) == 0)
        return false;
    YEventDelivery delivery(this);
    return Deliver(argument, delivery, entryName);
}

template <typename T>
bool YEvent<T>::Post(YEventDispatcher* dispatcher, T& argument)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (m_Handlers.IsEmpty() || !dispatcher)
        return false;
    argument.Dispatcher = dispatcher;
    m_Pending.Add(argument);
    dispatcher->AddPendingEvent(this);
    return true;
}

template <typename T>
void YEvent<T>::ExecutePendingEvent()
{
    YEventDelivery delivery(this);
    {
        // Delivered here instead of by its dispatcher: the dispatcher's listing of that
        // argument goes with it, or the listing would outlive the event.
        YScopedLock lock(YGlobalLock::GetEventLock());
        if (!m_Pending.IsEmpty() && m_Pending[0].Dispatcher)
            m_Pending[0].Dispatcher->RemoveOnePendingEvent(this);
    }
    DeliverOldestPending(delivery);
}

template <typename T>
void YEvent<T>::DeliverOldestPending(YEventDelivery& delivery)
{
    T argument;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        if (delivery.IsEventGone() || m_Pending.IsEmpty())
            return;
        argument = m_Pending[0];
        m_Pending.RemoveAt(0, false);
    }
    Deliver(argument, delivery, "YEvent::ExecutePendingEvent");
}

template <typename T>
void YEvent<T>::CancelPending()
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    m_Pending.Unlist(this);
    m_Pending.RemoveAll();
}

template <typename T>
void YEvent<T>::DropPendingOf(YEventDispatcher* dispatcher)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    m_Pending.RemovePostedThrough(dispatcher);
}

template <typename T>
int32_t YEvent<T>::GetHandlerCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Handlers.GetCount();
}

template <typename T>
int32_t YEvent<T>::GetPendingCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Pending.GetCount();
}

template <typename T>
bool YEvent<T>::Deliver(T& argument, YEventDelivery& delivery, const char* entryName)
{
    int32_t handlersAtStart;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        handlersAtStart = m_Handlers.GetCount();
    }
    bool anyReturned = false;
    for (int32_t index = 0;; ++index)
    {
        Handler handler;
        {
            YScopedLock lock(YGlobalLock::GetEventLock());
            if (delivery.IsEventGone() || index >= handlersAtStart || index >= m_Handlers.GetCount())
                break;
            handler = m_Handlers[index];
            delivery.SetTarget(handler.Target);
        }
        anyReturned |= RunGuarded(
            entryName,
            [&] {
                handler.Call(argument);
                return true;
            },
            false);
        delivery.SetTarget(nullptr);
    }
    return anyReturned;
}
