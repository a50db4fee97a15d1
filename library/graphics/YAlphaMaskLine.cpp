// Anti-aliased lines added to the coverage of a mask (curve icons built as masks).
#include "graphics/YAlphaMask.h"

#include "graphics/YBitmap.h"
#include "graphics/YLineFWalker.h"

#include <algorithm>
#include <cmath>

namespace
{
// The end tolerance of the walks: the smallest normal single-precision float, widened.
constexpr double kEndTolerance = double(1.1999999781e-38f);
} // namespace

void YAlphaMask::AddLineF(YPointF& p0, YPointF& p1, uint8_t value)
{
    if (IsEmpty())
        return;
    const YRectF bounds{double(clip.left), double(clip.top), double(clip.right), double(clip.bottom)};
    if (!ClipLineF(bounds, p0, p1))
        return;
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length))
        return;
    const double ux = length == 0.0 ? 1.0 : dx / length;
    const double uy = length == 0.0 ? 0.0 : dy / length;
    const uint32_t v = uint32_t(value) + 1;

    // Spreads one sample over the 2 x 2 pixels at and after it by 8-bit bilinear weights.
    auto splat = [&](double x, double y) {
        const int32_t X = int32_t(x), Y = int32_t(y);
        const uint32_t fx = uint32_t(int32_t((x - X) * 255.0)), fy = uint32_t(int32_t((y - Y) * 255.0));
        const struct
        {
            int64_t x, y;
            uint32_t weight;
        } cells[] = {{int64_t(X) + 1, int64_t(Y) + 1, (fx + 1) * fy},
                     {int64_t(X) + 1, Y, (fx + 1) * (255 - fy)},
                     {X, int64_t(Y) + 1, (256 - fx) * fy},
                     {X, Y, (256 - fx) * (255 - fy)}};
        for (const auto& cell : cells)
            if (cell.weight >= 256 && cell.x >= clip.left && cell.x <= clip.right && cell.y >= clip.top &&
                cell.y <= clip.bottom)
            {
                uint8_t& k = coverage[size_t(cell.y) * size_t(width) + size_t(cell.x)];
                k = uint8_t(std::min<uint32_t>(255, k + ((v * (cell.weight >> 8)) >> 8)));
            }
    };

    // The walks test before every step, so a NaN end ends them at once.
    if (std::abs(ux) >= 0.001)
    {
        for (double x = p0.x, y = p0.y; x <= p1.x + kEndTolerance; x += ux, y += uy)
            splat(x, y);
    }
    else
    {
        const double top = std::min(p0.y, p1.y), bottom = std::max(p0.y, p1.y), step = std::abs(uy);
        if (p1.y < p0.y)
            p1.y = bottom;
        for (double x = p0.x, y = top; y <= bottom + kEndTolerance; x += ux, y += step)
            splat(x, y);
    }
    runs.reset();
    coloredBitmap.reset();
    SetChanged(true);
}
