#pragma once

#include <cstdint>

// How much of a tree a reader builds from outside data. A reader of files that others can
// put where the framework reads them passes what the file's contents can need, so that a
// small file of millions of empty elements costs no more than its contents could: an
// element holds some 300 bytes, an attribute some 160, whatever the file spends on them.
// Data beyond a bound is refused with an error that names it. The defaults bound the bytes
// (to MaxDataSize) and the depth only.
struct YDataNodeBounds
{
    // Deepest nesting the readers accept and the writers write (the root is depth 0).
    static constexpr int32_t MaxDepth = 512;

    int64_t bytes = INT64_MAX;      // taken in (after decompression); never above MaxDataSize
    int64_t elements = INT64_MAX;   // the root included
    int64_t attributes = INT64_MAX; // of all elements together
    int32_t depth = MaxDepth;       // never above MaxDepth
};

// A settings file of a few hundred options at most (configurations, style settings,
// favourites): 1 MiB, with no more elements and attributes than that could usefully hold.
inline constexpr YDataNodeBounds YSettingsFileBounds{
    .bytes = 1 << 20, .elements = 4096, .attributes = 16384, .depth = 32};
