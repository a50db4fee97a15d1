#pragma once

#include "core/YCriticalSection.h"

#include <cstdint>

// The window system's message-loop record: how many window-system operations are in
// progress and which thread counted last. The window system object owns one.
struct YMessageLoopRecord
{
    int32_t Count = 0;
    uint64_t ThreadId = 0;
    YCriticalSection Lock;
};

// Keeps the window procedure from running on one thread while another thread is inside
// a window-system operation. A counting guard raises the record's count for its lifetime;
// a checking guard throws YException "MessageLoopCounter not available." when another
// thread holds a count.
class YMessageLoopGuard
{
public:
    enum Mode
    {
        Counting = 0,
        Checking = 1
    };

    YMessageLoopGuard(YMessageLoopRecord* record, Mode mode);
    ~YMessageLoopGuard();

    YMessageLoopGuard(const YMessageLoopGuard&) = delete;
    YMessageLoopGuard& operator=(const YMessageLoopGuard&) = delete;

private:
    YMessageLoopRecord* m_Record;
    Mode m_Mode;
};
