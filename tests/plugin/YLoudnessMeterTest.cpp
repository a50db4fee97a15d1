/*
 * Checks that the meter finds the gain that brings an output back to the weighted level of its
 * input. Compensation feeds it sines: each block is measured as input, then compensated as output,
 * and the gain is read afterwards. Phase and highest gain carry over from one Run to the next, so
 * a test can split one signal into stages. The last test does the same through a whole plug-in
 * with its AGC option on.
 */
#include "PluginTestDoubles.h"

#include "plugin/YLoudnessMeter.h"

#include <gtest/gtest.h>

#include <complex>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double Rate = 48000;
constexpr int32_t Block = 480;

// Feeds blocks of a sine of frequency fIn and amplitude aIn as input and one of fOut
// and aOut as output; returns the compensated output of the last block.
struct Compensation
{
    Compensation(int32_t latency = 0)
    {
        // The latency goes in before Setup, whose result is the warm-up length in samples: 96000
        // at 48 kHz, or two seconds.
        Meter.SetLatency(latency);
        WarmUp = Meter.Setup(1, Rate);
    }

    std::vector<float> Run(int32_t blocks, double fIn, double aIn, double fOut, double aOut)
    {
        std::vector<float> in(Block), out(Block);
        // Position is never reset, so the sines continue without a phase jump across blocks and
        // across calls.
        for (int32_t b = 0; b < blocks; ++b, Position += Block)
        {
            for (int32_t i = 0; i < Block; ++i)
            {
                in[i] = float(aIn * std::sin(2 * std::numbers::pi * fIn * (Position + i) / Rate));
                out[i] = float(aOut * std::sin(2 * std::numbers::pi * fOut * (Position + i) / Rate));
            }
            const float* inputs[1] = {in.data()};
            float* outputs[1] = {out.data()};
            Meter.MeasureInput(inputs, Block, 1);
            Meter.ApplyCompensation(outputs, Block, 1);
            MaxGain = std::max(MaxGain, Meter.GetGain());
        }
        return out;
    }

    YLoudnessMeter Meter;
    int32_t WarmUp = 0;
    int64_t Position = 0;
    double MaxGain = 0;
};

// |H| of the weighting's two sections at f.
double Weighting(double f)
{
    YBiquad shelf, highPass;
    shelf.Design(YBiquad::HighShelf, 4.0, 1501.5, Rate, 0.7072);
    highPass.Design(YBiquad::HighPass, 0.0, 38.05, Rate, 0.5);
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f / Rate), z2 = z1 * z1;
    double magnitude = 1.0049859725991726;
    // F1 and F2 carry the sign with which they are added to the feedback, hence the minus signs in
    // the denominator.
    for (const YBiquad* s : {&shelf, &highPass})
        magnitude *= std::abs((s->B0 + s->B1 * z1 + s->B2 * z2) / (1.0 - s->F1 * z1 - s->F2 * z2));
    return magnitude;
}
}

TEST(YLoudnessMeter, HalfTheAmplitudeSettlesAtGainTwoAfterTheWarmUp)
{
    Compensation agc;
    EXPECT_EQ(agc.WarmUp, 96000);
    const std::vector<float> first = agc.Run(1, 1000, 0.5, 1000, 0.25);
    EXPECT_EQ(first[0], 0.0f); // the first block fades in from silence
    // With the first block this makes 200 * 480 = 96000 samples, exactly the warm-up; the 100
    // blocks after it let the gain rise to 0.5 / 0.25 = 2.
    agc.Run(199, 1000, 0.5, 1000, 0.25);
    EXPECT_LE(agc.MaxGain, 1.0); // two seconds of attenuation only
    agc.Run(100, 1000, 0.5, 1000, 0.25);
    EXPECT_NEAR(agc.Meter.GetGain(), 2.0, 1e-3);
}

TEST(YLoudnessMeter, GainStaysWithinItsLimits)
{
    struct Case
    {
        double InAmplitude, OutAmplitude, Gain;
    };
    // An amplitude ratio of 200 is held at 100, silent input ends at the lower limit 0.01, and
    // silent output leaves the gain at 1.
    for (const Case& c : {Case{0.5, 0.005 * 0.5, 100.0}, Case{0.0, 0.5, 0.01}, Case{0.5, 0.0, 1.0}})
    {
        Compensation agc;
        agc.Run(300, 1000, c.InAmplitude, 1000, c.OutAmplitude);
        EXPECT_NEAR(agc.Meter.GetGain(), c.Gain, 1e-9) << c.InAmplitude << " " << c.OutAmplitude;
        EXPECT_LE(agc.MaxGain, 100.0);
    }
}

TEST(YLoudnessMeter, UnityLeavesTheSamplesUntouched)
{
    Compensation agc;
    agc.Run(300, 1000, 0.5, 1000, 0.5);
    ASSERT_EQ(agc.Meter.GetGain(), 1.0);
    const std::vector<float> out = agc.Run(1, 1000, 0.5, 1000, 0.5);
    // Run has already moved Position past the returned block, so its first sample lies one Block
    // back.
    for (int32_t i = 0; i < Block; ++i)
        ASSERT_EQ(out[i], float(0.5 * std::sin(2 * std::numbers::pi * 1000 * (agc.Position - Block + i) / Rate)));
}

TEST(YLoudnessMeter, WeightingComparesLowAndHighTones)
{
    Compensation agc;
    agc.Run(300, 100, 0.5, 5000, 0.5);
    EXPECT_NEAR(agc.Meter.GetGain(), Weighting(100) / Weighting(5000), 2e-3);
    EXPECT_LT(agc.Meter.GetGain(), 0.7); // 5 kHz weighs about 4 dB more
}

TEST(YLoudnessMeter, PluginOutputIsBroughtBackToTheInputLevel)
{
    PluginRig rig;
    rig.Plugin->SetOption(YAudioPlugin::OptionAGC, true);
    rig.Plugin->Setup();
    rig.Plugin->Gain = 0.25f;
    auto out = Channels(2, Block);
    // 300 blocks are three seconds, one more than the warm-up, so the last block is heard at the
    // settled gain of about 4.
    for (int32_t b = 0; b < 300; ++b)
    {
        auto in = Channels(2, Block);
        for (int32_t i = 0; i < Block; ++i)
            in[0][i] = in[1][i] = float(0.5 * std::sin(2 * std::numbers::pi * 440 * (b * Block + i) / Rate));
        rig.Run(in, out);
    }
    float peak = 0;
    for (float x : out[0])
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 0.005f);
}
