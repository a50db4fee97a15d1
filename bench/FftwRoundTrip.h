// Bare FFTW's real round trip of n points (one r2c and one c2r, out of place, estimated
// plans) on arrays of its own: the anchor the spectral benchmarks measure against.
#pragma once

#include <fftw3.h>

#include <cstddef>
#include <cstdint>

class FftwRoundTrip
{
public:
    // The samples start as fill(i) for each point i.
    template <typename Fill>
    FftwRoundTrip(int32_t n, Fill fill)
        : samples(static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)))),
          spectrum(static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * size_t(n / 2 + 1))))
    {
        for (int32_t i = 0; i < n; ++i)
            samples[i] = fill(i);
        forward = fftwf_plan_dft_r2c_1d(n, samples, spectrum, FFTW_ESTIMATE);
        inverse = fftwf_plan_dft_c2r_1d(n, spectrum, samples, FFTW_ESTIMATE);
    }
    ~FftwRoundTrip()
    {
        fftwf_destroy_plan(forward);
        fftwf_destroy_plan(inverse);
        fftwf_free(samples);
        fftwf_free(spectrum);
    }
    FftwRoundTrip(const FftwRoundTrip&) = delete;
    FftwRoundTrip& operator=(const FftwRoundTrip&) = delete;

    void Run()
    {
        fftwf_execute(forward);
        fftwf_execute(inverse);
    }

private:
    float* samples;
    fftwf_complex* spectrum;
    fftwf_plan forward = nullptr, inverse = nullptr;
};
