/*
 * Turns filtering round a period into a plain linear FIR. Process lays the period out repeatedly
 * in the work buffer, shifted back by half the kernel, then convolves it directly or through the
 * FFT. The input is copied before y is written, which is why y may be x.
 */
#include "generators/YPeriodicFIR.h"

#include "platform/YVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

void YPeriodicFIR::SetCoefficients(std::vector<float> newCoefficients)
{
    coefficients = std::move(newCoefficients);
    halfLength = int32_t(coefficients.size() / 2);
    // Process compares only the spectrum's size with M, so without this a new kernel would run
    // with the old spectrum whenever M stayed the same.
    spectrum.clear();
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
    const bool useFFT = fftAllowed && halfLength >= FFTHalfLength;
    int32_t M = N + 2 * halfLength;
    if (useFFT)
    {
        M = int32_t(std::bit_ceil(uint32_t(M)));
        if (int32_t(spectrum.size()) != M)
            PrepareSpectrum(M);
    }
    work.resize(size_t(M));
    FillWorkBuffer(x, work.data(), N, M);
    if (useFFT)
        ConvolveFFT(y, work.data(), N, M);
    else
        ConvolveDirect(y, work.data(), N);
}

void YPeriodicFIR::FillWorkBuffer(const float* x, float* w, int32_t N, int32_t M) const
{
    // Whole runs of the period, the first starting n samples before its end.
    int32_t from = (N - halfLength % N) % N;
    // With N = 8 and a half length of 3, from is 5: x[5..7], x[0..7] and x[0..2] fill M = 14.
    for (int32_t t = 0; t < M; from = 0)
    {
        const int32_t run = std::min(N - from, M - t);
        std::memcpy(w + t, x + from, size_t(run) * sizeof(float));
        t += run;
    }
}

void YPeriodicFIR::ConvolveDirect(float* y, const float* w, int32_t N) const
{
    YVector::MultiplyByConstant(w, coefficients[0], y, N);
    for (int32_t j = 1; j <= 2 * halfLength; ++j)
    {
        const float c = coefficients[size_t(j)];
        const float* shifted = w + j;
        for (int32_t k = 0; k < N; ++k)
            y[k] += c * shifted[k];
    }
}

void YPeriodicFIR::ConvolveFFT(float* y, float* w, int32_t N, int32_t M)
{
    if (!fft.IsReadyFor(M))
        fft.SetSize(M);
    fft.Forward(w);
    YVector::MultiplyPerm(spectrum.data(), w, M);
    fft.Inverse(w);
    if (std::fabs(fft.Scale - 1.0f) >= 1e-10f)
        YVector::MultiplyByConstant(fft.Scale, w, fft.GetSize());
    // The first 2n outputs mix in samples wrapped round the FFT block. From there on, output k +
    // 2n sums c[j] * w[k + 2n - j], which equals the direct form because the kernel is symmetric.
    std::memcpy(y, w + 2 * halfLength, size_t(N) * sizeof(float));
}

void YPeriodicFIR::PrepareSpectrum(int32_t M)
{
    fft.SetSize(M);
    spectrum.assign(size_t(M), 0.0f);
    std::copy(coefficients.begin(), coefficients.end(), spectrum.begin());
    fft.Forward(spectrum.data());
}
