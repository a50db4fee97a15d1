#pragma once

#include "dsp/YFFT.h"

#include <cstdint>
#include <vector>

// The signal generator's FIR filter over one period of a waveform: with the symmetric
// coefficients c[0 .. 2n] each output sample is
//     y[k] = sum over j of c[j] * x[(k + j - n) mod N],
// a centred weighted sum that wraps round the period. Short kernels are run directly,
// long ones through the FFT. One object serves one thread at a time: it keeps its work
// buffer and kernel spectrum between calls.
class YPeriodicFIR
{
public:
    // Kernels of this half length and longer run through the FFT when it is allowed.
    static constexpr int32_t FFTHalfLength = 31;

    // Sets the 2n + 1 coefficients (an odd count).
    void SetCoefficients(std::vector<float> coefficients);
    int32_t GetHalfLength() const { return halfLength; }

    // Filters one period x of N samples into y (which may be x). A half length of 1 or
    // less copies the input.
    void Process(float* y, const float* x, int32_t N, bool fftAllowed);

    // The three kernels, for a work buffer w of M floats:
    // the periodic extension w[t] = x[(t - n) mod N], t = 0 .. M - 1;
    void FillWorkBuffer(const float* x, float* w, int32_t N, int32_t M) const;
    // the direct FIR y[k] = sum of c[j] * w[k + j], with M = N + 2n (y and w differ);
    void ConvolveDirect(float* y, const float* w, int32_t N) const;
    // the same through an FFT of size M, a power of two of at least N + 2n, and the
    // kernel spectrum prepared for it (PrepareSpectrum); w is overwritten.
    void ConvolveFFT(float* y, float* w, int32_t N, int32_t M);

    // Transforms the coefficients, extended with zeros to M, into the kernel spectrum.
    void PrepareSpectrum(int32_t M);

private:
    int32_t halfLength = 0;
    std::vector<float> coefficients;
    std::vector<float> work;
    YFFT fft;
    std::vector<float> spectrum;
};
