#pragma once
// Shared by the fuzz targets of the data-tree readers: whether a tree that loaded keeps
// to the bounds it was read within.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/YDataNode.h"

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
