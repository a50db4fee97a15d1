// The alpha-mask drawing routines of YBitmap.
#include "raster/YAlphaMaskWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"

template <YBlendMode M>
void YBitmap::AlphaMask(YRect& dst, const YAlphaMask& mask, YPoint srcPos, YColor colour)
{
    YBlendSink<M> sink(*this);
    // The walker clips dst in place, so the caller gets back the clipped block; mode M enters
    // through the sink alone, and the walk is the same for every mode.
    WalkAlphaMask(DrawableClip(*this), dst, mask, srcPos, colour, sink);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::AlphaMask<YBlendMode::name>(YRect&, const YAlphaMask&, YPoint, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
