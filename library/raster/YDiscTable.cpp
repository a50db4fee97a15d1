#include "raster/YDiscTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int64_t DiscHalfWidth(int32_t r, int64_t y)
{
    const double edge = double(std::abs(y)) - 0.5;
    const float extent = float(double(int64_t(r) * r) - edge * edge);
    return int64_t(std::sqrt(extent) + 0.5f);
}

uint32_t DiscCoverage(int32_t r, int64_t x, int64_t y)
{
    float f = float(r) - std::sqrt(float(x * x + y * y));
    f = f + 1.0f;
    f = std::min(f, 1.0f);
    return f < 0 ? 0u : uint32_t(std::nearbyint(f * 255.0f));
}

const YDiscTable& YDiscTable::Of(int32_t r)
{
    thread_local YDiscTable table;
    if (table.radius != r)
    {
        table.radius = r;
        for (int32_t y = 0; y <= r; ++y)
        {
            table.halfWidths[y] = uint8_t(DiscHalfWidth(r, y));
            for (int32_t x = 0; x <= r; ++x)
                table.coverages[y][x] = uint8_t(DiscCoverage(r, x, y));
        }
    }
    return table;
}
