#include "graphics/YColorGradient.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::array<YColor, YColorGradient::StopCount> Stops = {
    YColor::FromRGBA(80, 0, 0),     YColor::FromRGBA(255, 0, 0),   YColor::FromRGBA(255, 118, 0),
    YColor::FromRGBA(255, 230, 0),  YColor::FromRGBA(23, 184, 47), YColor::FromRGBA(2, 220, 248),
    YColor::FromRGBA(29, 2, 152),   YColor::FromRGBA(143, 47, 230), YColor::FromRGBA(180, 10, 238),
};

// trunc(clamp(x, 0, 255)) in single precision; NaN gives 0.
uint8_t AlphaByte(float x)
{
    return x >= 255.0f ? 255 : x > 0.0f ? uint8_t(x) : 0;
}
} // namespace

YColorGradient::YColorGradient(YColor baseColor_, double alphaFactor, double gradientAlpha)
    : stops(Stops), baseColor(baseColor_)
{
    const uint8_t alpha = AlphaByte(float(alphaFactor * 255.0 * gradientAlpha));
    for (YColor& stop : stops)
        stop.SetAlpha(alpha);
}

YColor YColorGradient::GetColorAt(double position) const
{
    // NaN counts as the start.
    const double a = position > 0.0 ? std::min(8.0, position * 9.0) : 0.0;
    const int32_t i = std::min(7, int32_t(a));
    const uint32_t t = uint32_t(std::nearbyint(float(a - i) * 255.0f)) & 0xFF;
    if (t == 255)
        return stops[size_t(i + 1)];
    if (t == 0)
        return stops[size_t(i)];
    const uint32_t cur = stops[size_t(i)].value, next = stops[size_t(i + 1)].value;
    uint32_t blended = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
        blended |= ((((next >> shift) & 0xFF) * t + ((cur >> shift) & 0xFF) * (255 - t)) >> 8) << shift;
    return YColor(blended);
}

void YColorGradient::ScaleAlpha(double factor)
{
    for (YColor& stop : stops)
        stop.SetAlpha(AlphaByte(float(stop.GetAlpha()) * float(factor)));
}
