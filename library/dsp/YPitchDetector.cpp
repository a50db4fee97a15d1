#include "dsp/YPitchDetector.h"

#include "platform/YRealFFT.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Threshold = 0.15;
// Silence and near-silence carry no pitch.
constexpr double MinimumMeanSquare = 1e-10;
} // namespace

void YPitchDetector::SetFrequencyRange(double lowest, double highest)
{
    lowestFrequency = std::max(lowest, 1.0);
    highestFrequency = std::max(highest, lowestFrequency);
}

void YPitchDetector::Setup(double sampleRate)
{
    rate = sampleRate;
    Reset();
}

double YPitchDetector::DifferenceMinimum(const std::vector<double>& normalized, int32_t minLag, int32_t maxLag) const
{
    int32_t best = -1;
    for (int32_t lag = minLag; lag <= maxLag; ++lag)
    {
        if (normalized[size_t(lag)] < Threshold)
        {
            // Walk down to the bottom of this dip.
            while (lag + 1 <= maxLag && normalized[size_t(lag + 1)] < normalized[size_t(lag)])
                ++lag;
            best = lag;
            break;
        }
    }
    if (best < 0)
    {
        best = minLag;
        for (int32_t lag = minLag; lag <= maxLag; ++lag)
            if (normalized[size_t(lag)] < normalized[size_t(best)])
                best = lag;
        if (normalized[size_t(best)] > 0.5)
            return -1.0;
    }
    double position = best;
    if (best > 1 && best + 1 < int32_t(normalized.size()))
    {
        const double a = normalized[size_t(best - 1)];
        const double b = normalized[size_t(best)];
        const double c = normalized[size_t(best + 1)];
        const double curvature = a - 2 * b + c;
        if (curvature > 1e-12)
            position += std::clamp(0.5 * (a - c) / curvature, -0.5, 0.5);
    }
    return position;
}

void YPitchDetector::Analyze(const float* samples, int32_t count)
{
    if (rate < 1.0 || count < 4)
        return;
    const int32_t maxLag = std::min(int32_t(std::ceil(rate / lowestFrequency)), count / 2);
    const int32_t minLag = std::max(2, int32_t(std::floor(rate / highestFrequency)));
    if (maxLag <= minLag + 1)
        return;
    // The block is compared with itself over a window of count - maxLag samples.
    const int32_t window = count - maxLag;
    double energy = 0.0;
    for (int32_t i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    if (energy / count < MinimumMeanSquare)
        return;

    int order = 0;
    while ((1 << order) < count + window)
        ++order;
    const int32_t n = 1 << order;
    YRealFFT fft;
    if (!fft.Init(order, YRealFFT::Scaling::DivideInverseByN))
        return;
    // Cross-correlation of the window with the whole block: r[lag] = sum x[i] x[i + lag].
    std::vector<float> a(size_t(n), 0.0f), b(size_t(n), 0.0f);
    std::copy(samples, samples + window, a.begin());
    std::copy(samples, samples + count, b.begin());
    fft.ForwardToPerm(a.data());
    fft.ForwardToPerm(b.data());
    // conj(A) * B
    b[0] *= a[0];
    b[1] *= a[1];
    for (int32_t i = 2; i < n; i += 2)
    {
        const float re = a[i] * b[i] + a[i + 1] * b[i + 1];
        const float im = a[i] * b[i + 1] - a[i + 1] * b[i];
        b[i] = re;
        b[i + 1] = im;
    }
    fft.InverseFromPerm(b.data());

    // d[lag] = sum (x[i] - x[i + lag])^2 over the window, from running energies.
    std::vector<double> prefix(size_t(count) + 1, 0.0);
    for (int32_t i = 0; i < count; ++i)
        prefix[size_t(i) + 1] = prefix[size_t(i)] + double(samples[i]) * samples[i];
    const double windowEnergy = prefix[size_t(window)];
    std::vector<double> normalized(size_t(maxLag) + 2, 1.0);
    double running = 0.0;
    for (int32_t lag = 1; lag <= maxLag + 1 && lag + window <= count; ++lag)
    {
        const double shifted = prefix[size_t(lag + window)] - prefix[size_t(lag)];
        const double difference = std::max(windowEnergy + shifted - 2.0 * b[size_t(lag)], 0.0);
        running += difference;
        normalized[size_t(lag)] = running > 0.0 ? difference * lag / running : 1.0;
    }
    const double period = DifferenceMinimum(normalized, minLag, maxLag);
    if (period > 0.0)
        outputFrequency = rate / period;
}
