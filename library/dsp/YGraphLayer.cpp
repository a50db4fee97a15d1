#include "dsp/YGraphLayer.h"

#include <algorithm>

namespace
{
// x limited to 0..255 and truncated.
int32_t AlphaByte(double x)
{
    return int32_t(std::clamp(x, 0.0, 255.0));
}
}

YColor YGraphLayer::GetColor(YColor standard) const
{
    YColor color = standard;
    int32_t alpha = 0;
    if (fixedColor.GetAlpha() != 0)
    {
        color = fixedColor;
        alpha = ((AlphaByte(double(fixedColor.GetAlpha()) * alphaFactor) + 1) * standard.GetAlpha()) >> 8;
    }
    else
        alpha = AlphaByte(double(standard.GetAlpha()) * alphaFactor);
    color.SetAlpha(uint8_t(std::max(alpha, 1)));
    return color;
}
