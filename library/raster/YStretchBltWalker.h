#pragma once

#include "graphics/YBilinearTap.h"
#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "graphics/YColorMix.h"
#include "raster/YBlendRows.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The stretched blits: positions and steps in single precision, each pixel's source
// position computed afresh from the clipped origin (one product, one sum). A sample's
// weight is ((sample alpha + 1) * opacity) >> 8.

namespace YStretchDetail
{
// The pixel at the nearest whole position (halves to even), or false when that position
// lies outside the source.
inline bool SampleNearest(const YBitmap& source, float u, float v, YColor& sample)
{
    const float column = std::rint(u);
    const float row = std::rint(v);
    if (!(column >= 0.0f && column < float(source.GetWidth()) && row >= 0.0f && row < float(source.GetHeight())))
        return false;
    sample = source.GetPixels()[size_t(row) * size_t(source.GetWidth()) + size_t(column)];
    return true;
}

// Calls visit(sample) with the sampler chosen once: nearest for filter 0 and for a
// source less than 2 pixels wide or high, bilinear for 1, bicubic for 2.
template <typename Visit>
void WithSampler(const YBitmap& source, int32_t filter, Visit&& visit)
{
    if (filter == 0 || source.GetWidth() < 2 || source.GetHeight() < 2)
        visit([&](float u, float v, YColor& s) { return SampleNearest(source, u, v, s); });
    else if (filter == 1)
        visit([&](float u, float v, YColor& s) { return s = source.SampleBilinear(u, v), true; });
    else if (filter == 2)
        visit([&](float u, float v, YColor& s) { return s = source.SampleBicubic(u, v), true; });
}

// The bilinear walk in row spans: each column's tap is computed once per band of columns
// and each row's once per row, and each span of samples is blended as one source row.
// Gives the pixels of SampleBilinear at every position; the source is at least 2 x 2.
template <typename Sink>
void WalkBilinearRows(const YBitmap& source, const YRect& dst, const YStretchAxis& ax, const YStretchAxis& ay,
                      uint32_t opacity, Sink& sink)
{
    constexpr int32_t Band = 256;
    YBilinearTap columns[Band];
    YColor samples[Band];
    const int32_t width = source.GetWidth();
    for (int64_t start = dst.left; start <= dst.right; start += Band)
    {
        const int32_t count = int32_t(std::min<int64_t>(Band, dst.right - start + 1));
        for (int32_t i = 0; i < count; ++i)
            columns[i] = YBilinearTap::At(ax.PositionAt(start + i), width);
        // The leading columns that step by one pixel at the first one's weight (all but the
        // last of a moved picture, whose last tap is clamped to the edge); none when scaled.
        int32_t shifted = 1;
        while (shifted < count && columns[shifted].first == columns[0].first + shifted &&
               columns[shifted].weight == columns[0].weight)
            ++shifted;
        if (shifted < 2)
            shifted = 0;
        for (int32_t y = dst.top; y <= dst.bottom; ++y)
        {
            const YBilinearTap line = YBilinearTap::At(ay.PositionAt(y), source.GetHeight());
            const YColor* upper = source.GetPixels() + size_t(line.first) * size_t(width);
            const YColor* lower = upper + width;
            if (shifted > 0)
                MixShiftedRow(samples, upper + columns[0].first, lower + columns[0].first, shifted, columns[0].weight,
                              line.weight);
            for (int32_t i = shifted; i < count; ++i)
            {
                const YBilinearTap c = columns[i];
                const uint32_t top = MixColorWords(upper[c.first].value, upper[c.first + 1].value, c.weight);
                const uint32_t bottom = MixColorWords(lower[c.first].value, lower[c.first + 1].value, c.weight);
                samples[i] = YColor(MixColorWords(top, bottom, line.weight));
            }
            sink.SourceRow(int32_t(start), y, samples, count, opacity);
        }
    }
}
} // namespace YStretchDetail

// The source rectangle (left..right, top..bottom, inclusive) scaled onto dst.
template <typename Sink>
void WalkStretchBlt(const YRect& clip, YRect& dst, const YBitmap& source, float left, float top, float right,
                    float bottom, uint32_t opacity, int32_t filter, Sink& sink)
{
    if (source.GetPixels() == nullptr)
        return;
    YStretchAxis ax{dst.left, dst.right, left, right};
    YStretchAxis ay{dst.top, dst.bottom, top, bottom};
    if (ax.Clip(clip.left, clip.right, source.GetWidth()) || ay.Clip(clip.top, clip.bottom, source.GetHeight()))
        return;
    dst = YRect{int32_t(ax.d0), int32_t(ay.d0), int32_t(ax.d1), int32_t(ay.d1)};
    if (filter == 1 && source.GetWidth() >= 2 && source.GetHeight() >= 2)
    {
        YStretchDetail::WalkBilinearRows(source, dst, ax, ay, opacity, sink);
        return;
    }
    YStretchDetail::WithSampler(source, filter, [&](auto sample) {
        for (int32_t y = dst.top; y <= dst.bottom; ++y)
        {
            const float v = ay.PositionAt(y);
            for (int32_t x = dst.left; x <= dst.right; ++x)
            {
                YColor s;
                if (sample(ax.PositionAt(x), v, s))
                    sink.Pixel(x, y, s, SourceWeight(s, opacity));
            }
        }
    });
}

// One axis stretched, the other repeated: Horizontal stretches columns left..right
// across dst and repeats the band of rows top..bottom (clamped to the source) from
// dst's unclipped top; the vertical form is its transpose.
template <bool Horizontal, typename Sink>
void WalkStretchBltOneAxis(const YRect& clip, YRect& dst, const YBitmap& source, float stretchFirst,
                           float stretchLast, int32_t bandFirst, int32_t bandLast, uint32_t opacity, Sink& sink)
{
    if (source.GetPixels() == nullptr || dst.IsEmpty() || bandLast < bandFirst)
        return;
    const int32_t stretchExtent = Horizontal ? source.GetWidth() : source.GetHeight();
    const int32_t bandExtent = Horizontal ? source.GetHeight() : source.GetWidth();
    YStretchAxis axis = Horizontal ? YStretchAxis{dst.left, dst.right, stretchFirst, stretchLast}
                                   : YStretchAxis{dst.top, dst.bottom, stretchFirst, stretchLast};
    if (axis.Clip(Horizontal ? clip.left : clip.top, Horizontal ? clip.right : clip.bottom, stretchExtent))
        return;
    const int64_t anchor = Horizontal ? dst.top : dst.left;
    const int64_t repeatFirst = std::max(anchor, int64_t(Horizontal ? clip.top : clip.left));
    const int64_t repeatLast = std::min(int64_t(Horizontal ? dst.bottom : dst.right),
                                        int64_t(Horizontal ? clip.bottom : clip.right));
    const int64_t first = std::max(bandFirst, 0);
    const int64_t count = int64_t(std::min(bandLast, bandExtent - 1)) - first + 1;
    if (repeatLast < repeatFirst || count < 1)
        return;
    if (Horizontal)
        dst = YRect{int32_t(axis.d0), int32_t(repeatFirst), int32_t(axis.d1), int32_t(repeatLast)};
    else
        dst = YRect{int32_t(repeatFirst), int32_t(axis.d0), int32_t(repeatLast), int32_t(axis.d1)};
    YStretchDetail::WithSampler(source, 1, [&](auto sample) {
        for (int32_t y = dst.top; y <= dst.bottom; ++y)
        {
            const float rowPosition =
                Horizontal ? float(first + (y - anchor) % count) : axis.PositionAt(y);
            for (int32_t x = dst.left; x <= dst.right; ++x)
            {
                const float columnPosition = Horizontal ? axis.PositionAt(x) : float(first + (x - anchor) % count);
                YColor s;
                if (sample(columnPosition, rowPosition, s))
                    sink.Pixel(x, y, s, SourceWeight(s, opacity));
            }
        }
    });
}
