#include "multiband/crossover/YPanoramaSplitter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void YPanoramaSplitter::Setup(int32_t count, const double* x, bool ms)
{
    count = std::clamp(count, 1, MaxBands);
    const bool sameCount = count == bandCount;
    for (int32_t k = 0; k < count; ++k)
    {
        ramp[k] = sameCount;
        if (sameCount)
        {
            previousA[k] = a[k];
            previousB[k] = b[k];
        }
    }
    a[0] = 1.0;
    for (int32_t j = 0; j + 1 < count; ++j)
    {
        a[j + 1] = 1.0 - x[j];
        b[j] = x[j];
    }
    b[count - 1] = 1.0;
    const double c = ms ? 0.5 : 1.0;
    double sumA = 0, sumB = 0;
    for (int32_t k = 0; k < count; ++k)
    {
        sumA += a[k];
        sumB += b[k];
    }
    for (int32_t k = 0; k < count; ++k)
    {
        a[k] *= sumA > 0 ? c / sumA : 0.0;
        b[k] *= sumB > 0 ? c / sumB : 0.0;
    }
    bandCount = count;
    midSide = ms;
}

void YPanoramaSplitter::Reset()
{
    bandCount = 0;
    std::fill(std::begin(ramp), std::end(ramp), false);
}

bool YPanoramaSplitter::IsAnyRampPending() const
{
    return std::any_of(std::begin(ramp), std::end(ramp), [](bool r) { return r; });
}

void YPanoramaSplitter::ProcessBand(int32_t band, const float* inLeft, const float* inRight, float* outLeft,
                                    float* outRight, int32_t n)
{
    if (band < 0 || band >= bandCount || n <= 0)
        return;
    double a0 = a[band], b0 = b[band], da = 0, db = 0;
    if (ramp[band])
    {
        ramp[band] = false;
        a0 = previousA[band];
        b0 = previousB[band];
        da = (a[band] - a0) / n;
        db = (b[band] - b0) / n;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        const double ga = a0 + i * da, gb = b0 + i * db;
        const double l = inLeft[i], r = inRight[i];
        if (midSide)
        {
            const double m = l + r, d = l - r;
            outLeft[i] = float(ga * m + gb * d);
            outRight[i] = float(ga * m - gb * d);
        }
        else
        {
            outLeft[i] = float(l * ga);
            outRight[i] = float(r * gb);
        }
    }
}
