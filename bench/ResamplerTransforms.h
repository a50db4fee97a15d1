// The transforms the HQ resampler runs (YOversampler at a power-of-two factor), bare FFTW:
// each way per convolution block, up the host block's forward transform and the full
// inverse, down the full forward transform and the host inverse; with the plans the plan
// cache gives the resampler's sizes (measured ones when it has them), out of place on
// arrays of their own, the inverses taking the forwards' spectra. The floor the
// resampler's filter sets for an oversampled chain.
#pragma once

#include "dsp/YAlignedBuffer.h"
#include "platform/YRealFFT.h"
#include "plugin/YOversampler.h"

#include <fftw3.h>

#include <bit>
#include <cmath>
#include <cstdint>

class ResamplerTransforms
{
public:
    ResamplerTransforms(double rate, int32_t factor)
    {
        YOversampler design;
        design.Setup(rate, factor, true);
        size = design.GetKernel().GetFFTSize();
        const int32_t hostSize = size / factor;
        ready = full.Transform.Init(std::countr_zero(uint32_t(size)), YRealFFT::Scaling::None) &&
                host.Transform.Init(std::countr_zero(uint32_t(hostSize)), YRealFFT::Scaling::None);
        full.Prepare(size);
        host.Prepare(hostSize);
        this->factor = factor;
    }

    bool IsReady() const { return ready; }
    bool HasMeasuredPlans() const { return full.Transform.HasMeasuredPlans() && host.Transform.HasMeasuredPlans(); }

    // The transforms of n host samples on each of the channels (whole convolution blocks).
    void Run(int32_t n, int32_t channels)
    {
        const int32_t blocks = channels * (n * factor) / (size / 2);
        for (int32_t b = 0; b < blocks; ++b)
        {
            full.Run();
            host.Run();
        }
    }

private:
    struct Way
    {
        void Prepare(int32_t n)
        {
            samples.Resize(n);
            spectrum.Resize(n + YRealFFT::SpectrumRoom);
            result.Resize(n);
            for (int32_t i = 0; i < n / 2; ++i) // a block and its zero padding
                samples[i] = float(std::sin(0.01 * i));
        }
        void Run()
        {
            const YFFTPlans* plans = Transform.GetPlans();
            auto* bins = reinterpret_cast<fftwf_complex*>(spectrum.GetData());
            fftwf_execute_dft_r2c(plans->Forward, samples.GetData(), bins);
            fftwf_execute_dft_c2r(plans->Inverse, bins, result.GetData());
        }
        YRealFFT Transform;
        YAlignedBuffer samples, spectrum, result;
    };

    Way full, host;
    int32_t size = 0;
    int32_t factor = 1;
    bool ready = false;
};
