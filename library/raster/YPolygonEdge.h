#pragma once

#include <cstdint>
#include <vector>

// One non-horizontal edge of a polygon outline: its upper end (smaller y), its lower
// end, and +1 when the outline runs downward along it, -1 upward. Coordinates are held
// in 64 bits, so vertices far outside any bitmap (sums of offsets, saturated doubles)
// give exact crossings.
struct YPolygonEdge
{
    int64_t upperX = 0;
    int64_t upperY = 0;
    int64_t lowerX = 0;
    int64_t lowerY = 0;
    int32_t winding = 1;

    // The closed outline through the vertices (the last joined to the first, the
    // closing edge first), horizontal edges and repeated points left out.
    template <typename Vertex>
    static void AddOutline(std::vector<YPolygonEdge>& edges, const Vertex* vertices, int32_t count)
    {
        if (count <= 0)
            return;
        Vertex previous = vertices[count - 1];
        for (int32_t i = 0; i < count; ++i)
        {
            const Vertex current = vertices[i];
            if (previous.y > current.y)
                edges.push_back({current.x, current.y, previous.x, previous.y, -1});
            else if (previous.y < current.y)
                edges.push_back({previous.x, previous.y, current.x, current.y, 1});
            previous = current;
        }
    }
};
