#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Half-width of the span of row offset y of the filled disc of radius r (1 <= r): the
// row's outer edge, |y| - 0.5, against r^2, rounded half up; single precision, as the
// spans are defined by it.
inline int64_t DiscHalfWidth(int32_t r, int64_t y)
{
    const double edge = double(std::abs(y)) - 0.5;
    const float extent = float(double(int64_t(r) * r) - edge * edge);
    return int64_t(std::sqrt(extent) + 0.5f);
}

// Coverage of the pixel at offset (x, y) from the centre of a disc of radius r: full up
// to distance r, falling to none at r + 1; single precision, rounded to nearest even.
inline uint32_t DiscCoverage(int32_t r, int64_t x, int64_t y)
{
    float f = float(r) - std::sqrt(float(x * x + y * y));
    f = f + 1.0f;
    f = std::min(f, 1.0f);
    return f < 0 ? 0u : uint32_t(std::nearbyint(f * 255.0f));
}

// The half-widths and coverages of one small disc, worked out once and looked up while
// the disc is painted many times over (points and handles of the graph editors). Only
// radii up to MaxRadius are kept; larger discs compute theirs pixel by pixel.
class YDiscTable
{
public:
    static constexpr int32_t MaxRadius = 32;

    // The table of radius r (1 <= r <= MaxRadius), kept per thread until another radius
    // is asked for on that thread.
    static const YDiscTable& Of(int32_t r);

    int64_t HalfWidth(int64_t y) const { return halfWidths[Index(y)]; }
    uint32_t Coverage(int64_t x, int64_t y) const { return coverages[Index(y)][Index(x)]; }

private:
    static int64_t Index(int64_t offset) { return offset < 0 ? -offset : offset; }

    int32_t radius = 0;
    uint8_t halfWidths[MaxRadius + 1] = {};
    uint8_t coverages[MaxRadius + 1][MaxRadius + 1] = {};
};
