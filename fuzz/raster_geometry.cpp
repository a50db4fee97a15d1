// Blits, lines, rectangles, polygons, rounded rectangles and circles with geometry from outside bytes: every family
// in every blend mode on small bitmaps, with any rectangles, points, float positions
// (NaN and infinities too), angles, tiles, mask run lists and source sizes 0..8. Fails when a pixel outside
// the target's clip rectangle changes; reads outside a source trip the sanitizers.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "raster/YBlendModeNames.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
class ByteReader
{
public:
    ByteReader(const uint8_t* data_, size_t size_) : data(data_), size(size_) {}

    bool AtEnd() const { return position >= size; }
    uint8_t Byte() { return position < size ? data[position++] : 0; }
    template <typename T>
    T Raw()
    {
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes)
            b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    // Mostly small coordinates, sometimes any 32-bit value.
    int32_t Coordinate()
    {
        const uint8_t b = Byte();
        return b >= 0xF0 ? Raw<int32_t>() : int32_t(b % 24) - 6;
    }
    float Position() { return Byte() >= 0xF0 ? Raw<float>() : float(Coordinate()) * 0.5f; }
    double PositionD() { return Byte() >= 0xF0 ? Raw<double>() : double(Coordinate()) * 0.25; }
    YPoint Point() { return YPoint{Coordinate(), Coordinate()}; }
    YPointF PointF() { return YPointF{PositionD(), PositionD()}; }
    YRect Rect() { return YRect{Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

void Fill(YBitmap& bitmap, ByteReader& in, int32_t width, int32_t height)
{
    bitmap.SetSize(width, height);
    const uint32_t seed = in.Raw<uint32_t>();
    for (int32_t i = 0; i < width * height; ++i)
        bitmap.GetPixels()[i] = YColor(seed * uint32_t(i + 1) * 2654435761u);
}

template <YBlendMode M>
void Blit(uint8_t family, YBitmap& target, const YBitmap& source, const YAlphaMask& mask, ByteReader& in)
{
    YRect dst = in.Rect();
    const YColor paint(uint32_t(in.Byte()) << 24 | 0xFFFFFFu);
    switch (family % 19)
    {
    case 0: target.BitBlt<M>(dst, source, YPoint{in.Coordinate(), in.Coordinate()}, paint); break;
    case 1: target.PatBlt<M>(dst, source, in.Rect(), paint, in.Coordinate(), in.Coordinate()); break;
    case 2: target.AlphaMask<M>(dst, mask, YPoint{in.Coordinate(), in.Coordinate()}, in.Raw<YColor>()); break;
    case 3:
        target.StretchBlt<M>(dst, source, in.Position(), in.Position(), in.Position(), in.Position(), paint,
                             int32_t(in.Byte() % 4));
        break;
    case 4:
        target.StretchBltH<M>(dst, source, in.Position(), in.Coordinate(), in.Position(), in.Coordinate(), paint);
        break;
    case 5:
        target.StretchBltV<M>(dst, source, in.Coordinate(), in.Position(), in.Coordinate(), in.Position(), paint);
        break;
    case 6:
        target.RotatedBlt<M>(dst, source, in.Position(), in.Position(), in.Position(), in.Position(), in.Raw<float>(),
                             paint);
        break;
    case 7:
        target.StretchBltArc<M>(dst, source, in.Position(), in.Position(), in.Position(), in.Position(),
                                in.Raw<double>(), in.Raw<double>(), paint);
        break;
    case 8: target.CopyRect(dst, source, YPoint{in.Coordinate(), in.Coordinate()}); break;
    case 9: target.DrawLine<M>(in.Point(), in.Point(), in.Raw<YColor>()); break;
    case 10: target.DrawLineF<M>(in.PointF(), in.PointF(), in.Raw<YColor>()); break;
    case 11: target.FillRectangle<M>(dst, in.Raw<YColor>()); break;
    case 12: target.Rectangle<M>(dst, in.Raw<YColor>()); break;
    case 13:
    {
        std::vector<YPoint> points(in.Byte() % 8);
        for (YPoint& p : points)
            p = in.Point();
        target.FillPolygon<M>(points.data(), int32_t(points.size()), in.Point(), in.Raw<YColor>());
        break;
    }
    case 15: target.RoundRectangle<M>(dst, in.Coordinate(), in.Raw<YColor>()); break;
    case 16: target.FillRoundRectangle<M>(dst, in.Coordinate(), in.Raw<YColor>()); break;
    case 17: target.Circle<M>(in.Point(), in.Coordinate(), in.Raw<YColor>()); break;
    case 18: target.FillCircle<M>(in.Point(), in.Coordinate(), in.Raw<YColor>()); break;
    default:
    {
        std::vector<YPointF> points(in.Byte() % 8);
        for (YPointF& p : points)
            p = in.PointF();
        target.FillPolygon<M>(points.data(), int32_t(points.size()), in.Point(), in.Raw<YColor>());
        break;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    YBitmap target, source;
    Fill(target, in, 1 + in.Byte() % 16, 1 + in.Byte() % 16);
    Fill(source, in, in.Byte() % 9, in.Byte() % 9);
    YAlphaMask mask;
    mask.SetSize(in.Byte() % 9, in.Byte() % 9);
    for (int32_t i = 0; i < mask.GetWidth() * mask.GetHeight(); ++i)
        mask.GetCoverage()[i] = in.Byte();
    if (in.Byte() & 1)
    {
        std::vector<YMaskRun> runs(in.Byte() % 6);
        for (YMaskRun& run : runs)
            run = YMaskRun{in.Coordinate(), in.Coordinate(), in.Coordinate()};
        mask.SetRuns(std::move(runs));
    }
    const int32_t width = target.GetWidth(), height = target.GetHeight();
    std::vector<YColor> before(size_t(width) * size_t(height));
    for (int call = 0; call < 16 && !in.AtEnd(); ++call)
    {
        target.SetClipRect(in.Rect());
        const YRect clip = target.GetClip();
        std::memcpy(before.data(), target.GetPixels(), before.size() * sizeof(YColor));
        const uint8_t family = in.Byte();
        switch (int32_t(in.Byte() % 28))
        {
#define Y_CASE(name)                                                                                             \
    case int32_t(YBlendMode::name): Blit<YBlendMode::name>(family, target, source, mask, in); break;
            Y_FOR_EACH_BLEND_MODE(Y_CASE)
#undef Y_CASE
        default: break;
        }
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                const bool inside = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
                if (!inside && target.GetPixels()[y * width + x] != before[size_t(y) * size_t(width) + size_t(x)])
                    __builtin_trap();
            }
    }
    return 0;
}
