#pragma once
// Marks a piece of work as running through an atomic flag and clears the flag when the
// scope ends, also by an exception. A second entry while the flag is set is refused
// (Entered() is false), which stops re-entry without a lock.
#include <atomic>
#include <cstdint>

class YBusyFlag
{
public:
    explicit YBusyFlag(std::atomic<int32_t>& busyFlag) : flag(busyFlag)
    {
        int32_t expected = 0;
        entered = flag.compare_exchange_strong(expected, 1);
    }
    ~YBusyFlag()
    {
        if (entered)
            flag.store(0);
    }
    YBusyFlag(const YBusyFlag&) = delete;
    YBusyFlag& operator=(const YBusyFlag&) = delete;
    bool Entered() const { return entered; }

private:
    std::atomic<int32_t>& flag;
    bool entered = false;
};
