#pragma once

#include "core/YString.h"

#include <cstdint>

// What a preset folder file looked like when it was last read or written: its size and
// its last-write time to the nanosecond. Managers of one preset type coordinate only
// through it: a stamp that still matches means the cached tree is current.
struct YPresetFileStamp
{
    int64_t Size = 0; // -1: the file could not be asked
    int64_t Seconds = 0;
    int64_t Nanoseconds = 0;

    // The file's current stamp; Size -1 when the file does not exist or cannot be asked.
    static YPresetFileStamp Of(const YString& path);
    bool operator==(const YPresetFileStamp& other) const = default;
};
