#pragma once

#include <atomic>

// The process-wide choice of how a right click opens a context menu: while on, only
// with Ctrl, Alt or Shift held; while off (the default), only without them.
class YMenuKeyOption
{
public:
    static bool IsOn() { return on.load(std::memory_order_relaxed); }
    static void Set(bool value) { on.store(value, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> on{false};
};
