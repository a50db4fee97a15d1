#include "graphics/YColorPair.h"

#include <cstdint>

namespace
{
// trunc(clamp(alpha x factor, 0, 255)); a non-finite product below 0 or NaN gives 0.
uint8_t ScaledAlpha(uint8_t alpha, double factor)
{
    const double scaled = double(alpha) * factor;
    if (scaled >= 255.0)
        return 255;
    return scaled > 0.0 ? uint8_t(scaled) : 0;
}
} // namespace

void YColorPair::ScaleAlpha(double factor)
{
    first.SetAlpha(ScaledAlpha(first.GetAlpha(), factor));
    second.SetAlpha(ScaledAlpha(second.GetAlpha(), factor));
}
