#pragma once

#include "graphics/YColorSource.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The colour map of graph painters that colour bars and filled curves by position: nine
// fixed stops from dark red through red, orange, yellow, green, cyan, blue and purple to
// violet, blended linearly. Built on the stack for one paint.
class YColorGradient : public YColorSource
{
public:
    static constexpr int32_t StopCount = 9;

    // The stops with every alpha trunc(clamp(alphaFactor x 255 x gradientAlpha, 0, 255)),
    // and the base colour (the layer colour) for painters that need one colour.
    YColorGradient(YColor baseColor, double alphaFactor = 1.0, double gradientAlpha = 1.0);

    YColor GetStop(int32_t index) const { return stops.at(size_t(index)); }

    bool IsColumnUniform() const override { return true; }
    // Position p: a = clamp(9p, 0, 8), the stops i = min(7, trunc a) and i + 1 blended
    // with t = round(255 (a - i)) as (next t + cur (255 - t)) >> 8; t 0 and 255 give the
    // stops themselves.
    YColor GetColorAt(double position) const override;
    YColor GetBaseColor(YColor& colour, double) const override { return colour = baseColor; }
    // Scales the stops' alphas; the base colour keeps its own.
    void ScaleAlpha(double factor) override;

private:
    std::array<YColor, StopCount> stops;
    YColor baseColor;
};
