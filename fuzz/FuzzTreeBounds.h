#pragma once
// Shared by the fuzz targets of the data-tree readers: whether a tree that loaded keeps
// to the bounds it was read within, and a load within small bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

inline bool IsWithin(const YDataNode& root, const YDataNodeBounds& bounds)
{
    int64_t elements = 0;
    int64_t attributes = 0;
    std::vector<std::pair<const YDataNode*, int32_t>> pending{{&root, 0}};
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > bounds.depth)
            return false;
        ++elements;
        attributes += node->GetAttributeCount();
        for (const YDataNode* item = node->GetFirstSubItem(); item; item = item->GetNext())
            pending.emplace_back(item, depth + 1);
    }
    return elements <= bounds.elements && attributes <= bounds.attributes;
}

// Small bounds, so that inputs meet them: a tree that loads holds no more.
constexpr YDataNodeBounds SmallTreeBounds{.bytes = 1 << 20, .elements = 2000, .attributes = 8000, .depth = 64};

// Reads the bytes into root with the reader (YDataNode::LoadXML, LoadYBX) within
// SmallTreeBounds: false when the reader throws. A tree that loads beyond them aborts.
inline bool LoadWithinSmallBounds(const uint8_t* data, size_t size, YDataNode& root,
                                  void (YDataNode::*load)(YStream&, const YDataNodeBounds&))
{
    YDataNode::MaxDataSize = 16 << 20;
    YMemoryStream input;
    input.AttachBuffer(data, int64_t(size));
    try
    {
        (root.*load)(input, SmallTreeBounds);
    }
    catch (const YException&)
    {
        return false;
    }
    if (!IsWithin(root, SmallTreeBounds))
        std::abort();
    return true;
}
