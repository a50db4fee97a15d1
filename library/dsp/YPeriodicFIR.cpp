#include "dsp/YPeriodicFIR.h"

#include "platform/YKernel.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

int32_t YPeriodicFIR::LongestDirectHalfLength()
{
    switch (CurrentSimdBody())
    {
    case YSimdBody::Avx512: return 96;
    case YSimdBody::Avx2: return 72;
    default: return 48;
    }
}

void YPeriodicFIR::SetWidth(double newWidth, double newBoxMix)
{
    if (std::fabs(newWidth - width) < 1e-10 && std::fabs(newBoxMix - boxMix) < 1e-10)
        return;
    width = newWidth;
    boxMix = newBoxMix;
    spectrum.clear();
    const double ceiling = std::ceil(newWidth);
    halfLength = ceiling >= 1.0 ? int32_t(std::min(ceiling, 1e6)) : 0;
    norm = 1.0;
    if (halfLength < 1)
    {
        coefficients.clear();
        return;
    }
    const int32_t d = halfLength;
    coefficients.assign(size_t(2 * d + 1), 0.0f);
    coefficients[size_t(d)] = 1.0f;
    double sum = 0.0;
    for (int32_t k = 1; k <= d; ++k)
    {
        const float argument = float(-(2.0 * k / newWidth) * (2.0 * k / newWidth));
        float tap = std::exp(argument);
        if (std::fabs(newBoxMix) >= 1e-10)
            tap = float(tap * (1.0 - newBoxMix) + newBoxMix);
        coefficients[size_t(d - k)] = tap;
        coefficients[size_t(d + k)] = tap;
        sum += tap;
    }
    norm = 1.0 + 2.0 * sum;
    YVector::MultiplyByConstant(float(1.0 / norm), coefficients.data(), int(coefficients.size()));
}

void YPeriodicFIR::SetCoefficients(std::vector<float> newCoefficients)
{
    coefficients = std::move(newCoefficients);
    halfLength = int32_t(coefficients.size() / 2);
    width = std::numeric_limits<double>::quiet_NaN();
    boxMix = 0.0;
    norm = 1.0;
    spectrum.clear();
}

void YPeriodicFIR::Free()
{
    spectrum = {};
    transformed.Resize(0);
    fft.SetSize(0);
    work = {};
    coefficients = {};
    halfLength = 0;
    width = std::numeric_limits<double>::quiet_NaN();
    norm = 1.0;
}

void YPeriodicFIR::Process(float* y, const float* x, int32_t N, bool fftAllowed)
{
    if (N <= 0)
        return;
    if (halfLength <= 1)
    {
        if (y != x)
            std::memmove(y, x, size_t(N) * sizeof(float));
        return;
    }
    const bool useFFT = UsesFFT(fftAllowed);
    const int32_t M = PrepareWork(N, useFFT);
    work.resize(size_t(M));
    FillWorkBuffer(x, work.data(), N, M);
    Convolve(y, work.data(), N, M, useFFT);
}

int32_t YPeriodicFIR::PrepareWork(int32_t N, bool useFFT)
{
    const int32_t M = std::max(N, 0) + 2 * halfLength;
    if (!useFFT || N <= 0)
        return M;
    const int32_t size = int32_t(std::bit_ceil(uint32_t(M)));
    PrepareSpectrum(size);
    return size;
}

void YPeriodicFIR::Convolve(float* y, float* w, int32_t N, int32_t M, bool useFFT)
{
    if (useFFT)
        ConvolveFFT(y, w, N, M);
    else
        ConvolveDirect(y, w, N);
}

void YPeriodicFIR::FillWorkBuffer(const float* x, float* w, int32_t N, int32_t M) const
{
    // Whole runs of the period, the first starting n samples before its end.
    int32_t from = (N - halfLength % N) % N;
    for (int32_t t = 0; t < M; from = 0)
    {
        const int32_t run = std::min(N - from, M - t);
        std::memcpy(w + t, x + from, size_t(run) * sizeof(float));
        t += run;
    }
}

namespace
{
bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Whether the count floats at w all hold the given bits: a loop without an exit, so that
// it runs in vectors.
bool AllHold(const float* w, int32_t count, uint32_t bits)
{
    uint32_t differing = 0;
    for (int32_t i = 0; i < count; ++i)
        differing |= std::bit_cast<uint32_t>(w[i]) ^ bits;
    return differing == 0;
}

// A stretch of inputs that hold one value: [Start, End).
struct Run
{
    int32_t Start, End;
};

// The next run of w's first m floats from `from` on of at least `shortest` floats, or an
// empty one at m. Floats are compared Probe apart and only where two match is the run
// around them measured (onwards Probe floats at a time), so that a stretch without long
// runs costs a compare every Probe floats.
Run FindLongRun(const float* w, int32_t from, int32_t m, int32_t shortest)
{
    constexpr int32_t Probe = 32;
    for (int32_t p = from; p + Probe < m;)
    {
        if (!SameBits(w[p], w[p + Probe]))
        {
            p += Probe;
            continue;
        }
        Run run{p, p + 1};
        while (run.Start > from && SameBits(w[run.Start - 1], w[p]))
            --run.Start;
        while (run.End + Probe <= m && AllHold(w + run.End, Probe, std::bit_cast<uint32_t>(w[p])))
            run.End += Probe;
        while (run.End < m && SameBits(w[run.End], w[p]))
            ++run.End;
        if (run.End - run.Start >= shortest)
            return run;
        p = std::max(run.End, p + Probe);
    }
    return {m, m};
}
} // namespace

// Every output sums its taps in the same order, so outputs whose taps all read one value
// are the same float: of a long run of them the first is summed and the others copy it.
// The sums around such a run go in whole blocks of the vector kernel (eight vectors of
// outputs), so that no more of them take its slower remainder than of one sum over all N.
void YPeriodicFIR::ConvolveDirect(float* y, const float* w, int32_t N) const
{
    const int32_t block = CurrentSimdBody() == YSimdBody::Avx512 ? 128 : CurrentSimdBody() == YSimdBody::Avx2 ? 64 : 32;
    const int32_t taps = 2 * halfLength + 1;
    const float* c = coefficients.data();
    const int32_t m = N + taps - 1;
    int32_t done = 0;
    for (Run run = FindLongRun(w, 0, m, taps + 2 * block); run.Start < m;
         run = FindLongRun(w, run.End, m, taps + 2 * block))
    {
        // Outputs first .. last read only the run; the first is summed with those before it.
        const int32_t first = done + ((run.Start - done) / block + 1) * block - 1;
        const int32_t last = N - 1 - (N - 1 - (run.End - taps) + block - 1) / block * block;
        if (last - first < block)
            continue;
        Correlate(y + done, w + done, first + 1 - done, c, taps);
        std::fill(y + first + 1, y + last + 1, y[first]);
        done = last + 1;
    }
    Correlate(y + done, w + done, N - done, c, taps);
}

void YPeriodicFIR::ConvolveFFT(float* y, float* w, int32_t N, int32_t M)
{
    PrepareSpectrum(M);
    float* product = transformed.GetData();
    float* filtered = product + YFFT::SpectrumStride(M);
    fft.Forward(w, product);
    YVector::MultiplyPerm(spectrum.data(), product, M);
    fft.Inverse(product, filtered);
    if (std::fabs(fft.Scale - 1.0f) >= 1e-10f)
        YVector::MultiplyByConstant(fft.Scale, filtered, M);
    std::memcpy(y, filtered + 2 * halfLength, size_t(N) * sizeof(float));
}

void YPeriodicFIR::PrepareSpectrum(int32_t M)
{
    if (int32_t(spectrum.size()) == M && fft.IsReadyFor(M))
        return;
    fft.SetSize(M);
    spectrum.assign(size_t(M), 0.0f);
    std::copy(coefficients.begin(), coefficients.end(), spectrum.begin());
    fft.Forward(spectrum.data());
    transformed.Resize(YFFT::SpectrumStride(M) + M);
}
