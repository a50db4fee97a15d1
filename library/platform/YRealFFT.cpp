#include "platform/YRealFFT.h"

#include "platform/YVector.h"

#include <fftw3.h>

#include <cstdint>
#include <cstring>

namespace
{
// The alignment the library checks arrays against (what fftwf_alignment_of measures),
// found once: the smallest power of two that moves an array of its own alignment onto
// that alignment again.
uintptr_t FindPlanAlignmentMask()
{
    auto* probe = static_cast<char*>(fftwf_malloc(256));
    uintptr_t modulus = sizeof(float);
    while (modulus < 128 && fftwf_alignment_of(reinterpret_cast<float*>(probe + modulus)) != 0)
        modulus *= 2;
    fftwf_free(probe);
    return modulus - 1;
}

const uintptr_t g_PlanAlignmentMask = FindPlanAlignmentMask();
} // namespace

bool YRealFFT::SuitsPlans(const float* data)
{
    return (reinterpret_cast<uintptr_t>(data) & g_PlanAlignmentMask) == 0;
}

YRealFFT::~YRealFFT()
{
    Free();
}

void YRealFFT::Free()
{
    fftwf_free(spectrum);
    fftwf_free(samples);
    plans = nullptr;
    spectrum = nullptr;
    samples = nullptr;
    order = 0;
    size = 0;
}

bool YRealFFT::Init(int newOrder, Scaling newScaling, Planning planning)
{
    return Init(newOrder, newScaling, planning, YFFTPlanCache::Shared());
}

bool YRealFFT::Init(int newOrder, Scaling newScaling, Planning planning, YFFTPlanCache& cache)
{
    Free();
    if (newOrder < 0 || newOrder > MaxOrder)
        return false;
    const int n = 1 << newOrder;
    scaling = newScaling;
    if (n > 1)
    {
        plans = cache.Get(newOrder, planning);
        spectrum = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n + 2)));
        samples = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)));
        if (!plans || !spectrum || !samples)
        {
            Free();
            return false;
        }
    }
    order = newOrder;
    size = n;
    return true;
}

void YRealFFT::ForwardToPerm(float* data)
{
    const int n = size;
    if (n < 2)
        return;
    float* input = data;
    if (!SuitsPlans(data))
    {
        std::memcpy(samples, data, sizeof(float) * size_t(n));
        input = samples;
    }
    fftwf_execute_dft_r2c(plans->Forward, input, reinterpret_cast<fftwf_complex*>(spectrum));
    // The library writes bins 0 to n/2 as pairs; Perm keeps the two real ends up front.
    // Copying whole from the start keeps both arrays' vectors on their alignment.
    std::memcpy(data, spectrum, sizeof(float) * size_t(n));
    data[1] = spectrum[n];
}

void YRealFFT::ForwardToPerm(const float* samples, float* perm)
{
    const int n = size;
    if (n < 2)
    {
        if (n == 1)
            perm[0] = samples[0];
        return;
    }
    const float* input = samples;
    if (!SuitsPlans(samples))
    {
        std::memcpy(this->samples, samples, sizeof(float) * size_t(n));
        input = this->samples;
    }
    if (SuitsPlans(perm))
        fftwf_execute_dft_r2c(plans->Forward, const_cast<float*>(input), reinterpret_cast<fftwf_complex*>(perm));
    else
    {
        fftwf_execute_dft_r2c(plans->Forward, const_cast<float*>(input), reinterpret_cast<fftwf_complex*>(spectrum));
        std::memcpy(perm, spectrum, sizeof(float) * size_t(n + SpectrumRoom));
    }
    perm[1] = perm[n];
}

void YRealFFT::InverseFromPerm(float* perm, float* output)
{
    const int n = size;
    if (n < 2)
    {
        if (n == 1)
            output[0] = perm[0];
        return;
    }
    // As the in-place form does: scaled first, then the Nyquist value moves behind the
    // last bin.
    if (scaling == Scaling::DivideInverseByN)
        YVector::MultiplyByConstant(1.0f / float(n), perm, n);
    perm[n] = perm[1];
    perm[n + 1] = 0.0f;
    perm[1] = 0.0f;
    float* input = perm;
    if (!SuitsPlans(perm))
    {
        std::memcpy(spectrum, perm, sizeof(float) * size_t(n + SpectrumRoom));
        input = spectrum;
    }
    if (SuitsPlans(output))
        fftwf_execute_dft_c2r(plans->Inverse, reinterpret_cast<fftwf_complex*>(input), output);
    else
    {
        fftwf_execute_dft_c2r(plans->Inverse, reinterpret_cast<fftwf_complex*>(input), samples);
        std::memcpy(output, samples, sizeof(float) * size_t(n));
    }
}

void YRealFFT::InverseFromPerm(float* data)
{
    const int n = size;
    if (n < 2)
        return;
    // Scaled as a whole from the start, which keeps both arrays' vectors on their
    // alignment (from element 2 on, every other vector would straddle a cache line);
    // then the Nyquist value moves from the DC pair to the pair behind the last bin.
    if (scaling == Scaling::DivideInverseByN)
        YVector::MultiplyByConstant(data, 1.0f / float(n), spectrum, n);
    else
        std::memcpy(spectrum, data, sizeof(float) * size_t(n));
    spectrum[n] = spectrum[1];
    spectrum[n + 1] = 0.0f;
    spectrum[1] = 0.0f;
    auto* complex = reinterpret_cast<fftwf_complex*>(spectrum);
    if (SuitsPlans(data))
        fftwf_execute_dft_c2r(plans->Inverse, complex, data);
    else
    {
        fftwf_execute_dft_c2r(plans->Inverse, complex, samples);
        std::memcpy(data, samples, sizeof(float) * size_t(n));
    }
}
