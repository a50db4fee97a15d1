#pragma once

#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>

// Where the positions of an XY pad (0..1 on both axes, y downwards) lie in its pad
// rectangle: the handle's pixel, the reference points' pixels, the circle of circle
// mode, and the two halves that a line at 45 degrees from the top right corner cuts
// the pad into. Painting and input share it.
class YXYPadGeometry
{
public:
    explicit YXYPadGeometry(const YRect& padRect) : pad(padRect) {}

    const YRect& GetPadRect() const { return pad; }
    int32_t GetWidth() const { return pad.GetWidth(); }
    int32_t GetHeight() const { return pad.GetHeight(); }

    // A position outside the pad's circle moves onto it, towards the centre; one inside
    // stays.
    static void ClampToCircle(double& x, double& y);
    // The handle's pixel: left + trunc(width x), top + trunc(height y).
    YPoint HandlePixel(double x, double y) const;
    // A reference point's pixel: left + rint(x width), top + rint(y height).
    YPoint PointPixel(double x, double y) const;
    // The circle of circle mode: centred at the pad's integer middle, radius half the
    // shorter side.
    YPoint GetCircleCentre() const;
    int32_t GetCircleRadius() const;
    // Whether the point (control coordinates) lies above and left of the diagonal from
    // the top right corner: the half whose value is Y.
    bool IsInUpperLeftHalf(int32_t x, int32_t y) const;

private:
    YRect pad;
};
