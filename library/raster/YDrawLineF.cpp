// The anti-aliased line routines of YBitmap.
#include "graphics/YLineFWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YRasterClip.h"

template <YBlendMode M>
void YBitmap::DrawLineF(YPointF a, YPointF b, YColor colour)
{
    // Without pixels there is nothing to draw on, and the sink would compute addresses from a null
    // pointer.
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkLineF(DrawableClip(*this), a, b, colour, sink);
}

// Makes one linkable DrawLineF for each mode in the list; a mode left out of it has none from
// here.
#define Y_INSTANTIATE(name) template void YBitmap::DrawLineF<YBlendMode::name>(YPointF, YPointF, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
