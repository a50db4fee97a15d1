#pragma once

#include <cstdint>

// Switches denormals-are-zero and flush-to-zero on for the calling thread while it lives
// and restores the caller's floating-point control bits (MXCSR) when it goes. Every entry
// from a host into our processing (block, slice, offline render) holds one, so the host's
// own code on that thread keeps the mode it set.
class YDenormalFlushGuard
{
public:
    YDenormalFlushGuard();
    ~YDenormalFlushGuard();

    YDenormalFlushGuard(const YDenormalFlushGuard&) = delete;
    YDenormalFlushGuard& operator=(const YDenormalFlushGuard&) = delete;

    // Whether both bits are set for the calling thread.
    static bool IsFlushEnabled();

private:
    uint32_t m_SavedControl;
};
