#include "platform/YRealFFT.h"

#include "platform/YVector.h"

#include <fftw3.h>

#include <cstring>

namespace
{
// The plans run on arrays of the alignment they were made for (that of fftwf_malloc).
bool SuitsPlans(const float* data)
{
    return fftwf_alignment_of(const_cast<float*>(data)) == 0;
}
} // namespace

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
