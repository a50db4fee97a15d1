#pragma once

#include <cstdint>

// Identity of the calling thread: a process-unique, never reused number that is never 0,
// so 0 can stand for "no thread" in lock and guard records.
class YThreadId
{
public:
    static uint64_t GetCurrent();
};
