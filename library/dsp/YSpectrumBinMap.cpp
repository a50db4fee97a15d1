#include "dsp/YSpectrumBinMap.h"

#include <algorithm>
#include <bit>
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
    LayOutPoints();
    return binCount;
}

void YSpectrumBinMap::LayOutPoints()
{
    const int32_t m = pointCount, k = interpolatedCount, half = fftSize / 2;
    const float* p = positions.data();
    pairCount = k > 0 ? PairOf(k - 1) + 1 : 0;
    // The pairs rise with the points: pair j's points start where the points below it end.
    pairPoints.resize(size_t(pairCount + 1));
    for (int32_t j = 0, i = 0; j <= pairCount; ++j)
    {
        while (i < k && PairOf(i) < j)
            ++i;
        pairPoints[size_t(j)] = i;
    }
    // The later points in groups of eight, up to the first empty range.
    meanEdges.resize(size_t(m - k + 1));
    for (int32_t e = 0; e <= m - k; ++e)
        meanEdges[size_t(e)] = std::min(int32_t(p[k - 1 + e]), half);
    groups.clear();
    groups.reserve(size_t((m - k + MeanLanes - 1) / MeanLanes));
    int32_t i = k;
    while (i < m)
    {
        MeanGroup group{};
        group.First = i;
        group.Shortest = half;
        for (; group.Count < MeanLanes && i + group.Count < m; ++group.Count)
        {
            const int32_t e = i + group.Count - k;
            const int32_t length = meanEdges[size_t(e + 1)] - meanEdges[size_t(e)];
            if (length <= 0)
                break;
            group.Longest = std::max(group.Longest, length);
            group.Shortest = std::min(group.Shortest, length);
        }
        if (group.Count == 0)
            break;
        groups.push_back(group);
        i += group.Count;
        if (group.Count < MeanLanes)
            break;
    }
    meanEnd = i;
    // The interpolation's bins, and the means' up to the last one's end.
    readCount = std::min(std::max(binCount, meanEnd > k ? meanEdges[size_t(meanEnd - k)] : 0), half);
}

void YSpectrumBinMap::Free()
{
    frequencies = {};
    positions = {};
    work = {};
    groups = {};
    meanEdges = {};
    pairPoints = {};
    pointCount = interpolatedCount = binCount = pairCount = meanEnd = readCount = fftSize = 0;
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
    // The terms of each pair of bins the points lie between that depend on the bins alone
    // (the peak test and the cubic's terms without the fraction), a chunk of pairs at a
    // time, then the line and the cubic of every point on them, the one it takes chosen by
    // a mask rather than a branch on the spectrum. The terms live on the stack: threads
    // may map through one map at once.
    const float* p = positions.data();
    constexpr int32_t PairChunk = 128;
    PairTerms terms[PairChunk];
    for (int32_t base = 0; base < pairCount; base += PairChunk)
    {
        const int32_t count = std::min(PairChunk, pairCount - base);
        for (int32_t q = 0; q < count; ++q)
        {
            const int32_t j = base + q;
            const float y0 = y[j], y1 = y[j + 1];
            const float a = y[std::max(j - 1, 0)], b = y[std::min(j + 2, l - 1)];
            const bool peak = j > 0 && j < l - 2 && ((a < y0 && y1 < y0) || (y0 < y1 && b < y1));
            terms[q] = {y0, y1 - y0, (y1 - a) / 2, 2 * y1 + a, -5 * y0 - b, 3 * (y0 - y1) - a + b, peak ? ~0u : 0u};
        }
        // Each pair's points in a loop of their own over its terms, which runs in vectors
        // where points are denser than bins.
        for (int32_t q = 0; q < count; ++q)
        {
            const PairTerms t = terms[q];
            const float bin = float(base + q);
            for (int32_t i = pairPoints[size_t(base + q)], end = pairPoints[size_t(base + q + 1)]; i < end; ++i)
            {
                const float f = p[i] - bin;
                const float line = t.Y0 + f * t.Rise;
                const float cubic = t.Y0 + f * (t.T1 + f * (t.T2 + (t.T3 + t.T4 * f) / 2));
                out[i] = std::bit_cast<float>((std::bit_cast<uint32_t>(cubic) & t.Peak) |
                                              (std::bit_cast<uint32_t>(line) & ~t.Peak));
            }
        }
    }
    if (!linear)
        for (int32_t i = 0; i < k; ++i)
            out[i] = std::exp(out[i]);
    // The later points: the maximum or the mean of the bins under each, up to the first
    // empty range. The means take eight points at a time, each summed over its bins in
    // their order (the bits of one plain sum per point), the eight sums side by side so
    // that their additions overlap.
    for (const MeanGroup& group : groups)
    {
        const int32_t i = group.First, g = group.Count;
        // Each lane's bins; the lanes past the group's points take the first one's bins,
        // none of them.
        int32_t from[MeanLanes], length[MeanLanes];
        const int32_t* edges = meanEdges.data() + (i - k);
        if (g == MeanLanes)
            for (int32_t q = 0; q < MeanLanes; ++q)
            {
                from[q] = edges[q];
                length[q] = edges[q + 1] - edges[q];
            }
        else
            for (int32_t q = 0; q < MeanLanes; ++q)
            {
                from[q] = q < g ? edges[q] : edges[0];
                length[q] = q < g ? edges[q + 1] - edges[q] : 0;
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
            const int32_t common = g == MeanLanes ? group.Shortest : 0;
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
            for (int32_t t = common; t < group.Longest; ++t)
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
            const double sums[MeanLanes] = {s0, s1, s2, s3, s4, s5, s6, s7};
            double means[MeanLanes];
            for (int32_t q = 0; q < MeanLanes; ++q)
                means[q] = sums[q] / double(std::max(length[q], 1));
            for (int32_t q = 0; q < g; ++q)
                out[i + q] = float(means[q]);
        }
    }
    const int32_t i = meanEnd;
    std::fill(out + i, out + m, 0.0f);
}
