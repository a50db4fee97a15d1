#include "dsp/YSpectrumPeaks.h"

#include "platform/YVector.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// IsPeak of indices j .. j + 3 at once, as bits 0 .. 3: the comparisons are the same
// (false with a value that is not a number), without a branch a value.
int32_t FourPeaks(const float* v, int32_t j)
{
    const __m128 here = _mm_loadu_ps(v + j);
    const auto above = [&](int32_t offset) { return _mm_cmpgt_ps(here, _mm_loadu_ps(v + j + offset)); };
    return _mm_movemask_ps(_mm_and_ps(_mm_and_ps(above(-1), above(1)), _mm_and_ps(above(-2), above(2))));
}

// The set bits of four (a table: a population count is a library call on plain x86-64).
constexpr int8_t PeakCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
#endif
} // namespace

int32_t FindSpectrumPeaks(const float* v, int32_t n, int32_t* peaks, int32_t* bounds, int32_t maximum)
{
    const int32_t limit = std::min(maximum, n);
    int32_t p = 0;
    int32_t j = 2;
#if defined(__SSE2__)
    // Four values are tested at once. Peaks lie three apart or more, so a group holds two
    // only at its first and last place: both places are written, without a branch that the
    // peaks would steer, and the count moves on by the peaks found (a place past them is
    // written over by the next group's).
    for (; j + 4 <= n - 2 && p + 2 <= limit; j += 4)
    {
        const uint32_t found = uint32_t(FourPeaks(v, j));
        peaks[p] = j + std::countr_zero(found | 0x10u);
        peaks[p + 1] = j + 3;
        p += PeakCount[found];
    }
#endif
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
