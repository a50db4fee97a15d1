// The stretched blit routines of YBitmap: both axes, or one axis with the other repeated.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YStretchBltWalker.h"

template <YBlendMode M>
void YBitmap::StretchBlt(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom,
                         YColor paint, int32_t filter)
{
    YBlendSink<M> sink(*this);
    WalkStretchBlt(DrawableClip(*this), dst, source, left, top, right, bottom, paint.GetAlpha(), filter, sink);
}

template <YBlendMode M>
void YBitmap::StretchBltH(YRect& dst, const YBitmap& source, float left, int32_t top, float right, int32_t bottom,
                          YColor paint)
{
    YBlendSink<M> sink(*this);
    WalkStretchBltOneAxis<true>(DrawableClip(*this), dst, source, left, right, top, bottom, paint.GetAlpha(), sink);
}

template <YBlendMode M>
void YBitmap::StretchBltV(YRect& dst, const YBitmap& source, int32_t left, float top, int32_t right, float bottom,
                          YColor paint)
{
    YBlendSink<M> sink(*this);
    WalkStretchBltOneAxis<false>(DrawableClip(*this), dst, source, top, bottom, left, right, paint.GetAlpha(), sink);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::StretchBlt<YBlendMode::name>(YRect&, const YBitmap&, float, float, float, float, YColor, \
                                                         int32_t);                                                \
    template void YBitmap::StretchBltH<YBlendMode::name>(YRect&, const YBitmap&, float, int32_t, float, int32_t,   \
                                                          YColor);                                                 \
    template void YBitmap::StretchBltV<YBlendMode::name>(YRect&, const YBitmap&, int32_t, float, int32_t, float,   \
                                                          YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
