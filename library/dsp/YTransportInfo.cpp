#include "dsp/YTransportInfo.h"

#include <cmath>

double YTransportInfo::BarStartOf(double position, int32_t numerator, int32_t denominator)
{
    const double length = (numerator < 1 ? 4.0 : numerator) * 4.0 / (denominator < 1 ? 4.0 : denominator);
    return std::floor(position / length) * length;
}

double YTransportInfo::SnapBarStart(double barStart, int32_t denominator)
{
    const int32_t grid = denominator / 4 < 2 ? 1 : denominator / 4;
    return std::rint(barStart * grid) / grid;
}
