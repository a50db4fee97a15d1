/*
 * Converts between an amount's place in its range and its knob position, both 0 to 1, by a signed
 * square and its inverse: knob 0.75 gives u = 0.5 and the fraction 0.625, and 0.625 leads back to
 * 0.75.
 */
#include "params/YModulationAmountParameter.h"

#include <cmath>

namespace
{
double SignedSquare(double normalized)
{
    const double u = 2 * normalized - 1;
    return 0.5 + 0.5 * u * std::fabs(u);
}
}

double YModulationAmountValue::MapToNormalized(double fraction) const
{
    const double u = 2 * fraction - 1;
    return 0.5 + 0.5 * std::copysign(std::sqrt(std::fabs(u)), u);
}

double YModulationAmountValue::MapFromNormalized(double normalized) const
{
    return SignedSquare(normalized);
}

void YModulationAmountValue::MapFromNormalizedArray(double* values, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
        values[i] = SignedSquare(values[i]);
}

void YModulationAmountValue::MapFromNormalizedArray(float* values, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
        values[i] = static_cast<float>(SignedSquare(values[i]));
}
