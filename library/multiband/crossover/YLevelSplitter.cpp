#include "multiband/crossover/YLevelSplitter.h"

#include <algorithm>
#include <cmath>

void YLevelSplitter::Setup(int32_t count, const double* levels, double a)
{
    bandCount = std::clamp(count, 0, MaxBands);
    slope = std::abs(a);
    const double half = slope > 0 ? 6.0 / slope : 0.0;
    for (int32_t j = 0; j + 1 < bandCount; ++j)
    {
        upper[j] = levels[j] + half;
        lower[j] = levels[j] - half;
    }
}

double YLevelSplitter::BandGainDb(int32_t band, double v) const
{
    double s = 0.0;
    for (int32_t j = 0; j < band; ++j)
        s += std::min(0.0, slope * (v - upper[j]));
    for (int32_t j = band; j + 1 < bandCount; ++j)
        s += std::min(0.0, slope * (lower[j] - v));
    return s;
}

void YLevelSplitter::ApplyBandGain(int32_t band, const float* input, float* output, int32_t n,
                                   const float* level) const
{
    constexpr double DecibelToNeper = 0.11512925464970228;
    for (int32_t i = 0; i < n; ++i)
    {
        const float s = float(BandGainDb(band, level[i]));
        output[i] = input[i] * float(std::exp(double(s) * DecibelToNeper));
    }
}
