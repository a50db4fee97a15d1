/*
 * Turns a level signal into a 0..1 measure of sudden change. NextRatio averages the samples in
 * first, averages the square roots in second and compares second's average after and before each
 * sample; Run scales, caps and normalises the ratio's distance from 1. Both sums carry over
 * between calls, so a stream may be split into blocks anywhere.
 */
#include "modulation/YTransientDetector.h"

#include <algorithm>
#include <cmath>

double YTransientDetector::LimitFor(double t)
{
    const double e = t * t;
    return t * (-0.354776623542 - 139.423931897 * e - 4340.17949486 * e * e) +
           (0.01040297688 + 9.19609538838 * e + 1110.73858786 * e * e + 6571.60321045 * e * e * e);
}

void YTransientDetector::Setup(double sampleRate, double timeConstant)
{
    sensitivity = sampleRate / 44100.0;
    limit = LimitFor(timeConstant);
    first.SetLength(std::max(timeConstant, 0.01) * sampleRate);
    second.SetLength(timeConstant * sampleRate);
    Reset();
}

void YTransientDetector::Reset()
{
    first.Reset();
    second.Reset();
}

double YTransientDetector::NextRatio(float v)
{
    const double sum1 = first.Admit(v);
    // Clamping at zero keeps a slightly negative running sum from giving NaN.
    const double m = std::sqrt(std::max(0.0, sum1 / first.GetLength()));
    const double before = second.GetSum();
    const double after = second.Admit(float(m));
    const double length = second.GetLength();
    // The 1e-8 floor makes silence give a ratio of 1 instead of 0/0.
    return std::max(after / length, 1e-8) / std::max(before / length, 1e-8);
}

template <bool AttacksOnly>
void YTransientDetector::Run(const float* source, float* destination, int32_t n, bool enhanced)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float v = source[i];
        const double u = NextRatio(v);
        double out;
        // Without AttacksOnly a fall is inverted first, so a ratio of 0.5 counts like 2.
        if (AttacksOnly)
            out = u > 1 ? std::min((u - 1) * sensitivity, limit) / limit : 0.0;
        else
            out = std::min(((u > 1 ? u : 1 / u) - 1) * sensitivity, limit) / limit;
        destination[i] = float(enhanced ? out * v : out);
    }
}

void YTransientDetector::Process(const float* source, float* destination, int32_t n, bool enhanced)
{
    Run<false>(source, destination, n, enhanced);
}

void YTransientDetector::ProcessAttacks(const float* source, float* destination, int32_t n, bool enhanced)
{
    Run<true>(source, destination, n, enhanced);
}
