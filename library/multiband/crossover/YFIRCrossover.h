#pragma once

#include "dsp/YFIRKernel.h"

#include <cstdint>
#include <memory>
#include <vector>

class YCrossoverNetwork;

// The linear-phase crossovers: one FIR kernel per band, run by FFT block convolution
// (YFIRKernel::Convolve, one YFIRChannelState per channel and band). Every band kernel is
// symmetric about the same centre, so all bands share one delay, GetLatency samples.
// Designing makes FFT plans and memory: it runs outside the audio thread, and the owner
// resets its channel states afterwards.
class YFIRCrossover
{
public:
    // "Analog LP": band k's kernel is the impulse response of the IIR network's band k
    // (length samples, a power of two) with its phase removed: every bin of its spectrum
    // replaced by its magnitude, then centred at length / 2.
    void DesignFromAnalog(int32_t bandCount, YCrossoverNetwork& network, int32_t length);
    // "Linear-phase" (and "Hybrid"): windowed-sinc low-passes of length / 2 + 1 taps at the
    // crossover frequencies (hybrid: each transition as wide as its frequency); the top
    // band is the complement of the highest low-pass, a middle band its low-pass times the
    // complement of the low-pass below; all centred at length / 2.
    void DesignLinearPhase(int32_t bandCount, const double* frequencies, double sampleRate, int32_t length,
                           bool hybrid);

    // The design lengths: "Analog LP" at slope index s (2 to 7) the power of two nearest to
    // (max(s, 4) 2048 - 6144) rate / 48000; "Linear-phase" and "Hybrid" the one nearest to
    // 0.0426 rate (2048 at 44.1 and 48 kHz).
    static int32_t AnalogLength(int32_t slope, double sampleRate);
    static int32_t LinearPhaseLength(double sampleRate);
    // The power of two nearest to rint(x), a tie going to the smaller; below 3 the rounded
    // value itself.
    static int32_t NearestPowerOfTwo(double x);

    int32_t GetBandCount() const { return int32_t(kernels.size()); }
    YFIRKernel& GetKernel(int32_t band) { return *kernels[size_t(band)]; }
    // (taps + FFT size) / 2 of band 0: one convolution block plus the kernels' centre.
    int32_t GetLatency() const;

private:
    void Resize(int32_t bandCount);

    std::vector<std::unique_ptr<YFIRKernel>> kernels;
};
