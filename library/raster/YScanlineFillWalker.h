#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YFillRectangleWalker.h"
#include "raster/YPolygonEdge.h"

#include <algorithm>
#include <tuple>
#include <cstdint>
#include <vector>

// The scanline fill of closed outlines by the non-zero winding rule at full coverage.
// On each scan line an edge weighs 2 x winding, or 1 x winding on its end rows; crossings
// are 16.16 fixed point, recomputed from the end points in 128-bit products. A column
// lies in a run when it lies between the run's crossings, both included; a run narrower
// than a column draws one pixel at its start; runs never overlap. The walk starts at the
// larger of the first edge's row and the clip's top, so edges far above the clip cost
// nothing, and ends after the clip's bottom or before the first row without edges.
class YScanlineFill
{
public:
    template <typename Sink>
    static void Walk(const YRect& clip, std::vector<YPolygonEdge>& edges, YColor colour, Sink& sink)
    {
        if (edges.empty() || clip.IsEmpty())
            return;
        std::stable_sort(edges.begin(), edges.end(), [](const YPolygonEdge& a, const YPolygonEdge& b) {
            return std::tie(a.upperY, a.upperX, a.lowerX) < std::tie(b.upperY, b.upperX, b.lowerX);
        });
        // The walk reaches a row only while every row before it has an edge.
        int64_t reach = edges.front().lowerY;
        for (const YPolygonEdge& e : edges)
        {
            if (e.upperY > reach + 1)
                break;
            reach = std::max(reach, e.lowerY);
        }
        std::vector<Active> active;
        size_t next = 0;
        const int64_t last = std::min<int64_t>(reach, clip.bottom);
        for (int64_t y = std::max<int64_t>(edges.front().upperY, clip.top); y <= last; ++y)
        {
            for (; next < edges.size() && edges[next].upperY <= y; ++next)
                if (edges[next].lowerY >= y)
                    active.push_back({&edges[next], 0});
            std::erase_if(active, [y](const Active& a) { return a.edge->lowerY < y; });
            for (Active& a : active)
                a.x = CrossingAt(*a.edge, y);
            std::stable_sort(active.begin(), active.end(), [](const Active& a, const Active& b) { return a.x < b.x; });
            DrawRuns(clip, int32_t(y), active, colour, sink);
        }
    }

private:
    struct Active
    {
        const YPolygonEdge* edge;
        int64_t x; // 16.16
    };

    static int64_t CrossingAt(const YPolygonEdge& e, int64_t y)
    {
        const __int128 product = __int128(e.lowerX - e.upperX) * (y - e.upperY) * 65536;
        return e.upperX * 65536 + int64_t(product / (e.lowerY - e.upperY));
    }

    static int32_t Weight(const YPolygonEdge& e, int64_t y)
    {
        return y == e.upperY || y == e.lowerY ? e.winding : 2 * e.winding;
    }

    template <typename Sink>
    static void DrawRuns(const YRect& clip, int32_t y, const std::vector<Active>& active, YColor colour, Sink& sink)
    {
        int64_t p = clip.left;
        for (size_t k = 0; k < active.size();)
        {
            const int64_t start = std::max(p, (active[k].x + 65535) >> 16);
            if (start > clip.right)
                return;
            int32_t sum = Weight(*active[k].edge, y);
            size_t m = k;
            while (sum != 0 && m + 1 < active.size())
                sum += Weight(*active[++m].edge, y);
            if (sum != 0)
                return; // an open outline: no closing edge
            int64_t end = active[m].x >> 16;
            if (end < clip.left)
                p = start;
            else
            {
                end = std::max(std::min<int64_t>(end, clip.right), start);
                FullCoverageRow(int32_t(start), int32_t(end), y, colour, sink);
                p = end + 1;
            }
            k = m + 1;
        }
    }
};
