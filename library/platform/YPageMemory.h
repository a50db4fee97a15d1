#pragma once

#include <cstddef>
#include <cstdint>

// Blocks of whole pages mapped for one holder each: freeing a block hands its pages back to
// the system at once, whatever the process's allocator would keep of memory given back to
// it (a host's heap holds on to what a plug-in frees). For large blocks only: each is a
// mapping of its own.
class YPageMemory
{
public:
    // A block of at least the bytes, zeroed; null when the system refuses.
    static void* Map(size_t bytes);
    // Frees a block Map gave, with the bytes asked for it.
    static void Unmap(void* block, size_t bytes);
    // The bytes of the blocks mapped now (as asked for), for measuring.
    static int64_t GetMappedBytes();
};
