// The rotated blit routines of YBitmap.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YRotatedBltWalker.h"

// The centre and scale come from dst as passed in, before the walker cuts it in place, so clipping
// does not shift the picture. The angle goes to std::sin and std::cos in radians, and only paint's
// alpha is used, as opacity.
template <YBlendMode M>
void YBitmap::RotatedBlt(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom,
                         float angle, YColor paint)
{
    YBlendSink<M> sink(*this);
    WalkRotatedBlt(DrawableClip(*this), dst, source, left, top, right, bottom, angle, paint.GetAlpha(), sink);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::RotatedBlt<YBlendMode::name>(YRect&, const YBitmap&, float, float, float, float, float, \
                                                         YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
