/*
 * Keeps one disc table per thread and refills it in place when the radius changes, so an earlier
 * reference then shows the new disc.
 */
#include "raster/YDiscTable.h"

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
