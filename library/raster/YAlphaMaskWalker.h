#pragma once

#include "graphics/YAlphaMask.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <cstddef>

// The alpha-mask drawing: the colour through the coverage of the mask block at srcPos.
// With a run list only the cells inside runs are visited, in list order; the list is
// taken to ascend by row, and a run on a row above the block is passed over.
template <typename Sink>
void WalkAlphaMask(const YRect& clip, YRect& dst, const YAlphaMask& mask, YPoint srcPos, YColor colour, Sink& sink)
{
    const uint8_t* coverage = mask.GetCoverage();
    if (coverage == nullptr || ClipBlitTo(clip, dst, mask.GetWidth(), mask.GetHeight(), srcPos))
        return;
    const size_t stride = size_t(mask.GetWidth());
    const std::vector<YMaskRun>* runs = mask.GetRuns();
    if (runs == nullptr)
    {
        const int32_t count = dst.right - dst.left + 1;
        for (int32_t y = dst.top; y <= dst.bottom; ++y)
            sink.MaskRow(dst.left, y, coverage + (size_t(srcPos.y) + size_t(y - dst.top)) * stride + size_t(srcPos.x),
                         count, colour);
        return;
    }
    const int32_t lastRow = srcPos.y + (dst.bottom - dst.top);
    const int32_t lastColumn = srcPos.x + (dst.right - dst.left);
    auto run = std::find_if(runs->begin(), runs->end(), [&](const YMaskRun& r) { return r.row >= srcPos.y; });
    for (; run != runs->end(); ++run)
    {
        if (run->row > lastRow)
            break;
        if (run->row < srcPos.y)
            continue;
        const int32_t first = std::max(run->first, srcPos.x);
        const int32_t last = std::min(run->last, lastColumn);
        if (first > last)
            continue;
        sink.MaskRow(first + (dst.left - srcPos.x), run->row + (dst.top - srcPos.y),
                     coverage + size_t(run->row) * stride + size_t(first), last - first + 1, colour);
    }
}
