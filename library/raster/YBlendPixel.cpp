// The single-pixel entry forms of the operators on YBitmap.
#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YBlendModeNames.h"

template <YBlendMode M>
void YBitmap::BlendPixel(YColor colour, int32_t x, int32_t y, uint8_t coverage)
{
    // Nothing is clipped here, so x and y must lie inside the bitmap. Alpha and coverage are
    // folded into one weight before the operator runs.
    ApplyBlend<M>(GetPixels()[size_t(y) * size_t(width) + size_t(x)], colour, ColourWeight(colour.GetAlpha(), coverage));
}

template <YBlendMode M>
void YBitmap::BlendSourcePixel(YColor paint, int32_t x, int32_t y, YColor& source)
{
    // The caller's source is changed: its alpha becomes the weight that the next line blends with.
    // Passing the same variable again would apply the opacity twice.
    source.SetAlpha(uint8_t(SourceWeight(source, paint.GetAlpha())));
    ApplyBlend<M>(GetPixels()[size_t(y) * size_t(width) + size_t(x)], source, source.GetAlpha());
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::BlendPixel<YBlendMode::name>(YColor, int32_t, int32_t, uint8_t);                       \
    template void YBitmap::BlendSourcePixel<YBlendMode::name>(YColor, int32_t, int32_t, YColor&);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
