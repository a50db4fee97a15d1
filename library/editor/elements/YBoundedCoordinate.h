#pragma once

#include <algorithm>
#include <cstdint>

// A coordinate computed from description values held far beyond any screen, so that the
// differences of two (widths, heights) never overflow whatever a description says.
inline int32_t BoundedCoordinate(int64_t coordinate)
{
    constexpr int64_t Far = int64_t(1) << 24;
    return int32_t(std::clamp(coordinate, -Far, Far));
}
