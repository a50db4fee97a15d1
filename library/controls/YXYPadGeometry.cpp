/*
 * Converts XY pad positions into pixels and back-checks them against the circle and the diagonal,
 * using only the pad rectangle it was built with.
 */
#include "controls/YXYPadGeometry.h"

#include <algorithm>
#include <cmath>

void YXYPadGeometry::ClampToCircle(double& x, double& y)
{
    const double ux = 2 * x - 1;
    const double uy = 2 * y - 1;
    const double squared = ux * ux + uy * uy;
    if (squared <= 1)
        return;
    // Only a squared length above 1 gets here, so the division cannot meet zero. The corner (1, 1)
    // gives length 1.414 and lands at about (0.854, 0.854).
    const double length = std::sqrt(squared);
    x = 0.5 * ux / length + 0.5;
    y = 0.5 * uy / length + 0.5;
}

YPoint YXYPadGeometry::HandlePixel(double x, double y) const
{
    return YPoint{pad.left + int32_t(std::trunc(GetWidth() * x)), pad.top + int32_t(std::trunc(GetHeight() * y))};
}

YPoint YXYPadGeometry::PointPixel(double x, double y) const
{
    return YPoint{pad.left + int32_t(std::rint(x * GetWidth())), pad.top + int32_t(std::rint(y * GetHeight()))};
}

YPoint YXYPadGeometry::GetCircleCentre() const
{
    return YPoint{(pad.left + pad.right) / 2, (pad.top + pad.bottom) / 2};
}

int32_t YXYPadGeometry::GetCircleRadius() const
{
    return std::min(GetWidth(), GetHeight()) / 2;
}

bool YXYPadGeometry::IsInUpperLeftHalf(int32_t x, int32_t y) const
{
    return (y - pad.top) < (pad.right - x);
}
