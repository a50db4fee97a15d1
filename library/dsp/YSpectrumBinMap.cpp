#include "dsp/YSpectrumBinMap.h"

#include <algorithm>
#include <cmath>

int32_t YSpectrumBinMap::Setup(int32_t newFFTSize, int32_t m, double rate, double f0, double f1)
{
    m = std::max(m, 1);
    if (std::fabs(f0 - fMin) >= 1e-10 || std::fabs(f1 - fMax) >= 1e-10 || m != pointCount)
    {
        fMin = f0;
        fMax = f1;
        pointCount = m;
        logMin = std::log10(f0);
        logMax = std::log10(f1);
        pointsPerDecade = m / (logMax - logMin);
        frequencies.resize(size_t(m));
        const double step = m > 1 ? (logMax - logMin) / (m - 1) : 0.0;
        for (int32_t i = 0; i < m; ++i)
            frequencies[size_t(i)] = float(std::pow(10.0, logMin + i * step));
        // A new axis needs new positions even at the same length and rate.
        fftSize = 0;
    }
    if (newFFTSize == fftSize && std::fabs(rate - sampleRate) < 1e-10)
        return 0;
    fftSize = newFFTSize;
    sampleRate = rate;
    const int32_t half = fftSize / 2;
    positions.resize(size_t(m));
    const double top = rate / 2.0 - 1.0;
    for (int32_t i = 0; i < m; ++i)
        positions[size_t(i)] = float(std::min(double(frequencies[size_t(i)]), top) * 2.0 * half / rate);
    work.assign(size_t(std::max(half, 2)), 0.0f);
    interpolatedCount = m;
    for (int32_t i = 1; i < m; ++i)
        if (positions[size_t(i)] - 1.0f > positions[size_t(i - 1)])
        {
            interpolatedCount = i;
            break;
        }
    const float last = positions[size_t(interpolatedCount < m ? interpolatedCount : m - 1)];
    // The bins read stay inside the spectrum, whatever the axis.
    binCount = std::clamp(int32_t(last) + 2, 2, std::max(half, 2));
    return binCount;
}

void YSpectrumBinMap::Free()
{
    frequencies = {};
    positions = {};
    work = {};
    pointCount = interpolatedCount = binCount = fftSize = 0;
    sampleRate = fMin = fMax = 0.0;
}

void YSpectrumBinMap::Map(const float* spectrum, float* out, bool useMaximum, bool linear, float* w)
{
    const int32_t m = pointCount;
    const int32_t k = interpolatedCount;
    const int32_t l = binCount;
    const int32_t half = fftSize / 2;
    // The linear map reads the spectrum itself (the L bins lie within it); the
    // logarithmic one its logarithms in the work memory. Negative input (a linear feed's
    // empty accumulators report the log-domain floor) counts as 0, so the logarithm stays
    // finite.
    const float* y = spectrum;
    if (!linear || l > half)
    {
        if (!w)
            w = work.data();
        std::copy(spectrum, spectrum + std::min(l, half), w);
        std::fill(w + std::min(l, half), w + l, 0.0f);
        if (!linear)
            for (int32_t j = 0; j < l; ++j)
                w[j] = std::log(std::max(w[j], 0.0f) + 1e-15f);
        y = w;
    }
    const float* p = positions.data();
    // Several points lie between the same two bins: what depends on the bins alone (the
    // peak test and the cubic's terms without the fraction) is formed once per pair.
    int32_t pair = -1;
    bool peak = false;
    float y0 = 0.0f, rise = 0.0f, t1 = 0.0f, t2 = 0.0f, t3 = 0.0f, t4 = 0.0f;
    for (int32_t i = 0; i < k; ++i)
    {
        const int32_t j = std::clamp(int32_t(p[i]), 0, l - 2);
        const float f = p[i] - float(j);
        if (j != pair)
        {
            pair = j;
            y0 = y[j];
            const float y1 = y[j + 1];
            rise = y1 - y0;
            peak = j > 0 && j < l - 2 && ((y[j - 1] < y0 && y1 < y0) || (y0 < y1 && y[j + 2] < y1));
            if (peak)
            {
                const float a = y[j - 1];
                const float b = y[j + 2];
                t1 = (y1 - a) / 2;
                t2 = 2 * y1 + a;
                t3 = -5 * y0 - b;
                t4 = 3 * (y0 - y1) - a + b;
            }
        }
        out[i] = peak ? y0 + f * (t1 + f * (t2 + (t3 + t4 * f) / 2)) : y0 + f * rise;
    }
    if (!linear)
        for (int32_t i = 0; i < k; ++i)
            out[i] = std::exp(out[i]);
    // The later points: the maximum or the mean of the bins under each, up to the first
    // empty range. The means take eight points at a time, each summed over its bins in
    // their order (the bits of one plain sum per point), the eight sums side by side so
    // that their additions overlap.
    constexpr int32_t Lanes = 8;
    int32_t i = k;
    while (i < m)
    {
        int32_t from[Lanes], length[Lanes];
        int32_t g = 0, longest = 0, shortest = half;
        for (; g < Lanes && i + g < m; ++g)
        {
            from[g] = std::min(int32_t(p[i + g - 1]), half);
            length[g] = std::min(int32_t(p[i + g]), half) - from[g];
            if (length[g] <= 0)
                break;
            longest = std::max(longest, length[g]);
            shortest = std::min(shortest, length[g]);
        }
        if (g == 0)
            break;
        for (int32_t q = g; q < Lanes; ++q)
        {
            from[q] = from[0];
            length[q] = 0;
        }
        if (useMaximum)
            for (int32_t q = 0; q < g; ++q)
                out[i + q] = *std::max_element(spectrum + from[q], spectrum + from[q] + length[q]);
        else
        {
            // The sums as named locals, so that they stay in registers.
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
            // Neighbouring points span nearly as many bins: up to the shortest span all
            // eight sums add without a test.
            const int32_t common = g == Lanes ? shortest : 0;
            const float *b0 = spectrum + from[0], *b1 = spectrum + from[1], *b2 = spectrum + from[2];
            const float *b3 = spectrum + from[3], *b4 = spectrum + from[4], *b5 = spectrum + from[5];
            const float *b6 = spectrum + from[6], *b7 = spectrum + from[7];
            for (int32_t t = 0; t < common; ++t)
            {
                s0 += b0[t];
                s1 += b1[t];
                s2 += b2[t];
                s3 += b3[t];
                s4 += b4[t];
                s5 += b5[t];
                s6 += b6[t];
                s7 += b7[t];
            }
            // Past its own bins a sum adds 0, which leaves it as it is (a sum that starts
            // at +0 is never -0), reading a bin within the spectrum; no branch on the
            // lengths.
            auto add = [&](double& sum, int32_t q, int32_t t) {
                const float bin = spectrum[std::min(from[q] + t, half - 1)];
                sum += t < length[q] ? double(bin) : 0.0;
            };
            for (int32_t t = common; t < longest; ++t)
            {
                add(s0, 0, t);
                add(s1, 1, t);
                add(s2, 2, t);
                add(s3, 3, t);
                add(s4, 4, t);
                add(s5, 5, t);
                add(s6, 6, t);
                add(s7, 7, t);
            }
            // All means at once (the divisions overlap); an unused lane (length 0, sum 0)
            // divides by 1, raising no floating-point exception, and is not stored.
            const double sums[Lanes] = {s0, s1, s2, s3, s4, s5, s6, s7};
            double means[Lanes];
            for (int32_t q = 0; q < Lanes; ++q)
                means[q] = sums[q] / double(std::max(length[q], 1));
            for (int32_t q = 0; q < g; ++q)
                out[i + q] = float(means[q]);
        }
        i += g;
        if (g < Lanes)
            break;
    }
    std::fill(out + i, out + m, 0.0f);
}
