#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"

#include <cstdint>
#include <limits>
#include <vector>

// A symmetric FIR filter over one period of a waveform: with the coefficients c[0 .. 2n]
// each output sample is
//     y[k] = sum over j of c[j] * x[(k + j - n) mod N],
// a centred weighted sum that wraps round the period. Short kernels are run directly,
// long ones through the FFT. The direct and FFT kernels run over any work buffer that
// extends the input by n samples on each side, so smoothers that extend their input
// otherwise (YSpectrumSmoother) filter with them too. One object serves one thread at a
// time: it keeps its work buffer and kernel spectrum between calls.
class YPeriodicFIR
{
public:
    // Kernels longer than this half length run through the FFT when it is allowed, where
    // it costs less than the direct kernel at the processor's vector width (measured for
    // 1024 samples: the direct kernel is the faster one up to half lengths of about 100
    // with AVX-512, 75 with AVX2 and 50 with SSE2).
    static int32_t LongestDirectHalfLength();
    // With PreferFFT, kernels from this half length on run through the FFT when it is
    // allowed: the reference the direct kernel is measured against.
    static constexpr int32_t ShortestFFTHalfLength = 31;
    bool PreferFFT = false;

    // Designs a Gaussian smoothing kernel: n = ceil(width) (no taps for a width of 0 or
    // less), centre tap 1 and the taps k away exp(-(2k / width)^2), blended towards 1 by
    // boxMix, all divided by their sum so that a constant stays. Nothing happens when both
    // values are as designed (within 1e-10).
    void SetWidth(double width, double boxMix);
    // Sets the 2n + 1 coefficients (an odd count) as they are.
    void SetCoefficients(std::vector<float> coefficients);
    // Releases the coefficients, the work buffer, the spectrum and the transforms.
    void Free();

    int32_t GetHalfLength() const { return halfLength; }
    const float* GetCoefficients() const { return coefficients.data(); }
    // The designed width (NaN when the coefficients were set as they are).
    double GetWidth() const { return width; }
    // The sum of the designed taps before they were divided by it (1 for coefficients
    // set as they are).
    double GetNorm() const { return norm; }

    // Filters one period x of N samples into y (which may be x). A half length of 1 or
    // less copies the input.
    void Process(float* y, const float* x, int32_t N, bool fftAllowed);

    // Whether the FFT kernel serves this filter when it is allowed.
    bool UsesFFT(bool fftAllowed) const
    {
        return fftAllowed && (PreferFFT ? halfLength >= ShortestFFTHalfLength : halfLength > LongestDirectHalfLength());
    }
    // The work length M for N samples: N + 2n, for the FFT kernel raised to a power of
    // two, whose kernel spectrum it then prepares (once per length).
    int32_t PrepareWork(int32_t N, bool useFFT);
    // Runs the direct or the FFT kernel over a work buffer of the length PrepareWork gave.
    void Convolve(float* y, float* w, int32_t N, int32_t M, bool useFFT);

    // The three kernels, for a work buffer w of M floats:
    // the periodic extension w[t] = x[(t - n) mod N], t = 0 .. M - 1;
    void FillWorkBuffer(const float* x, float* w, int32_t N, int32_t M) const;
    // the direct FIR y[k] = sum of c[j] * w[k + j], with M = N + 2n (y and w differ);
    void ConvolveDirect(float* y, const float* w, int32_t N) const;
    // the same through an FFT of size M, a power of two of at least N + 2n, and the
    // kernel spectrum prepared for it (PrepareSpectrum); w may be overwritten.
    void ConvolveFFT(float* y, float* w, int32_t N, int32_t M);

    // Transforms the coefficients, extended with zeros to M, into the kernel spectrum,
    // unless it is already prepared for M.
    void PrepareSpectrum(int32_t M);

private:
    int32_t halfLength = 0;
    double width = std::numeric_limits<double>::quiet_NaN();
    double boxMix = 0.0;
    double norm = 1.0;
    std::vector<float> coefficients;
    std::vector<float> work;
    YFFT fft;
    std::vector<float> spectrum;
    // The product of the spectra, then the filtered work buffer (set up with the spectrum).
    YAlignedBuffer transformed;
};
