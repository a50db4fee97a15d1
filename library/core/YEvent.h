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

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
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
// dispatcher. Lists change under the event lock; handlers are called outside it, and an
// immediate execution takes no lock at all: the audio thread runs parameters' handlers.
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

    // Calls every handler now on this thread; true when at least one call returned. Never
    // waits for a lock (the audio thread notifies parameters), and an event without
    // handlers returns at once.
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
    // The handlers as delivering threads read them without a lock. Subscribing appends in
    // place (a reader sees the count grow after the record is written) while there is room;
    // anything else publishes a new list and frees the old one once no reader copies from it.
    // The list and its handlers share one heap block, the handlers right after the header.
    struct HandlerList
    {
        static HandlerList* Make(int32_t capacity)
        {
            void* block = ::operator new(sizeof(HandlerList) + sizeof(Handler) * size_t(capacity));
            return ::new (block) HandlerList(capacity);
        }
        static void Free(HandlerList* list) { ::operator delete(list); }

        Handler* Items() { return reinterpret_cast<Handler*>(this + 1); }
        const Handler* Items() const { return reinterpret_cast<const Handler*>(this + 1); }

        std::atomic<int32_t> Count{0};
        const int32_t Capacity;

    private:
        explicit HandlerList(int32_t capacity) : Capacity(capacity)
        {
            std::uninitialized_default_construct_n(Items(), size_t(capacity));
        }
    };
    static_assert(std::is_trivially_destructible_v<Handler> && std::is_trivially_destructible_v<HandlerList> &&
                      sizeof(HandlerList) % alignof(Handler) == 0,
                  "a list is freed without running destructors, its handlers follow it aligned");
    // The readers' side: copies the handler at the index, or finds the handler among the
    // current ones.
    bool ReadHandler(int32_t index, Handler& handler) const;
    bool IsSubscribed(const Handler& handler) const;
    // The writers' side, under the event lock.
    HandlerList* GetList() const { return m_List.load(std::memory_order_relaxed); }
    void ReplaceList(HandlerList* list);

    // Calls the handlers present when the delivery starts, one at a time. The target is
    // listed in the delivery before the handler is checked to be still subscribed: a
    // subscriber that leaves meanwhile waits for the call, or the call is not made.
    bool Deliver(T& argument, YEventDelivery& delivery, const char* entryName);

    std::atomic<HandlerList*> m_List{nullptr}; // null while there are no handlers
    mutable std::atomic<int32_t> m_Readers{0}; // threads copying out of the list now
    YEventPendingArray<T> m_Pending;
};

// ---------------------------------------------------------------------------------------

template <typename T>
YEvent<T>::~YEvent()
{
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        m_Pending.Unlist(this);
        if (const HandlerList* list = GetList())
            for (int32_t i = 0; i < list->Count.load(std::memory_order_relaxed); ++i)
                list->Items()[size_t(i)].Target->ForgetEvent(this);
        ReplaceList(nullptr);
        m_Pending.Free();
    }
    YEventDelivery::CloseEvent(this);
}

template <typename T>
void YEvent<T>::ReplaceList(HandlerList* list)
{
    HandlerList* old = m_List.exchange(list, std::memory_order_seq_cst);
    if (!old)
        return;
    while (m_Readers.load(std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
    HandlerList::Free(old);
}

template <typename T>
bool YEvent<T>::ReadHandler(int32_t index, Handler& handler) const
{
    m_Readers.fetch_add(1, std::memory_order_seq_cst);
    const HandlerList* list = m_List.load(std::memory_order_seq_cst);
    const bool present = list && index < list->Count.load(std::memory_order_acquire);
    if (present)
        handler = list->Items()[size_t(index)];
    m_Readers.fetch_sub(1, std::memory_order_release);
    return present;
}

template <typename T>
bool YEvent<T>::IsSubscribed(const Handler& handler) const
{
    m_Readers.fetch_add(1, std::memory_order_seq_cst);
    const HandlerList* list = m_List.load(std::memory_order_seq_cst);
    bool present = false;
    for (int32_t i = 0, count = list ? list->Count.load(std::memory_order_acquire) : 0; i < count && !present; ++i)
        present = list->Items()[size_t(i)].SameAs(handler);
    m_Readers.fetch_sub(1, std::memory_order_release);
    return present;
}

template <typename T>
void YEvent<T>::Subscribe(const Handler& handler)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    HandlerList* list = GetList();
    const int32_t count = list ? list->Count.load(std::memory_order_relaxed) : 0;
    if (list && count < list->Capacity)
    {
        list->Items()[size_t(count)] = handler;
        list->Count.store(count + 1, std::memory_order_release);
    }
    else
    {
        // Most events keep one handler: room for one, then twice the count.
        auto* grown = HandlerList::Make(count == 0 ? 1 : 2 * count);
        for (int32_t i = 0; i < count; ++i)
            grown->Items()[size_t(i)] = list->Items()[size_t(i)];
        grown->Items()[size_t(count)] = handler;
        grown->Count.store(count + 1, std::memory_order_relaxed);
        ReplaceList(grown);
    }
    handler.Target->AddEvent(this);
}

template <typename T>
void YEvent<T>::SubscribeUnique(const Handler& handler)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (const HandlerList* list = GetList())
        for (int32_t i = 0; i < list->Count.load(std::memory_order_relaxed); ++i)
            if (list->Items()[size_t(i)].SameAs(handler))
                return;
    Subscribe(handler);
}

template <typename T>
void YEvent<T>::RemoveSubscriber(YEventSubscriber* target)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    const HandlerList* list = GetList();
    const int32_t count = list ? list->Count.load(std::memory_order_relaxed) : 0;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        kept += list->Items()[size_t(i)].Target == target ? 0 : 1;
    if (kept == count)
        return;
    HandlerList* rest = nullptr;
    if (kept > 0)
    {
        rest = HandlerList::Make(kept);
        int32_t k = 0;
        for (int32_t i = 0; i < count; ++i)
            if (list->Items()[size_t(i)].Target != target)
                rest->Items()[size_t(k++)] = list->Items()[size_t(i)];
        rest->Count.store(kept, std::memory_order_relaxed);
    }
    ReplaceList(rest);
    target->ForgetEvent(this);
}

template <typename T>
bool YEvent<T>::ExecuteImmediately(T& argument, const char* entryName)
{
    if (!m_List.load(std::memory_order_acquire))
        return false;
    YEventDelivery delivery(this);
    return Deliver(argument, delivery, entryName);
}

template <typename T>
bool YEvent<T>::Post(YEventDispatcher* dispatcher, T& argument)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (!GetList() || !dispatcher)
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
    m_Readers.fetch_add(1, std::memory_order_seq_cst);
    const HandlerList* list = m_List.load(std::memory_order_seq_cst);
    const int32_t count = list ? list->Count.load(std::memory_order_acquire) : 0;
    m_Readers.fetch_sub(1, std::memory_order_release);
    return count;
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
    const int32_t handlersAtStart = GetHandlerCount();
    bool anyReturned = false;
    Handler handler;
    for (int32_t index = 0; index < handlersAtStart && !delivery.IsEventGone() && ReadHandler(index, handler); ++index)
    {
        delivery.SetTarget(handler.Target);
        if (IsSubscribed(handler))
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
