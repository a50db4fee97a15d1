/*
 * Drives the plug-in's block helpers with short buffers and compares them with values worked out
 * by hand. The meters take a level and a frame count, and fall according to the time those frames
 * last at the rig's sample rate. Gain, panorama and width go from a parameter's last value to its
 * processing value across the block, so a test sets both ends with Move before each call whose
 * ramp matters.
 */
#include "PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Gain = YNumericParameterOf<YValueParameter, YDecibelGain>;

// A numeric parameter whose processing side moved from previous to value.
template <class P>
void Move(P& parameter, double previous, double value)
{
    // The last value is where the next block's ramp starts and the processing value is where it
    // ends. Equal values therefore give a steady block.
    parameter.SetLast(previous);
    parameter.GetProcessingRef().Set(value);
}
}

TEST(YPluginMeters, MetersFallOverOneSecondAndStopAtTheirRange)
{
    PluginRig rig; // 48 kHz
    YDoubleParameter<> level(1.0, 0.0, 1.0);
    // 48000 frames are one second at this rate, in which the level falls from 1 to 1/e, about
    // 0.368.
    rig.Plugin->UpdateMeterExponential(level, 0.0, 48000);
    EXPECT_NEAR(level.GetValue().GetValue(), std::exp(-1.0), 1e-9);
    rig.Plugin->UpdateMeterExponential(level, 0.9, 10);
    EXPECT_DOUBLE_EQ(level.GetValue().GetValue(), 0.9); // a louder level is taken at once
    rig.Plugin->UpdateMeterExponential(level, 2.0, 10);
    EXPECT_DOUBLE_EQ(level.GetValue().GetValue(), 1.0);

    YDoubleParameter<> decibels(0.0, -100.0, 0.0);
    rig.Plugin->UpdateMeterLinear(decibels, -100.0, 48000);
    // The linear meter falls by 40 dB in a second, whatever the distance to its target.
    EXPECT_NEAR(decibels.GetValue().GetValue(), -40.0, 1e-9);
    rig.Plugin->UpdateMeterLinear(decibels, -120.0, 3 * 48000);
    // Three seconds would lead from -40 to -160, and the target itself is -120, but the
    // parameter's range ends at -100.
    EXPECT_DOUBLE_EQ(decibels.GetValue().GetValue(), -100.0);

    YDoubleParameter<> reduction(0.0, -60.0, 0.0);
    rig.Plugin->UpdateMeterReduction(reduction, 0.0, 480);
    // A gain of 0 has no finite decibel value, so the meter lands on the lower end of its range,
    // and it does so at once.
    EXPECT_DOUBLE_EQ(reduction.GetValue().GetValue(), -60.0);
    rig.Plugin->UpdateMeterReduction(reduction, 1.0, 48000);
    // The fall works on the reduction 1 - gain, not on decibels. At -60 dB the gain is 0.001 and
    // the reduction 0.999; after a second 0.3675 of it is left, a gain of 0.6325 or about -3.98
    // dB.
    const double held = std::exp(-1.0) * (1.0 - std::pow(10.0, -3.0));
    EXPECT_NEAR(reduction.GetValue().GetValue(), 20 * std::log10(1.0 - held), 1e-9);
    // A gain of 0.5 is a reduction of 0.5, more than the 0.3675 still held, so it is taken at
    // once.
    rig.Plugin->UpdateMeterReduction(reduction, 0.5, 10);
    EXPECT_NEAR(reduction.GetValue().GetValue(), 20 * std::log10(0.5), 1e-9);
}

TEST(YPluginMeters, GainRampsSpreadAChangeOverTheBlock)
{
    PluginRig rig;
    Gain gain(0.0, -60.0, 12.0);
    std::vector<float> left(100, 1.0f), right(100, 2.0f);
    float* channels[2] = {left.data(), right.data()};
    rig.Plugin->ApplyParameterGain(gain, channels, 100, 1.0);
    EXPECT_EQ(left[99], 1.0f); // unity: nothing happens
    // This is about -6.02 dB, so the ramp runs from a factor of 1 to 0.5.
    Move(gain, 0.0, 20 * std::log10(0.5));
    rig.Plugin->ApplyParameterGain(gain, channels, 100, 1.0);
    EXPECT_FLOAT_EQ(left[0], 1.0f);
    // Sample 50 of 100 gets the factor 0.75. The last sample gets 0.505, not 0.5, since the end
    // value belongs to the first sample of the following block.
    EXPECT_NEAR(left[50], 1.0f - 0.5f * 50 / 100, 1e-6);
    EXPECT_NEAR(right[99], 2.0f * (1.0f - 0.5f * 99 / 100), 1e-6);

    // The rule itself: replace, scale, copy; accumulate by ramp, by constant, not at 0.
    struct Case
    {
        double G, D;
        bool Accumulate;
        float Expected0, Expected9;
    };
    // The second number is added per sample: with 1.0 and 0.1, sample 9 gets 1.0 + 9 * 0.1 = 1.9,
    // so 3 becomes 5.7. When accumulating, the scaled input is added to the 7 already there, as in
    // 7 + 3 * 2 = 13.
    for (const Case& c : {Case{1.0, 0.0, false, 3.0f, 3.0f}, Case{0.5, 0.0, false, 1.5f, 1.5f},
                          Case{1.0, 0.1, false, 3.0f, 3.0f * 1.9f}, Case{0.0, 0.0, true, 7.0f, 7.0f},
                          Case{2.0, 0.0, true, 13.0f, 13.0f}, Case{0.0, 0.1, true, 7.0f, 7.0f + 3.0f * 0.9f}})
    {
        std::vector<float> in(10, 3.0f), out(10, 7.0f);
        YAudioPlugin::ApplyGainRampBuffer(in.data(), out.data(), 10, c.G, c.D, c.Accumulate);
        EXPECT_FLOAT_EQ(out[0], c.Expected0) << c.G << " " << c.D << " " << c.Accumulate;
        EXPECT_NEAR(out[9], c.Expected9, 1e-5) << c.G << " " << c.D << " " << c.Accumulate;
    }
}

TEST(YPluginMeters, PanoramaRampsInsideItsRange)
{
    PluginRig rig;
    YDoubleParameter<> pan(0.0, -1.0, 1.0);
    std::vector<float> inLeft(64, 1.0f), inRight(64, 1.0f), outLeft(64), outRight(64);
    Move(pan, -1.0, 1.0);
    rig.Plugin->ApplyPanorama(pan, inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), 64, false);
    EXPECT_FLOAT_EQ(outLeft[0], 2.0f);  // hard left: right moved into left
    EXPECT_FLOAT_EQ(outRight[0], 0.0f);
    EXPECT_NEAR(outLeft[32], 1.0f, 1e-5); // centre halfway through the block
    // At sample 63 the position is -1 + 2 * 63 / 64 = 0.96875, which leaves the left side 1 -
    // 0.96875 = 2 / 64.
    EXPECT_NEAR(outLeft[63], 2.0f / 64, 1e-5);
    EXPECT_DOUBLE_EQ(pan.GetLast(), 1.0);

    // Beyond 1 counts as 1; a steady centre copies.
    Move(pan, 1.5, 1.5);
    rig.Plugin->ApplyPanorama(pan, inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), 64, false);
    EXPECT_FLOAT_EQ(outLeft[10], 0.0f);
    EXPECT_FLOAT_EQ(outRight[10], 2.0f);
    Move(pan, 0.0, 0.0);
    // The last argument now asks for adding, so the steady centre puts 1 on top of the 0 and 2
    // left by the call before.
    rig.Plugin->ApplyPanorama(pan, inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), 64, true);
    EXPECT_FLOAT_EQ(outLeft[10], 1.0f);
    EXPECT_FLOAT_EQ(outRight[10], 3.0f);

    // A 0 dB law lifts hard pans by -6 dB's factor; 6 dB is the plain panorama.
    YDoubleParameter<> law(0.0, -12.0, 12.0);
    // Hard right gives 2 in the plain panorama. The law of 0 dB scales that by 10^(-6/20), about
    // 0.501, to roughly 1.002.
    Move(pan, 1.0, 1.0);
    rig.Plugin->ApplyPanoramaWithLaw(pan, law, inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), 64,
                                     false);
    EXPECT_NEAR(outRight[5], 2.0f * std::pow(10.0f, -6.0f / 20), 1e-5);
    Move(law, 6.0, 6.0);
    rig.Plugin->ApplyPanoramaWithLaw(pan, law, inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), 64,
                                     false);
    EXPECT_FLOAT_EQ(outRight[5], 2.0f);
}

TEST(YPluginMeters, WidthActsOnStereoOnly)
{
    PluginRig rig;
    YDoubleParameter<> width(0.0, -1.0, 1.0);
    std::vector<float> left(32, 1.0f), right(32, 0.0f);
    float* channels[2] = {left.data(), right.data()};
    rig.Plugin->ApplyWidthParameter(width, channels, 32, false);
    EXPECT_EQ(left[5], 1.0f);
    EXPECT_EQ(right[5], 0.0f);
    // At -1 both sides become the mean of the two channels, (1 + 0) / 2 = 0.5.
    Move(width, -1.0, -1.0); // mono
    rig.Plugin->ApplyWidthParameter(width, channels, 32, false);
    EXPECT_FLOAT_EQ(left[5], 0.5f);
    EXPECT_FLOAT_EQ(right[5], 0.5f);

    PluginRig mono(1);
    std::vector<float> only(32, 1.0f), other(32, 0.0f);
    float* monoChannels[2] = {only.data(), other.data()};
    // The width is still at -1 here, so it is the rig's single channel that leaves both buffers
    // alone.
    mono.Plugin->ApplyWidthParameter(width, monoChannels, 32, false);
    EXPECT_EQ(only[5], 1.0f);
    EXPECT_EQ(other[5], 0.0f);
}
