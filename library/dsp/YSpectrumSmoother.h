#pragma once

#include "platform/YRealFFT.h"

#include <cstdint>
#include <vector>

// A symmetric FIR smoother with a Gaussian kernel of 2d + 1 taps (d = ceil(width)),
// normalised to unit sum, run along an array (a spectrum or a waveform cycle). Short
// kernels filter directly; kernels of half-length 31 and more may use fast convolution.
// The edges are extended by repeating the end values, or, for a cycle, by wrapping round.
// One object serves one thread at a time: it keeps its work arrays between calls.
class YSpectrumSmoother
{
public:
    static constexpr int32_t FastHalfLength = 31;

    explicit YSpectrumSmoother(double width);
    YSpectrumSmoother(const YSpectrumSmoother&) = delete;
    YSpectrumSmoother& operator=(const YSpectrumSmoother&) = delete;

    // Designs the kernel; nothing when both values are as designed (within 1e-10).
    void SetWidth(double width, double boxMix);
    // Weighted-sum smoothing of count values; src and dst may be the same array.
    void Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution, bool circular = false);
    // Weighted-maximum smoothing (always direct): each value becomes the largest of its
    // tap-weighted neighbours, scaled so that a flat input stays flat.
    void ApplyMaximum(const float* src, float* dst, int32_t count);
    // Sizes the work array for count values (raised to a power of two for the fast form)
    // and returns its length.
    int32_t PrepareWork(int32_t count, bool fast);
    void Free();

    int32_t GetHalfLength() const { return halfLength; }
    double GetWidth() const { return width; }
    const float* GetTaps() const { return taps.data(); }
    double GetNorm() const { return norm; }

private:
    void Extend(const float* src, int32_t count, bool circular);
    void ApplyDirect(float* dst, int32_t count);
    void ApplyFast(float* dst, int32_t count);

    int32_t halfLength = 0;
    double width = -1.0;
    double boxMix = 0.0;
    double norm = 1.0;
    std::vector<float> taps;
    std::vector<float> work;
    std::vector<float> kernelSpectrum;
    int32_t fftLength = 0;
    YRealFFT fft;
};
