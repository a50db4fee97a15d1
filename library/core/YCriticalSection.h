#pragma once

#include "core/YLock.h"

#include <mutex>

// The ordinary lock of the framework: a recursive mutex. The owning thread may lock it
// again and must unlock it as often.
class YCriticalSection final : public YLock
{
public:
    YCriticalSection() = default;
    ~YCriticalSection() = default;

    // With wait, blocks until entered and returns true; without, tries once.
    // exclusive and spin are ignored.
    bool Lock(bool wait = true, bool exclusive = true, bool spin = false) override;
    void Unlock(bool exclusive = true) override;

private:
    std::recursive_mutex m_Mutex;
};
