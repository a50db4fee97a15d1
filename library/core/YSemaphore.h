#pragma once

#include "core/YLock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting semaphore presented as a lock: Lock takes one unit, Unlock releases one.
// It starts with no units and holds at most kMaximum; a release beyond that is refused.
class YSemaphore : public YLock
{
public:
    static constexpr int32_t kMaximum = 65535;

    YSemaphore() = default;
    ~YSemaphore() = default;

    // Takes a unit, waiting without limit with wait and not at all without; true when taken.
    bool Lock(bool wait = true, bool exclusive = true, bool spin = false) override;
    void Unlock(bool exclusive = true) override;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    int32_t m_Units = 0;
};
