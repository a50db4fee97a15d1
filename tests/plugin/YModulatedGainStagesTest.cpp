/*
 * Checks the plugin's width, gain, volume, panorama and mix stages against figures worked out by
 * hand, on two-channel blocks of constant samples. Hold sets a parameter's value and PerSample
 * attaches modulation of depth 0, so the same figures are expected on the unmodulated and the
 * per-sample path. Calls within a test build on each other: several expectations depend on what
 * the previous stage left in the output block. The last test raises the depth so that the source
 * moves the gain, and counts allocations.
 */
#include "PluginTestDoubles.h"

#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A parameter standing at value for the whole block.
template <class P>
void Hold(P& parameter, double value)
{
    // SetValue alone is not enough: an unmodulated stage works from the smoothed value, so
    // ApplyValue has to follow before the stage runs.
    parameter.GetValue().SetValue(value);
    parameter.ApplyValue();
}

// One source with a fixed output, for the per-sample paths.
struct OneSource : YModulationSources
{
    int32_t GetCount() const override { return 1; }
    YString GetName(int32_t) const override { return YString::Literal("Env 1"); }
    double GetValue(int32_t, YModulationVoice&) override { return Output; }
    double Output = 0;
};

// Gives the parameter modulation settings driven by the source with depth 0: the stage
// takes its per-sample path, with the parameter's own value.
template <class P>
void PerSample(P& parameter, OneSource& source)
{
    YModulatedValue& settings = parameter.CreateModulation(&source);
    settings.SetCount(1);
    settings.SetRowCount(0, 1);
    settings.GetSlot(0, 0).SetSource(0);
    YPercentMaxParameter& depth = settings.GetParameters().GetDepth();
    depth.GetValue().SetValue(0);
    depth.ApplyValue();
}

struct StereoBlock
{
    explicit StereoBlock(float l = 1.0f, float r = 0.5f, int32_t n = 300) : Left(size_t(n), l), Right(size_t(n), r) {}
    // The pointers are taken anew on each call, so they fit this block's vectors even if the block
    // was copied. The returned array is a member and lives only as long as the block.
    float* const* Channels()
    {
        pointers[0] = Left.data();
        pointers[1] = Right.data();
        return pointers;
    }
    std::vector<float> Left, Right;
    float* pointers[2] = {};
};
}

TEST(YModulatedGainStages, WidthLevelCorrection)
{
    struct Case
    {
        double W;
        float Left, Right; // for L = 1, R = 0
    };
    // The figures follow from scaling the side signal by 1 + W. For L = 1, R = 0 both mid and side
    // are 0.5: W = 1 gives 0.5 + 1 = 1.5 and 0.5 - 1 = -0.5, each times 0.6095; W = -1 removes the
    // side and leaves 0.5 in both, times 1.303.
    const double down = std::pow(10.0, -4.3 / 20), up = std::pow(10.0, 2.3 / 20);
    const Case cases[] = {
        {1.0, float(1.5 * down), float(-0.5 * down)}, // -4.3 dB
        {-1.0, float(0.5 * up), float(0.5 * up)},     // +2.3 dB (mono)
        {0.0, 1.0f, 0.0f},
    };
    for (const bool modulated : {false, true})
        for (const Case& c : cases)
        {
            PluginRig rig;
            YModulationVoice voice;
            OneSource source;
            YDoubleParameter<> width(0.0, -1.0, 1.0);
            if (modulated)
                PerSample(width, source);
            Hold(width, c.W);
            StereoBlock block(1.0f, 0.0f);
            rig.Plugin->ApplyModulatedWidth(voice, width, block.Channels(), 300);
            EXPECT_NEAR(block.Left[299], c.Left, 1e-5) << c.W << modulated;
            EXPECT_NEAR(block.Right[0], c.Right, 1e-5) << c.W << modulated;
        }
    PluginRig mono(1);
    YModulationVoice voice;
    YDoubleParameter<> width(1.0, -1.0, 1.0);
    {
        // Unmodulated, the stage takes the smoothed value, not the processing value.
        PluginRig rig;
        YDoubleParameter<> smoothed(0.0, -1.0, 1.0);
        smoothed.GetValue().SetValue(1.0);
        // This moves the processing value to 1 and leaves the smoothed one at 0, so the two can be
        // told apart.
        smoothed.NotifyChanged(1.0);
        ASSERT_DOUBLE_EQ(smoothed.GetProcessing(), 1.0);
        EXPECT_DOUBLE_EQ(smoothed.GetModulatedSmoothedValue(voice), 0.0);
        StereoBlock still(1.0f, 0.0f);
        rig.Plugin->ApplyModulatedWidth(voice, smoothed, still.Channels(), 300);
        EXPECT_EQ(still.Left[5], 1.0f);
        // Now the smoothed value catches up, and the same call on the still unchanged block widens
        // it.
        smoothed.RememberValue();
        rig.Plugin->ApplyModulatedWidth(voice, smoothed, still.Channels(), 300);
        EXPECT_NEAR(still.Left[5], 1.5 * std::pow(10.0, -4.3 / 20), 1e-5);
    }
    // With a rig built for one channel the stage must leave the block alone: width 1 would
    // otherwise turn the left 1.0 into about 0.914.
    StereoBlock block(1.0f, 0.0f);
    mono.Plugin->ApplyModulatedWidth(voice, width, block.Channels(), 300);
    EXPECT_EQ(block.Left[3], 1.0f);
}

TEST(YModulatedGainStages, GainVolumePanoramaAndMixFigures)
{
    for (const bool modulated : {false, true})
    {
        PluginRig rig;
        YModulationVoice voice;
        OneSource source;
        YDoubleParameter<> gain(0.0, -24, 24), volume(1.0, 0, 2), pan(0.0, -1, 1), law(6.0, 0, 6), mix(1.0, 0, 1);
        if (modulated)
            for (YDoubleParameter<>* p : {&gain, &volume, &pan, &law, &mix})
                PerSample(*p, source);
        StereoBlock in(1.0f, 0.5f), out(0.0f, 0.0f);

        // Gain 0 dB with factor 1 copies; 1 dB multiplies by about 1.122; the factor too.
        rig.Plugin->ApplyModulatedGain(voice, gain, in.Channels(), out.Channels(), 300, 1.0, 2);
        EXPECT_FLOAT_EQ(out.Right[7], 0.5f);
        Hold(gain, 1.0);
        // The channel limit is 1 here, so the right output keeps the 0.5 copied by the previous
        // call; processed, it would be 0.5 * 2 * 1.122 = 1.122.
        rig.Plugin->ApplyModulatedGain(voice, gain, in.Channels(), out.Channels(), 300, 2.0, 1);
        EXPECT_NEAR(out.Left[250], 2 * 1.12202, 1e-4);
        EXPECT_FLOAT_EQ(out.Right[7], 0.5f); // beyond the channel limit

        // Volume 0.5 multiplies by 0.25, or adds that much.
        Hold(volume, 0.5);
        rig.Plugin->ApplyModulatedVolume(voice, volume, in.Channels(), out.Channels(), 300, false);
        EXPECT_NEAR(out.Left[9], 0.25f, 1e-6);
        // The adding form needs the 0.25 left by the call before: 0.25 + 0.25 = 0.5.
        rig.Plugin->ApplyModulatedVolume(voice, volume, in.Channels(), out.Channels(), 300, true);
        EXPECT_NEAR(out.Left[9], 0.5f, 1e-6);

        // Pan +1 with a 6 dB law: L' = 0, R' = R + L; with 0 dB the same times 0.501.
        Hold(pan, 1.0);
        rig.Plugin->ApplyModulatedPanorama(voice, pan, law, in.Channels(), out.Channels(), 300, false);
        EXPECT_NEAR(out.Left[100], 0.0f, 1e-6);
        EXPECT_NEAR(out.Right[100], 1.5f, 1e-6);
        Hold(law, 0.0);
        rig.Plugin->ApplyModulatedPanorama(voice, pan, law, in.Channels(), out.Channels(), 300, false);
        EXPECT_NEAR(out.Right[299], 1.5 * std::pow(10.0, -6.0 / 20), 1e-5);
        Hold(pan, -0.5);
        Hold(law, 6.0);
        rig.Plugin->ApplyModulatedPanorama(voice, pan, law, in.Channels(), out.Channels(), 300, false);
        // With L = 1, R = 0.5 and H = -0.5 the left gets 1 + 0.5 * 0.5 = 1.25 and the right keeps
        // 0.5 * 0.5 = 0.25.
        EXPECT_NEAR(out.Left[3], 1.25f, 1e-6); // L - H R
        EXPECT_NEAR(out.Right[3], 0.25f, 1e-6); // (1 + H) R

        // Mix: 1 leaves the processed signal, 0 gives the dry one, equal power 0.5
        // gives 0.7071 of each.
        StereoBlock dry(1.0f, 1.0f), wet(0.0f, 0.0f);
        rig.Plugin->ApplyModulatedMix(voice, mix, dry.Channels(), wet.Channels(), 300, false);
        EXPECT_EQ(wet.Left[4], 0.0f);
        Hold(mix, 0.0);
        rig.Plugin->ApplyModulatedMix(voice, mix, dry.Channels(), wet.Channels(), 300, false);
        EXPECT_FLOAT_EQ(wet.Left[4], 1.0f);
        // The mix is written over the wet block, which now holds the dry signal, so the last case
        // needs a new one. Equal power weighs both sides by sqrt(0.5): 0 + 0.7071 on the left, 2 *
        // 0.7071 on the right, where a linear mix would give 0.5 and 1.
        StereoBlock half(0.0f, 1.0f);
        Hold(mix, 0.5);
        rig.Plugin->ApplyModulatedMix(voice, mix, dry.Channels(), half.Channels(), 300, true);
        EXPECT_NEAR(half.Left[4], 0.70711f, 1e-5);
        EXPECT_NEAR(half.Right[4], 1.41421f, 1e-5);
    }
}

TEST(YModulatedGainStages, PerSamplePathFollowsTheModulationAndAllocatesNothing)
{
    PluginRig rig;
    YModulationVoice voice;
    OneSource source;
    source.Output = 1.0;
    YDoubleParameter<> gain(0.0, -24, 24);
    PerSample(gain, source);
    YPercentMaxParameter& depth = gain.GetModulation()->GetParameters().GetDepth();
    // The range from -24 to 24 spans 48 dB, so a source output of 1 at this depth adds 12 dB, a
    // factor of about 3.98.
    depth.GetValue().SetValue(0.25); // +0.25 of the range: +12 dB
    depth.ApplyValue();
    StereoBlock in(1.0f, 1.0f, 5000), out(0.0f, 0.0f, 5000);
    rig.Plugin->ApplyModulatedGain(voice, gain, in.Channels(), out.Channels(), 5000, 1.0, 2);
    // Counting starts after one full call, so storage set up on first use does not count; only the
    // repeated call must allocate nothing.
    const int64_t before = CountedAllocations();
    rig.Plugin->ApplyModulatedGain(voice, gain, in.Channels(), out.Channels(), 5000, 1.0, 2);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_NEAR(out.Left[4999], std::pow(10.0, 12.0 / 20), 1e-3);
}
