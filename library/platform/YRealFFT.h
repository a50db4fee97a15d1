#pragma once

#include "platform/YFFTPlanCache.h"

// The real FFT of power-of-two sizes, in place, in the packed "Perm" layout of spectra:
// element 0 holds the real DC value, element 1 the real Nyquist value, then the real and
// imaginary parts of bins 1 to n/2 - 1 in pairs. The forward transform is not scaled;
// the inverse divides by n when asked to.
//
// The in-place transforms copy once between the caller's array and the library's layout
// (which has two more floats); the out-of-place ones let the library write the caller's
// spectrum, which holds n + SpectrumRoom floats, and need no copy when both arrays suit
// the plans (SuitsPlans). Both forms give the same results, bit for bit.
//
// Init takes the plans of its size from a plan cache (YFFTPlanCache: made once per size
// and shared by every transform of it) and makes the work memory; it must not run on the
// audio thread (the first request of a size plans it). The transforms themselves
// allocate nothing and take no lock; one object serves one thread at a time. The plans
// an object was given stay its plans until the next Init.
class YRealFFT
{
public:
    enum class Scaling
    {
        DivideInverseByN,
        None,
    };

    using Planning = YFFTPlanCache::Planning;

    static constexpr int MaxOrder = YFFTPlanCache::MaxOrder;
    // The floats an out-of-place spectrum holds beyond its n: work room of the transforms.
    static constexpr int SpectrumRoom = 2;

    // Whether an array has the alignment the plans were made for (that of fftwf_malloc;
    // 32-byte aligned arrays have it).
    static bool SuitsPlans(const float* data);

    YRealFFT() = default;
    ~YRealFFT();
    YRealFFT(const YRealFFT&) = delete;
    YRealFFT& operator=(const YRealFFT&) = delete;

    // Prepares the transforms of 2^order points with the cache's plans (measured ones
    // when it has them, see YFFTPlanCache). Fails (false, nothing prepared) for an order
    // outside 0 to MaxOrder or when the transform library cannot plan it.
    bool Init(int order, Scaling scaling, Planning planning = Planning::Best);
    bool Init(int order, Scaling scaling, Planning planning, YFFTPlanCache& cache);
    void Free();

    bool IsReady() const { return size > 0; }
    int GetOrder() const { return order; }
    int GetSize() const { return size; }
    // The shared plans (null before Init and for order 0).
    const YFFTPlans* GetPlans() const { return plans; }
    bool HasMeasuredPlans() const { return plans && plans->Measured; }

    void ForwardToPerm(float* data);
    void InverseFromPerm(float* data);
    // Out of place: the Perm spectrum of n samples into spectrum (n + SpectrumRoom floats;
    // the two beyond n are overwritten).
    void ForwardToPerm(const float* samples, float* spectrum);
    // Out of place: n samples from a Perm spectrum of n + SpectrumRoom floats, which the
    // transform destroys.
    void InverseFromPerm(float* spectrum, float* samples);

private:
    int order = 0;
    int size = 0; // 0 while not prepared
    Scaling scaling = Scaling::DivideInverseByN;
    const YFFTPlans* plans = nullptr; // the cache's
    float* spectrum = nullptr; // n / 2 + 1 complex values
    float* samples = nullptr;  // n floats, for data the plans' alignment does not suit
};
