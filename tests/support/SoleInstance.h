#pragma once

#include <atomic>
#include <cstdlib>

// Base of a test helper that takes over a process-wide hook: only one instance may
// live at a time (a second would steal the first one's calls), and the hook's static
// callback finds it through Active().
template <typename Derived>
class SoleInstance
{
protected:
    SoleInstance()
    {
        Derived* expected = nullptr;
        if (!active.compare_exchange_strong(expected, static_cast<Derived*>(this)))
            std::abort();
    }
    ~SoleInstance() { active.store(nullptr); }

    static Derived& Active() { return *active.load(); }

private:
    static inline std::atomic<Derived*> active{nullptr};
};
