#pragma once

#include "simd/waveshaper/YWaveshaperKernel.h"

#include <cmath>
#include <cstdint>

// The saturation shaper: nine curves ("Soft 1" to "Folder 2"; any other type is the
// identity) with a linear knee, folding, dry/wet mix, an even-harmonics term and, for the
// smooth types without knee, antiderivative anti-aliasing. Its leading fields are the
// parameter block the waveshaper kernels read (YWaveShaperParameters), so a kernel gets
// the shaper itself as its block. Channel states live with the owner.
class YWaveShaper : public YWaveShaperParameters
{
public:
    // Prepares the curve of the type with the knee (0 <= knee < 1); anti-aliasing applies
    // to types 0 to 6 without knee, when asked for and allowed by "SaturationAntialiasing".
    // Does nothing when type, flags and knee are unchanged; without anti-aliasing asked for
    // (the usual block) it tells so here, without a call.
    void SetShape(int32_t type, double knee, bool antialiasing)
    {
        if (!antialiasing && !Antialiased && type == ShapeType && Normalized &&
            std::fabs(float(knee) - Threshold) < 1e-10)
            return;
        ChangeShape(type, knee, antialiasing);
    }

    // Shapes the channels of a block. Not ramped: the input gain (ramped when its step is
    // not 0) is applied, then the vector kernel runs with the start mix and even amount
    // (on the input itself when there is no gain: no copy of it is made).
    // Ramped: mix, input gain and even amount follow their ramps sample by sample.
    // The first block after a change of shape primes each channel's anti-aliasing history
    // with the last input under the new shape, so the output goes on as if the shape had
    // always been the new one.
    void Process(WaveshaperHistory* states, const float* const* inputs, float* const* outputs, int32_t n,
                 int32_t channels, bool ramped, double mixStart, double mixStep, double gainStart, double gainStep,
                 double evenStart, double evenStep);
    // The block without ramps at unit input gain (a module's steady block), as Process
    // shapes it: each channel's kernel straight on its input. A block Process would treat
    // otherwise (the identity, histories to prime) goes to Process.
    void ProcessSteady(WaveshaperHistory* states, const float* const* inputs, float* const* outputs, int32_t n,
                       int32_t channels, double mix, double even)
    {
        if (!kernel || primeHistories || n <= 0)
        {
            Process(states, inputs, outputs, n, channels, false, mix, 0.0, 1.0, 0.0, even, 0.0);
            return;
        }
        Mix = float(mix);
        EvenHarmonics = float(even);
        for (int32_t c = 0; c < channels; ++c)
            ShapeChannel(states[c], inputs[c], outputs[c], n);
    }
    // One sample through the prepared curve with the channel's state.
    float ProcessSample(WaveshaperHistory& state, float x) const;

    // Fills Threshold, Level and the coefficients for ShapeType, Antialiased and Normalized
    // as they are stored, and the threshold T. With a threshold above 1e-8 the curve is
    // linear below T and squeezed into T to 1: r = 1/(1 - T) (1 from T = 0.9999999999 on)
    // scales the curve's input, 1 - T its value, and min(r, 100000) the fold of the
    // threshold-and-fold kernels. Level is the curve at 1 - T; normalised, the output gain
    // 1/(T + Level) brings an input of magnitude 1 to 1 (times the curve scale for the
    // anti-aliased kernel, whose antiderivative belongs to the unscaled curve). A type
    // outside 0 to 8 gets gain, saturation level and Level 1.
    void FillCoefficients(double threshold);

private:
    // SetShape's check with the anti-aliasing setting, and the change of shape.
    void ChangeShape(int32_t type, double knee, bool antialiasing);
    // The history of an anti-aliased kernel as if the shape had seen the channel's last
    // input already: one sample of that input, its output dropped.
    void PrimeHistory(WaveshaperHistory& state) const;
    // One channel of a block through the kernel (not null), its last input kept for a
    // later change of shape (kept first: the output may be the input; no kernel reads it).
    void ShapeChannel(WaveshaperHistory& state, const float* input, float* output, int32_t n) const
    {
        state.LastInput = input[n - 1];
        kernel(this, &state, input, output, n);
    }

    // The kernel of the prepared shape; null for the identity.
    WaveshaperKernel kernel = nullptr;
    // Set by a change of shape until the next block has primed the histories.
    bool primeHistories = false;
};
