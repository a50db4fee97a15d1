#pragma once

#include <atomic>

// A flag or number that one thread writes and another reads without a lock: every read
// and write is one whole relaxed atomic access, so a reader sees an old or a new value,
// never a torn one. Reads like a plain T; copies take the current value.
template <typename T>
class YRelaxed
{
public:
    constexpr YRelaxed(T initial = T()) : value(initial) {}
    YRelaxed(const YRelaxed& other) : value(other.Get()) {}
    YRelaxed& operator=(const YRelaxed& other)
    {
        Set(other.Get());
        return *this;
    }
    YRelaxed& operator=(T newValue)
    {
        Set(newValue);
        return *this;
    }
    operator T() const { return Get(); }

    T Get() const { return value.load(std::memory_order_relaxed); }
    void Set(T newValue) { value.store(newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
