#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YBlendColourRow.h"
#include "raster/YBlendRows.h"

#include <cstddef>
#include <cstdint>

// Where the blit walkers put their pixels: the target bitmap, through the operator of
// mode M. A walker hands over single pixels with their weight, or rows of source pixels
// (weight from the source alpha and the opacity), of coverage bytes (weight from the
// colour's alpha) or of one colour at full coverage. Tests put a recording sink with the same members in its place.
template <YBlendMode M>
class YBlendSink
{
public:
    explicit YBlendSink(YBitmap& target) : pixels(target.GetPixels()), stride(size_t(target.GetWidth())) {}

    void Pixel(int32_t x, int32_t y, YColor source, uint32_t weight) { ApplyBlend<M>(At(x, y), source, weight); }

    void SourceRow(int32_t x, int32_t y, const YColor* source, int32_t count, uint32_t opacity)
    {
        YColor* row = &At(x, y);
        if constexpr (M == YBlendMode::AlphaBlend)
            AlphaBlendSourceRow(row, source, count, opacity);
        else
            for (int32_t i = 0; i < count; ++i)
                ApplyBlend<M>(row[i], source[i], SourceWeight(source[i], opacity));
    }

    void MaskRow(int32_t x, int32_t y, const uint8_t* coverage, int32_t count, YColor colour)
    {
        YColor* row = &At(x, y);
        if constexpr (M == YBlendMode::AlphaBlend)
            AlphaBlendMaskRow(row, coverage, count, colour);
        else
            for (int32_t i = 0; i < count; ++i)
                ApplyBlend<M>(row[i], colour, ColourWeight(colour.GetAlpha(), coverage[i]));
    }

    // count pixels of one colour at full coverage, each weighed by the colour's alpha.
    void ColourRow(int32_t x, int32_t y, int32_t count, YColor colour) { BlendColourRow<M>(&At(x, y), count, colour); }

private:
    YColor& At(int32_t x, int32_t y) { return pixels[size_t(y) * stride + size_t(x)]; }

    YColor* pixels;
    size_t stride;
};
