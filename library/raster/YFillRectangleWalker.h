#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Coverage 255 for a run of pixels: with it a colour row weighs every pixel by the
// colour's alpha alone (((A + 1) * 255) >> 8 = A).
inline constexpr int32_t YFullCoverageRun = 256;
inline constexpr std::array<uint8_t, YFullCoverageRun> YFullCoverage = [] {
    std::array<uint8_t, YFullCoverageRun> run{};
    run.fill(255);
    return run;
}();

// One run of a row, x0..x1 (inclusive, inside the clip), at full coverage.
template <typename Sink>
void FullCoverageRow(int32_t x0, int32_t x1, int32_t y, YColor colour, Sink& sink)
{
    for (int64_t x = x0; x <= x1;)
    {
        const int32_t count = int32_t(std::min<int64_t>(x1 - x + 1, YFullCoverageRun));
        sink.MaskRow(int32_t(x), y, YFullCoverage.data(), count, colour);
        x += count;
    }
}

// The filled rectangle: rect (ordered, inclusive) cut to the clip, then every row from
// the top handed to the sink as colour rows at full coverage, left to right. rect is
// left holding the clipped block.
template <typename Sink>
void WalkFillRectangle(const YRect& clip, YRect& rect, YColor colour, Sink& sink)
{
    if (ClipRectTo(clip, rect))
        return;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        FullCoverageRow(rect.left, rect.right, y, colour, sink);
}
