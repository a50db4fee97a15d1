// The pattern blit routines of YBitmap.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YPatBltWalker.h"

// Only paint's alpha matters, as the opacity of the tile. srcRect is a copy, so cutting the tile
// leaves the caller's rectangle alone, while dst is clipped in place.
template <YBlendMode M>
void YBitmap::PatBlt(YRect& dst, const YBitmap& source, YRect srcRect, YColor paint, int32_t originX, int32_t originY)
{
    YBlendSink<M> sink(*this);
    WalkPatBlt(DrawableClip(*this), dst, source, srcRect, paint.GetAlpha(), originX, originY, sink);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::PatBlt<YBlendMode::name>(YRect&, const YBitmap&, YRect, YColor, int32_t, int32_t);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
