/*
 * Smooths a curve with a width that varies along it: several fixed-width smoothers each run over
 * the whole input, and every point is interpolated between two of their results. SetRange fixes
 * the number and widths of the smoothers; Blend, shared by both smoothing calls, turns the width
 * envelope into positions in that set. The positions are cached until the envelope, the point
 * count or the range changes.
 */
#include "multiband/analyser/YSpectrumSmootherBank.h"

#include <algorithm>
#include <cmath>
#include <cstring>

YSpectrumSmootherBank::YSpectrumSmootherBank()
{
    widthEnvelope.ResetTwoPoints(1.0, 0.0);
}

void YSpectrumSmootherBank::SetRange(double lo, double hi)
{
    lo = std::max(lo, 1.0);
    hi = std::max(hi, lo);
    // An infinite or NaN hi collapses the range to 1 .. 1, which leaves the bank empty and makes
    // smoothing a plain copy.
    if (!std::isfinite(hi))
        hi = lo = 1.0;
    lock.Lock();
    if (std::fabs(hi - maxWidth) < 1e-10 && std::fabs(lo - minWidth) < 1e-10)
    {
        lock.Unlock();
        return;
    }
    minWidth = lo;
    maxWidth = hi;
    // The factor is 1 / ln 2, so n is the octaves from lo to hi, rounded up. For 1 .. 6 it is
    // ceil(2.58) = 3: four smoothers of widths 1, 1.56, 3.22 and 6.
    const int32_t n = int32_t(std::ceil(std::log(hi / lo) * 1.4426950408889634));
    if (n <= 0)
    {
        Resize(lo <= 1.0 ? 0 : 1);
        if (!smoothers.empty())
            smoothers[0]->SetWidth(lo, 0.0);
    }
    else
    {
        Resize(n + 1);
        for (int32_t k = 0; k <= n; ++k)
            smoothers[size_t(k)]->SetWidth(lo + (hi - lo) * double(k) * k / (double(n) * n), 0.0);
    }
    // Cached positions scale with the smoother count; a zero count never matches a request, so the
    // next Blend computes them again.
    segments.Reset();
    pointIndexCount = 0;
    lock.Unlock();
}

void YSpectrumSmootherBank::Resize(int32_t count)
{
    // SetRange already holds the lock here, so it has to be re-entrant.
    lock.Lock();
    count = std::max(count, 0);
    while (int32_t(smoothers.size()) > count)
    {
        smoothers.back()->Free();
        smoothers.pop_back();
    }
    while (int32_t(smoothers.size()) < count)
        smoothers.push_back(std::make_unique<YSpectrumSmoother>(1.0));
    lock.Unlock();
}

void YSpectrumSmootherBank::UpdatePointIndex(int32_t count)
{
    const bool rebuilt = segments.Build(widthEnvelope, true, false);
    if (!rebuilt && count == pointIndexCount)
        return;
    pointIndex.resize(size_t(count));
    // The max keeps a single point from dividing by zero.
    segments.EvalRamp(pointIndex.data(), 0.0, 1.0 / (std::max(count, 2) - 1), count);
    const float top = float(smoothers.size() - 1);
    // With four smoothers top is 3, so an envelope value of 0.5 becomes position 0.75, between the
    // first two.
    for (float& value : pointIndex)
        value = value * value * top;
    pointIndexCount = count;
}

template <typename Run>
void YSpectrumSmootherBank::Blend(const float* src, float* dst, int32_t count, Run run)
{
    if (count <= 0)
        return;
    lock.Lock();
    const int32_t n = int32_t(smoothers.size());
    if (n == 0)
    {
        if (src != dst)
            std::memmove(dst, src, size_t(count) * sizeof(float));
    }
    else if (n == 1)
        run(*smoothers[0], src, dst, count);
    else
    {
        UpdatePointIndex(count);
        scratch.resize(size_t(count) * size_t(n));
        // Each smoother fills its own row of count values, and dst is written only after all have
        // read src, so the two may be the same.
        for (int32_t k = 0; k < n; ++k)
            run(*smoothers[size_t(k)], src, scratch.data() + size_t(k) * size_t(count), count);
        for (int32_t i = 0; i < count; ++i)
        {
            const float f = pointIndex[size_t(i)];
            const int32_t j = int32_t(f);
            const float* lower = scratch.data() + i;
            if (!(f >= 0.0f))
                dst[i] = lower[0];
            else if (j >= n - 1)
                dst[i] = lower[size_t(n - 1) * size_t(count)];
            else
            {
                // Position 1.25 gives j = 1 and three quarters of row 1 plus one quarter of row 2.
                // The last row is handled above because it has no row j + 1.
                const float a = lower[size_t(j) * size_t(count)];
                const float b = lower[size_t(j + 1) * size_t(count)];
                dst[i] = a + (b - a) * (f - float(j));
            }
        }
    }
    lock.Unlock();
}

void YSpectrumSmootherBank::Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution)
{
    Blend(src, dst, count, [allowFastConvolution](YSpectrumSmoother& s, const float* in, float* out, int32_t n) {
        s.Apply(in, out, n, allowFastConvolution);
    });
}

void YSpectrumSmootherBank::ApplyMaximum(const float* src, float* dst, int32_t count)
{
    Blend(src, dst, count,
          [](YSpectrumSmoother& s, const float* in, float* out, int32_t n) { s.ApplyMaximum(in, out, n); });
}
