#pragma once

#include "core/YString.h"
#include "platform/YFFTPlanCache.h"

#include <cstdint>
#include <string>

// The FFT plans' wisdom in "FFTWisdom.txt" directly in the per-user data root (the
// vendor's folder of the user's data). Only a regular file of at most MaxSize bytes is
// read, without waiting: a missing, larger or unreadable file, or a named pipe, device or
// socket in its place, reads as no wisdom (the plans are estimated then). Saving replaces
// the file whole or leaves it as it was (YFileStream). Neither ever throws.
class YFFTWisdomFile : public YFFTWisdomStore
{
public:
    static constexpr const char* FileName = "FFTWisdom.txt";
    // Wisdom for every measured size takes a few kilobytes.
    static constexpr int64_t MaxSize = int64_t(1) << 20;

    // Makes the process's plan cache keep its wisdom in this file (once the product has
    // named its vendor).
    static void UseForSharedPlans();
    // The file's path, found anew on every call; empty while the data root is unknown.
    static YString GetPath();

    std::string Load() override;
    void Save(const std::string& wisdom) override;
};
