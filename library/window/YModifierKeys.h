#pragma once

#include <atomic>
#include <cstdint>

// The process-wide state of the mouse buttons and modifier keys: Left .. Shift bits, 0
// without a window. The window system (or a test) reports it.
class YModifierKeys
{
public:
    enum Key : uint8_t
    {
        LeftButton = 0x01,
        MiddleButton = 0x02,
        RightButton = 0x04,
        Ctrl = 0x10,
        Alt = 0x20,
        Shift = 0x40
    };

    static uint8_t Get() { return keys.load(std::memory_order_relaxed); }
    static void Set(uint8_t held) { keys.store(held, std::memory_order_relaxed); }

private:
    static inline std::atomic<uint8_t> keys{0};
};
