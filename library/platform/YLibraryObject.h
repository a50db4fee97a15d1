#pragma once

#include "platform/YLibraryLifetime.h"

#include <atomic>
#include <mutex>

// A process-wide object of the library: made on first use and destroyed at the library's
// end (YLibraryLifetime), not by a static destructor of its own. So it outlives the static
// objects that exit() destroys while a host still holds instances that it releases later,
// and it is freed before the library is unloaded. The holder itself is constant-initialised
// and trivially destructible: a function-local static or a constinit object at namespace
// scope. Use after the end makes the object again, for the next end.
template <class T>
class YLibraryObject
{
public:
    constexpr YLibraryObject() = default;
    YLibraryObject(const YLibraryObject&) = delete;
    YLibraryObject& operator=(const YLibraryObject&) = delete;

    T& Get()
    {
        if (T* made = object.load(std::memory_order_acquire))
            return *made;
        return Make();
    }
    // The object when it exists, else null.
    T* Find() const { return object.load(std::memory_order_acquire); }

private:
    T& Make()
    {
        std::lock_guard<std::mutex> hold(making);
        if (T* made = object.load(std::memory_order_relaxed))
            return *made;
        T* made = new T();
        YLibraryLifetime::AddObject(end);
        object.store(made, std::memory_order_release);
        return *made;
    }
    static void Destroy(void* holder)
    {
        delete static_cast<YLibraryObject*>(holder)->object.exchange(nullptr, std::memory_order_acq_rel);
    }

    std::atomic<T*> object{nullptr};
    std::mutex making;
    YLibraryLifetime::Step end{&Destroy, this};
};
