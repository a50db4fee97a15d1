// The arc blit routines of YBitmap.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YStretchBltArcWalker.h"

template <YBlendMode M>
void YBitmap::StretchBltArc(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom,
                            double angle1, double angle2, YColor paint)
{
    YBlendSink<M> sink(*this);
    WalkStretchBltArc(DrawableClip(*this), dst, source, left, top, right, bottom, angle1, angle2, paint.GetAlpha(),
                      sink);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::StretchBltArc<YBlendMode::name>(YRect&, const YBitmap&, float, float, float, float,     \
                                                            double, double, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
