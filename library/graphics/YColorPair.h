#pragma once

#include "graphics/YColorSource.h"

// A fill of two colours, built on the stack by painters: the first is the colour along
// the fill, the second its base colour (a plain fill holds one colour twice).
class YColorPair : public YColorSource
{
public:
    constexpr YColorPair(YColor first, YColor second) : first(first), second(second) {}
    // A plain fill of one colour.
    constexpr explicit YColorPair(YColor both) : first(both), second(both) {}

    YColor GetFirst() const { return first; }
    YColor GetSecond() const { return second; }

    bool IsColumnUniform() const override { return first == second; }
    YColor GetColorAt(double) const override { return first; }
    YColor GetBaseColor(YColor& colour, double) const override { return colour = second; }
    void ScaleAlpha(double factor) override;

private:
    YColor first, second;
};
