#pragma once

#include <cstdint>

// The interface of every lock of the framework, so that any lock can be held through
// YScopedLock. Owners destroy a lock as its concrete type.
class YLock
{
public:
    // Acquires the lock; true when acquired. wait false never blocks; exclusive asks for
    // write access where the lock tells reading and writing apart; spin asks a spinning
    // lock to keep spinning instead of yielding the processor.
    virtual bool Lock(bool wait = true, bool exclusive = true, bool spin = false) = 0;
    // Releases the access taken with the same exclusive value.
    virtual void Unlock(bool exclusive = true) = 0;
    // Tries once, as Lock(false, exclusive), for the calling thread, whose id
    // (YThreadId::GetCurrent) the caller has read already: a block that tries several
    // locks reads its id once.
    virtual bool TryLockAs(uint64_t /*self*/, bool exclusive) { return Lock(false, exclusive); }

protected:
    YLock() = default;
    ~YLock() = default;
    YLock(const YLock&) = delete;
    YLock& operator=(const YLock&) = delete;
};
