/*
 * Rounds a position down to the start of its bar: in 3/4, 7.5 gives 6.
 */
#include "plugin/YTransportInfo.h"

#include <cmath>

double YTransportInfo::BarStartOf(double position, int32_t numerator, int32_t denominator)
{
    // The length is in quarter notes, 3 for 6/8; values below 1 count as 4.
    const double length = (numerator < 1 ? 4.0 : numerator) * 4.0 / (denominator < 1 ? 4.0 : denominator);
    return std::floor(position / length) * length;
}
