#pragma once

#include "dsp/YPeriodicFIR.h"

#include <cstdint>
#include <vector>

// A symmetric FIR smoother with a Gaussian kernel of 2d + 1 taps (d = ceil(width)),
// normalised to unit sum, run along an array such as a spectrum. The array's edges are
// extended by repeating its end values; the kernel and its direct and fast convolutions
// are those of YPeriodicFIR (fast for the longer kernels, when allowed). One object serves
// one thread at a time: it keeps its work arrays between calls.
class YSpectrumSmoother
{
public:
    explicit YSpectrumSmoother(double width);
    YSpectrumSmoother(const YSpectrumSmoother&) = delete;
    YSpectrumSmoother& operator=(const YSpectrumSmoother&) = delete;

    // Designs the kernel; nothing when both values are as designed (within 1e-10).
    void SetWidth(double width, double boxMix) { kernel.SetWidth(width, boxMix); }
    // Runs the kernels the FFT may serve through it (YPeriodicFIR::PreferFFT).
    void SetPreferFFT(bool prefer) { kernel.PreferFFT = prefer; }
    // Weighted-sum smoothing of count values; src and dst may be the same array.
    void Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution);
    // The same without a copy of the values: PrepareInput answers where to write count of
    // them (the work memory between the edges the smoothing extends), which ApplyToInput
    // then smooths into dst. The kernel must not change in between.
    float* PrepareInput(int32_t count, bool allowFastConvolution);
    void ApplyToInput(float* dst, int32_t count, bool allowFastConvolution);
    // Weighted-maximum smoothing (always direct): each value becomes the largest of its
    // tap-weighted neighbours, scaled so that a flat input stays flat.
    void ApplyMaximum(const float* src, float* dst, int32_t count);
    // Sizes the work array for count values (raised to a power of two for the fast form,
    // whose kernel spectrum it prepares) and returns its length.
    int32_t PrepareWork(int32_t count, bool fast);
    void Free();

    int32_t GetHalfLength() const { return kernel.GetHalfLength(); }
    double GetWidth() const { return kernel.GetWidth(); }
    const float* GetTaps() const { return kernel.GetCoefficients(); }
    double GetNorm() const { return kernel.GetNorm(); }

private:
    // Repeats the end values of the count values in the work memory over its edges.
    void ExtendEdges(int32_t count);

    YPeriodicFIR kernel;
    std::vector<float> work;
};
