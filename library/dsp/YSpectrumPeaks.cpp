#include "dsp/YSpectrumPeaks.h"

#include "dsp/YSpectrumPeakKernels.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsPeak(const float* v, int32_t j)
{
    return v[j] > v[j - 1] && v[j] > v[j + 1] && v[j] > v[j - 2] && v[j] > v[j + 2];
}

// One smoothing stage: backward, then forward over the result.
void SmoothStage(float* v, int32_t n, float decay)
{
    float y = 0.0f;
    for (int32_t i = n - 1; i >= 0; --i)
    {
        y = v[i] + decay * (y - v[i]);
        v[i] = y;
    }
    y = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        y = decay * (y + v[i]);
        v[i] = y;
    }
}

} // namespace

int32_t FindSpectrumPeaks(const float* v, int32_t n, int32_t* peaks, int32_t* bounds, int32_t maximum)
{
    const int32_t limit = std::min(maximum, n);
    int32_t j = 2;
    int32_t p = FindPeaksInPacks(v, n, peaks, 0, limit, &j);
    for (; j < n - 2 && p < limit; ++j)
        if (IsPeak(v, j))
            peaks[p++] = j;
    if (bounds)
    {
        // Without peaks bounds[0] is n at once.
        bounds[0] = 1;
        // Peaks lie at least three apart, so each valley holds two values or more.
        for (int32_t k = 1; k < p; ++k)
            bounds[k] = int32_t(std::min_element(v + peaks[k - 1] + 1, v + peaks[k]) - v);
        bounds[p] = n;
    }
    return p;
}

void SmoothSpectrum(const float* source, float* destination, int32_t n, double rate)
{
    if (n <= 0)
        return;
    YVector::Copy(source, destination, n);
    const double k = rate * 0.021333333333333333 / n;
    const double decays[3] = {std::exp2(-k * std::log2(10.0 / 7.0)), std::exp2(-k), std::exp2(-k * std::log2(10.0 / 3.0))};
    for (double decay : decays)
        SmoothStage(destination, n, float(decay));
}
