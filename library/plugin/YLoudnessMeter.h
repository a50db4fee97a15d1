#pragma once

#include "dsp/YDelayLine.h"
#include "dsp/YMovingSum.h"
#include "dsp/YSmallArray.h"
#include "simd/biquad/YBiquad.h"

#include <cstdint>

// Automatic gain compensation: the weighted mean square of a plug-in's input and of its
// output over the last 0.4 s (the input delayed by the plug-in's latency so that both
// line up), and the output scaled by the square root of their ratio, ramped from block to
// block. The weighting is a +4 dB high shelf at 1501.5 Hz followed by a 38 Hz high-pass.
// The measure is relative only: it compares two signals and has no absolute level.
//
// Setup runs outside the audio thread; MeasureInput and ApplyCompensation allocate
// nothing.
class YLoudnessMeter
{
public:
    static constexpr double WindowSeconds = 0.4;
    static constexpr double MinimumGain = 0.01;
    static constexpr double MaximumGain = 100.0;

    // Prepares both windows, the weighting and the input delay (the latency set before)
    // for the channels at the rate; returns the warm-up in samples (2 s), during which the
    // compensation only attenuates. The first block after it fades in from silence.
    int32_t Setup(int32_t channels, double sampleRate);
    void SetLatency(int32_t samples) { latency = samples; }
    int32_t GetLatency() const { return latency; }
    void SetWeighting(bool on) { weighting = on; }

    // Feeds the input window with the first channels of inputs (null entries are silence).
    void MeasureInput(const float* const* inputs, int32_t n, int32_t channels);
    // A plug-in without input measures its output against this fixed mean square.
    void SetFixedInputLevel(double meanSquare) { inputWindow.SetSumAndScale(meanSquare, 1.0); }
    // Feeds the output window and scales the outputs in place.
    void ApplyCompensation(float* const* outputs, int32_t n, int32_t channels);

    // The gain the last block ended with.
    double GetGain() const { return previousGain; }

private:
    struct ChannelState
    {
        YBiquadState Input[2];
        YBiquadState Output[2];
    };

    // Adds the channel-averaged weighted power of a block to the window.
    void Measure(const float* const* channels, int32_t n, int32_t count, bool input, YMovingSum& window);

    YMovingSum inputWindow;
    YMovingSum outputWindow;
    YBiquad sections[2];
    YInlineArray2<ChannelState> states;
    YInlineArray2<YDelayLine> delays;
    double sampleRate = 0.0;
    int32_t channelCount = 0;
    int32_t latency = 0;
    int32_t warmUp = 0;
    double previousGain = 0.0;
    bool weighting = true;
};
