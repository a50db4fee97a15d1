#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>

// Stable zero-terminated 8-bit copies of texts, for interfaces that keep plain character
// pointers (the host parameter table's names). Copies go into 8 KiB blocks that are never
// moved or reused, so every pointer stays valid until the set is destroyed.
class YStringSet
{
public:
    static constexpr int32_t BlockSize = 8192;

    YStringSet() = default;
    YStringSet(const YStringSet&) = delete;
    YStringSet& operator=(const YStringSet&) = delete;
    ~YStringSet();

    // A constant text is returned as it is; any other text is copied, characters from 256
    // up replaced by their base letter (or their low byte when they have none). Throws
    // YException "YStringSet failure" for a text of BlockSize characters or more.
    const char* Store(const YString& text);
    // Frees every block at once: the pointers handed out so far become invalid.
    void Clear();

private:
    YArray<char*> blocks;
    int32_t used = BlockSize;
};
