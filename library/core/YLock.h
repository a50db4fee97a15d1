#pragma once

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

protected:
    YLock() = default;
    ~YLock() = default;
    YLock(const YLock&) = delete;
    YLock& operator=(const YLock&) = delete;
};
