#include "platform/YRealFFT.h"

#include "platform/YVector.h"

#include <fftw3.h>

#include <cstring>
#include <mutex>

namespace
{
// The transform library's planner is not re-entrant: plans are made and destroyed under
// this lock. Plans are estimated, not measured: measuring takes up to seconds per size,
// for a few percent of speed.
std::mutex& PlannerLock()
{
    static std::mutex lock;
    return lock;
}

// The plans run on arrays of the alignment they were made for (that of fftwf_malloc).
bool SuitsPlans(const float* data)
{
    return fftwf_alignment_of(const_cast<float*>(data)) == 0;
}
} // namespace

struct YRealFFT::Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

YRealFFT::~YRealFFT()
{
    Free();
}

void YRealFFT::Free()
{
    if (plans)
    {
        std::lock_guard<std::mutex> hold(PlannerLock());
        if (plans->forward)
            fftwf_destroy_plan(plans->forward);
        if (plans->inverse)
            fftwf_destroy_plan(plans->inverse);
    }
    delete plans;
    fftwf_free(spectrum);
    fftwf_free(samples);
    plans = nullptr;
    spectrum = nullptr;
    samples = nullptr;
    order = 0;
    size = 0;
}

bool YRealFFT::Init(int newOrder, Scaling newScaling)
{
    Free();
    if (newOrder < 0 || newOrder > MaxOrder)
        return false;
    const int n = 1 << newOrder;
    scaling = newScaling;
    if (n > 1)
    {
        spectrum = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n + 2)));
        samples = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)));
        plans = new Plans;
        if (spectrum && samples)
        {
            auto* complex = reinterpret_cast<fftwf_complex*>(spectrum);
            std::lock_guard<std::mutex> hold(PlannerLock());
            plans->forward = fftwf_plan_dft_r2c_1d(n, samples, complex, FFTW_ESTIMATE);
            plans->inverse = fftwf_plan_dft_c2r_1d(n, complex, samples, FFTW_ESTIMATE);
        }
        if (!plans->forward || !plans->inverse)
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
    fftwf_execute_dft_r2c(plans->forward, input, reinterpret_cast<fftwf_complex*>(spectrum));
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
        fftwf_execute_dft_c2r(plans->inverse, complex, data);
    else
    {
        fftwf_execute_dft_c2r(plans->inverse, complex, samples);
        std::memcpy(data, samples, sizeof(float) * size_t(n));
    }
}
