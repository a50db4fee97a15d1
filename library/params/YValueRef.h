#pragma once

#include <atomic>

// The holder of a value that the host's audio thread and the GUI thread read and write
// at once: own storage, a pointer to the storage in use (the own one or a caller's
// variable, so that several objects share one value) and a set flag that every write
// raises. All accesses are relaxed atomics: each read sees a whole value, and no thread
// waits for another.
template <typename T>
class YValueRef
{
public:
    // Own storage holding a value T() with the set flag clear.
    YValueRef() : own(T()), current(&own), setFlag(false) {}
    // Own storage holding the given value with the set flag raised.
    explicit YValueRef(T initial) : own(initial), current(&own), setFlag(true) {}
    // The caller's variable, shared with every other holder made from it.
    static YValueRef Shared(std::atomic<T>& variable) { return YValueRef(&variable); }

    // Takes a holder over: a holder on its own storage gives a holder on this one's own
    // storage (with the holder's value when its set flag is raised, else T()); a holder
    // on a caller's variable gives another holder on that variable.
    YValueRef(const YValueRef& holder)
        : own(holder.UsesOwnStorage() && holder.IsSet() ? holder.Get() : T()),
          current(holder.UsesOwnStorage() ? &own : holder.current), setFlag(holder.IsSet())
    {
    }
    YValueRef& operator=(const YValueRef&) = delete;

    T Get() const { return current->load(std::memory_order_relaxed); }
    void Set(T value)
    {
        current->store(value, std::memory_order_relaxed);
        RaiseSetFlag();
    }
    // Writes the value and answers whether it differs from the one before.
    bool Change(T value)
    {
        const T old = current->exchange(value, std::memory_order_relaxed);
        RaiseSetFlag();
        return !(old == value);
    }

    bool IsSet() const { return setFlag.load(std::memory_order_relaxed); }
    void RaiseSetFlag() { setFlag.store(true, std::memory_order_relaxed); }
    void ClearSetFlag() { setFlag.store(false, std::memory_order_relaxed); }

    bool UsesOwnStorage() const { return current == &own; }

private:
    explicit YValueRef(std::atomic<T>* variable) : own(T()), current(variable), setFlag(false) {}

    std::atomic<T> own;
    std::atomic<T>* current;
    std::atomic<bool> setFlag;
};
