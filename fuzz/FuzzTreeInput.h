#pragma once
// Shared by the fuzz targets that feed a state tree to a loader: reads the fuzzer's bytes
// as a data tree in any stored form, with the decompressed size and the tree kept small
// enough for the fuzzer's memory limit.
#include <cstddef>
#include <cstdint>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

// False when the bytes are no data tree; the loaders under test only ever see trees.
inline bool LoadFuzzTree(const uint8_t* data, size_t size, YDataNode& root)
{
    YDataNode::MaxDataSize = 16 << 20;
    YMemoryStream input;
    input.AttachBuffer(data, int64_t(size));
    try
    {
        root.LoadFromStream(input, {.elements = 100000, .attributes = 400000});
    }
    catch (const YException&)
    {
        return false;
    }
    return true;
}
