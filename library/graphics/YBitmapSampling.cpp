// The samplers of YBitmap: bilinear and bicubic interpolation between pixels.
#include "graphics/YBitmap.h"
#include "graphics/YBilinearTap.h"
#include "graphics/YColorMix.h"

#include <algorithm>
#include <cmath>

namespace
{
// The position clamped to 0..extent - 1 (not a number: 0), so that no weight leaves
// 0..255 and no pixel outside the image is read, even for a 1-pixel image.
float ClampPosition(float position, int32_t extent)
{
    // The negated test also catches not a number, since each comparison with it is false; position
    // <= 0.0f would let it through.
    if (!(position > 0.0f))
        return 0.0f;
    return std::min(position, float(extent - 1));
}

// A cubic through p1 at t = 0 and p2 at t = 1, with p0 and p3 shaping the slopes. It can overshoot
// its inputs: 0, 255, 255, 0 at t = 0.5 gives 286.875, hence ClampChannel on each result.
float CatmullRom(float p0, float p1, float p2, float p3, float t)
{
    return ((2.0f * p2 + p0 + 0.5f * ((-5.0f * p1 - p3) + ((p3 - p0) + 3.0f * (p1 - p2)) * t)) * t +
            0.5f * (p2 - p0)) *
               t +
           p1;
}

float ClampChannel(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value >= 255.0f)
        return 255.0f;
    // Drops the fraction, so the second bicubic pass works on whole channel values.
    return float(int32_t(value));
}
} // namespace

YBilinearTap YBilinearTap::At(float position, int32_t extent)
{
    position = ClampPosition(position, extent);
    int32_t first = int32_t(position);
    // The last pixel becomes the second of a pair, so that first + 1 stays inside: extent 5 and
    // position 4 give first 3 and weight 255.
    if (extent >= 2 && first >= extent - 1)
        first = extent - 2;
    return {first, uint32_t(std::rint(255.0f * (position - float(first))))};
}

YColor YBitmap::SampleBilinear(float x, float y) const
{
    const YColor* source = GetPixels();
    if (source == nullptr)
        return YColor();
    const YBilinearTap column = YBilinearTap::At(x, width);
    const YBilinearTap line = YBilinearTap::At(y, height);
    const YColor* row = source + size_t(line.first) * size_t(width) + column.first;
    // With a width of 1 there is no right neighbour; row[1] would belong to the next line or lie
    // past the end.
    const uint32_t upper = width < 2 ? row[0].value : MixColorWords(row[0].value, row[1].value, column.weight);
    if (height < 2)
        return YColor(upper);
    const YColor* next = row + width;
    const uint32_t lower = width < 2 ? next[0].value : MixColorWords(next[0].value, next[1].value, column.weight);
    return YColor(MixColorWords(upper, lower, line.weight));
}

YColor YBitmap::SampleBicubic(float x, float y) const
{
    const YColor* source = GetPixels();
    if (source == nullptr)
        return YColor();
    x = ClampPosition(x, width);
    y = ClampPosition(y, height);
    const int32_t ix = int32_t(x);
    const int32_t iy = int32_t(y);
    const float tx = std::clamp(x - float(ix), 0.0f, 1.0f);
    const float ty = std::clamp(y - float(iy), 0.0f, 1.0f);
    int32_t columns[4], rows[4];
    for (int32_t i = 0; i < 4; ++i)
    {
        // Neighbours beyond an edge repeat the edge pixel: ix = 0 reads columns 0, 0, 1, 2.
        columns[i] = std::clamp(ix - 1 + i, 0, width - 1);
        rows[i] = std::clamp(iy - 1 + i, 0, height - 1);
    }
    uint32_t out = 0;
    // Each byte of the colour word, alpha included, is interpolated on its own: four rows across,
    // then once down.
    for (int shift = 0; shift < 32; shift += 8)
    {
        float rowValues[4];
        for (int32_t r = 0; r < 4; ++r)
        {
            const YColor* row = source + size_t(rows[r]) * size_t(width);
            float p[4];
            for (int32_t c = 0; c < 4; ++c)
                p[c] = float(row[columns[c]].value >> shift & 0xFF);
            rowValues[r] = ClampChannel(CatmullRom(p[0], p[1], p[2], p[3], tx));
        }
        const float value = ClampChannel(CatmullRom(rowValues[0], rowValues[1], rowValues[2], rowValues[3], ty));
        // The clamp to 0..255 keeps a channel from spilling into the next byte.
        out |= uint32_t(value) << shift;
    }
    return YColor(out);
}
