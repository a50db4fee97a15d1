// The filled polygon routines of YBitmap: the outline's edges through the scanline fill.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"
#include "raster/YRasterClip.h"
#include "raster/YScanlineFillWalker.h"

#include <cmath>

namespace
{
// Sums of a 32-bit point and a 32-bit offset need the wider type: 2147483647 plus 1 stays
// 2147483648 here instead of overflowing.
struct Vertex64
{
    int64_t x;
    int64_t y;
};

// Turns the vertices into winding edges and lets the walker feed a sink for mode M. Both
// FillPolygon overloads end here, so integer and floating-point outlines share one fill path.
template <YBlendMode M>
void FillOutline(YBitmap& target, const std::vector<Vertex64>& vertices, YColor colour)
{
    std::vector<YPolygonEdge> edges;
    YPolygonEdge::AddOutline(edges, vertices.data(), int32_t(vertices.size()));
    YBlendSink<M> sink(target);
    YScanlineFill::Walk(DrawableClip(target), edges, colour, sink);
}
} // namespace

template <YBlendMode M>
void YBitmap::FillPolygon(const YPoint* points, int32_t count, YPoint offset, YColor colour)
{
    // A negative count would turn into an enormous size_t in the reserve below.
    if (GetPixels() == nullptr || count <= 0)
        return;
    std::vector<Vertex64> vertices;
    vertices.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        vertices.push_back({int64_t(points[i].x) + offset.x, int64_t(points[i].y) + offset.y});
    FillOutline<M>(*this, vertices, colour);
}

template <YBlendMode M>
void YBitmap::FillPolygon(const YPointF* points, int32_t count, YPoint offset, YColor colour)
{
    if (GetPixels() == nullptr || count <= 0)
        return;
    std::vector<Vertex64> vertices;
    vertices.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const double x = double(offset.x) + points[i].x;
        const double y = double(offset.y) + points[i].y;
        // One infinite or NaN vertex drops the whole polygon; nothing has been drawn yet at this
        // point.
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        // Truncation is toward zero, so 2.9 becomes 2 and -0.5 becomes 0.
        vertices.push_back({TruncSaturated(x), TruncSaturated(y)});
    }
    FillOutline<M>(*this, vertices, colour);
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::FillPolygon<YBlendMode::name>(const YPoint*, int32_t, YPoint, YColor);                 \
    template void YBitmap::FillPolygon<YBlendMode::name>(const YPointF*, int32_t, YPoint, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
