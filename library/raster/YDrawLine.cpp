// The integer line routines of YBitmap.
#include "graphics/YLineWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YRasterClip.h"

template <YBlendMode M>
void YBitmap::DrawLine(YPoint a, YPoint b, YColor colour)
{
    // Tested before the sink is built, as the sink takes over the pixel pointer and addresses
    // through it without a check.
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkLine(DrawableClip(*this), a, b, colour, sink);
}

// The template body is in this source file, so other units link against the modes instantiated
// here.
#define Y_INSTANTIATE(name) template void YBitmap::DrawLine<YBlendMode::name>(YPoint, YPoint, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
