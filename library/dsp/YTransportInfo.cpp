#include "dsp/YTransportInfo.h"

#include <bit>
#include <cmath>

double YTransportInfo::BarStartOf(double position, int32_t numerator, int32_t denominator)
{
    const uint32_t beats = numerator < 1 ? 4u : uint32_t(numerator), unit = denominator < 1 ? 4u : uint32_t(denominator);
    // Powers of two by a bit test (has_single_bit becomes a library call without the
    // population count instruction).
    const auto single = [](uint32_t x) { return (x & (x - 1)) == 0; };
    if (single(beats) && single(unit))
    {
        // A bar of a power of two quarter notes (4/4, 2/4, 8/8 ...), the usual case, asked
        // for on every block: the division by its length is a multiplication by the exact
        // reciprocal (the same number, a fraction of the time).
        const int32_t exponent = std::countr_zero(beats) + 2 - std::countr_zero(unit);
        const auto powerOfTwo = [](int32_t e) { return std::bit_cast<double>(uint64_t(1023 + e) << 52); };
        return std::floor(position * powerOfTwo(-exponent)) * powerOfTwo(exponent);
    }
    const double length = double(beats) * 4.0 / double(unit);
    return std::floor(position / length) * length;
}

double YTransportInfo::SnapBarStart(double barStart, int32_t denominator)
{
    const int32_t grid = denominator / 4 < 2 ? 1 : denominator / 4;
    return std::rint(barStart * grid) / grid;
}
