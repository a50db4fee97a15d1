#pragma once

#include "platform/YRealFFT.h"

#include <cstdint>

// The real FFT of a power-of-two size N that the spectral classes own, in the packed
// Perm layout (element 0 DC, element 1 Nyquist, then re/im pairs of bins 1 to N/2 - 1).
// The forward transform is not normalised; the inverse divides by N when DivideInverse
// is set. Owners multiply the inverse's output by Scale when it differs from 1.
//
// SetSize makes the plans and the work memory, so owners call it at set-up; the
// transforms then allocate nothing.
class YFFT
{
public:
    // Prepares transforms of n points (n a power of two; 0 releases them). Nothing
    // happens when n and the divide flag are those already prepared. Throws YException
    // when n is not a power of two or the transforms cannot be made.
    void SetSize(int32_t n);
    int32_t GetSize() const { return size; }
    int32_t GetOrder() const { return order; }
    bool IsReadyFor(int32_t n) const { return size == n && plannedDivide == DivideInverse; }

    // In place; the size must have been set.
    void Forward(float* data) { fft.ForwardToPerm(data); }
    void Inverse(float* data) { fft.InverseFromPerm(data); }
    // Out of place, without the in-place forms' copy: the spectrum holds N +
    // YRealFFT::SpectrumRoom floats (the inverse destroys it), and 32-byte aligned arrays
    // suit the plans.
    void Forward(const float* samples, float* spectrum) { fft.ForwardToPerm(samples, spectrum); }
    void Inverse(float* spectrum, float* samples) { fft.InverseFromPerm(spectrum, samples); }
    // The distance of consecutive out-of-place spectra of n points in one aligned buffer:
    // their room, rounded up to keep each spectrum on the buffer's 32-byte alignment.
    static int32_t SpectrumStride(int32_t n) { return n > 0 ? n + 8 : 0; }

    bool DivideInverse = true;
    float Scale = 1.0f;

private:
    YRealFFT fft;
    int32_t size = 0;
    int32_t order = 0;
    bool plannedDivide = true;
};
