// The rounded-rectangle and circle routines of YBitmap.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YCircleWalker.h"
#include "raster/YRasterClip.h"
#include "raster/YRoundRectangleWalker.h"

template <YBlendMode M>
void YBitmap::RoundRectangle(const YRect& rect, int32_t radius, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkRoundRectangleOutline(DrawableClip(*this), rect, radius, colour, sink);
}

template <YBlendMode M>
void YBitmap::FillRoundRectangle(const YRect& rect, int32_t radius, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkFillRoundRectangle(DrawableClip(*this), rect, radius, colour, sink);
}

template <YBlendMode M>
void YBitmap::Circle(YPoint centre, int32_t radius, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkCircle(DrawableClip(*this), centre, radius, colour, sink);
}

template <YBlendMode M>
void YBitmap::FillCircle(YPoint centre, int32_t radius, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkFilledCircle(DrawableClip(*this), centre, radius, colour, sink);
}

#define Y_INSTANTIATE(name)                                                                                         \
    template void YBitmap::RoundRectangle<YBlendMode::name>(const YRect&, int32_t, YColor);                         \
    template void YBitmap::FillRoundRectangle<YBlendMode::name>(const YRect&, int32_t, YColor);                     \
    template void YBitmap::Circle<YBlendMode::name>(YPoint, int32_t, YColor);                                       \
    template void YBitmap::FillCircle<YBlendMode::name>(YPoint, int32_t, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
