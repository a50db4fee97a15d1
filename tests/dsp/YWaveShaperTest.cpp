#include "dsp/YWaveShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "window/YWindowConfiguration.h"

namespace
{
YWaveShaper Filled(int type, double threshold, bool antialiased, bool normalized = true)
{
    YWaveShaper shaper;
    shaper.ShapeType = type;
    shaper.Antialiased = antialiased;
    shaper.Normalized = normalized;
    shaper.FillCoefficients(threshold);
    return shaper;
}
} // namespace

TEST(YWaveShaper, ParameterBlockLeadsTheShaper)
{
    YWaveShaper shaper;
    EXPECT_EQ(static_cast<const void*>(static_cast<const YWaveShaperParameters*>(&shaper)), static_cast<const void*>(&shaper));
    EXPECT_EQ(shaper.Mix, 1.0f);
    EXPECT_EQ(shaper.ShapeType, -1);
    EXPECT_EQ(shaper.Antialiased, 1);
    EXPECT_EQ(shaper.Normalized, 1);
}

// The stored coefficients of every group: C0 (the anti-aliased gain where given), C1 to
// C4 and Level. A tolerance of 0 marks values stored exactly; the math library's last bit
// may differ for the sine, tanh and atan curves.
TEST(YWaveShaper, FillsEachShapesCoefficients)
{
    const struct
    {
        int type;
        double threshold;
        bool antialiased;
        float c[5];
        float level; // NaN: not checked
        float tolerance;
    } cases[] = {
        {0, 0.0, false, {1.57079637f, 1.0f, 1.57079637f, 0.636619747f, 1.0f}, 0.636619747f, 2e-7f},
        {0, 0.0, true, {1.0f, 1.0f, 1.57079637f, 0.636619747f, 1.0f}, 0.636619747f, 2e-7f},
        {0, 0.25, false, {1.37463701f, 1.0f, 2.09439516f, 0.477464795f, 1.33333337f}, NAN, 2e-7f},
        {1, 0.0, false, {1.6475629806518555f, 1.0f, 1.1941919326782227f, 0.8373863697052002f, 1.0f}, 0.6069570779800415f, 0.0f},
        {1, 0.0, true, {1.3796467781066895f, 1.0f, 1.1941919326782227f, 0.8373863697052002f, 1.0f}, 0.6069570779800415f, 0.0f},
        {1, 0.5, false, {1.2445882558822632f, 1.0f, 2.3883838653564453f, 0.4186931848526001f, 2.0f}, 0.30347853899002075f, 0.0f},
        {7, 0.5, false, {1.2445882558822632f, 1.0f, 2.3883838653564453f, 0.4186931848526001f, 2.0f}, 0.30347853899002075f, 0.0f},
        {2, 0.0, false, {2.0f, 1.0f, 1.0f, 0.5f, 1.0f}, 0.5f, 0.0f},
        {2, 0.0, true, {1.0f, 1.0f, 1.0f, 0.5f, 1.0f}, 0.5f, 0.0f},
        {2, 0.25, false, {1.6f, 1.0f, 1.3333334f, 0.375f, 1.3333334f}, NAN, 1e-7f},
        {2, 0.5, false, {1.3333334f, 1.0f, 2.0f, 0.25f, 2.0f}, NAN, 1e-7f},
        {2, 1.0, false, {1.0f, 1.0f, 1.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
        {3, 0.0, false, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 0.0f},
        {3, 0.0, true, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 0.0f},
        {3, 0.5, false, {1.3333334f, 1.0f, 2.0f, 0.5f, 2.0f}, 0.25f, 1e-7f},
        {3, 0.99999999995, false, {1.0f, 1.0f, 1.0f, 5e-11f, 1.0f}, 0.0f, 1e-7f},
        {4, 0.0, false, {3.1533482f, 1.0f, 3.1415927f, 0.31830987f, 1.0f}, NAN, 1e-6f},
        {4, 0.0, true, {1.0037419f, 1.0f, 3.1415927f, 0.31830987f, 1.0f}, NAN, 1e-6f},
        {4, 0.25, false, {2.049842f, 1.0f, 4.188790f, 0.2387324f, 1.333333f}, NAN, 2e-6f},
        {4, 0.5, false, {1.518461f, 1.0f, 6.283185f, 0.1591549f, 2.0f}, NAN, 2e-6f},
        {5, 0.0, false, {3.0f, 1.0f, 3.0f, 0.3333333432674408f, 1.0f}, NAN, 0.0f},
        {5, 0.0, true, {1.0f, 1.0f, 3.0f, 0.3333333432674408f, 1.0f}, NAN, 0.0f},
        {5, 0.25, false, {2.0f, 1.0f, 4.0f, 0.25f, 1.3333333730697632f}, NAN, 0.0f},
        {5, 0.5, false, {1.5f, 1.0f, 6.0f, 0.1666666716337204f, 2.0f}, NAN, 0.0f},
        {6, 0.0, false, {4.446808338165283f, 1.0f, 6.2831854820251465f, 0.15915493667125702f, 1.0f}, 0.2248803824186325f, 5e-7f},
        {6, 0.0, true, {0.7077314853668213f, 1.0f, 6.2831854820251465f, 0.15915493667125702f, 1.0f}, 0.2248803824186325f, 1e-7f},
        {8, 0.25, false, {2.38857f, 1.0f, 8.37758f, 0.119366f, 1.33333f}, NAN, 1e-5f},
        // Outside the table: the shaper passes the input through.
        {9, 0.0, false, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0.0f},
        {-1, 0.5, false, {1.0f, 1.0f, 2.0f, 0.5f, 2.0f}, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const YWaveShaper shaper = Filled(c.type, c.threshold, c.antialiased);
        EXPECT_EQ(shaper.Threshold, float(c.threshold));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(shaper.Coefficients[i], c.c[i], c.tolerance * std::fabs(c.c[i]))
                << "type " << c.type << " T " << c.threshold << " C" << i;
        if (!std::isnan(c.level))
        {
            EXPECT_NEAR(shaper.Level, c.level, c.tolerance) << "type " << c.type << " T " << c.threshold;
        }
    }
}

// The normalised gain brings the curve to 1 at full scale: C0 (T + Level) = 1; a clear
// Normalized flag keeps the gain at 1 and holds the curve's own level instead.
TEST(YWaveShaper, NormalisationMeetsFullScale)
{
    for (int type = 0; type <= 8; ++type)
        for (double threshold : {0.0, 0.1, 0.5, 0.9})
        {
            const YWaveShaper shaper = Filled(type, threshold, false);
            EXPECT_NEAR(shaper.Coefficients[0] * (shaper.Threshold + shaper.Level), 1.0f, 2e-7f) << "type " << type;
            EXPECT_EQ(shaper.Coefficients[1], 1.0f);
            const YWaveShaper raw = Filled(type, threshold, false, false);
            EXPECT_EQ(raw.Coefficients[0], 1.0f);
            EXPECT_EQ(raw.Coefficients[1], raw.Level);
        }
}

namespace
{
YWaveShaper Shaped(int32_t type, double knee, bool antialiasing)
{
    YWaveShaper shaper;
    shaper.SetShape(type, knee, antialiasing);
    return shaper;
}

float Shape(const YWaveShaper& shaper, float x)
{
    WaveshaperHistory state;
    return shaper.ProcessSample(state, x);
}
} // namespace

// Spot values of the curves, the fold, the knee and the identity types.
TEST(YWaveShaper, SetShapeSpotValues)
{
    const YWaveShaper soft = Shaped(0, 0.0, false);
    EXPECT_NEAR(Shape(soft, 0.5f), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(Shape(soft, -0.5f), -std::sqrt(0.5f), 1e-5);
    EXPECT_EQ(Shape(soft, 1.0f), 1.0f);
    EXPECT_EQ(Shape(soft, 3.0f), 1.0f);

    const YWaveShaper folder = Shaped(7, 0.0, true);
    EXPECT_EQ(folder.Antialiased, 0) << "folders are never anti-aliased";
    EXPECT_NEAR(Shape(folder, 1.5f), Shape(folder, 0.5f), 1e-6);
    EXPECT_NEAR(Shape(folder, 2.0f), 0.0f, 1e-6);
    EXPECT_NEAR(Shape(folder, 3.0f), 1.0f, 1e-6);

    const YWaveShaper knee = Shaped(4, 0.5, true);
    EXPECT_EQ(knee.Antialiased, 0) << "a knee turns anti-aliasing off";
    const double n = 1.0 / (0.5 + 0.5 / M_PI * std::tanh(M_PI));
    EXPECT_NEAR(Shape(knee, 0.25f), 0.25 * n, 1e-6);
    EXPECT_NEAR(Shape(knee, 1.0f), 1.0f, 1e-6);

    const double smallSignal[7] = {0.7071, 0.7059, 0.75, 0.8, 0.9206, 0.9286, 0.8936};
    for (int32_t type = 0; type < 7; ++type)
        EXPECT_NEAR(Shape(Shaped(type, 0.0, false), 0.5f), smallSignal[type], 1e-4) << type;

    for (int32_t type : {9, -1, 100})
    {
        const YWaveShaper identity = Shaped(type, 0.3, true);
        EXPECT_EQ(Shape(identity, 0.37f), 0.37f);
        float in[3] = {0.5f, -2.0f, 7.0f}, out[3];
        const float* ins[1] = {in};
        float* outs[1] = {out};
        WaveshaperHistory state;
        YWaveShaper copy = identity;
        copy.Process(&state, ins, outs, 3, 1, false, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0);
        EXPECT_EQ(out[2], 7.0f);
    }
}

// The global switch and the knee decide anti-aliasing; a repeated SetShape keeps the record.
TEST(YWaveShaper, AntialiasingFollowsTheSwitchAndRepeatsAreNoOps)
{
    EXPECT_EQ(Shaped(4, 0.0, true).Antialiased, 1);
    YWindowConfiguration::SetSaturationAntialiasing(false);
    EXPECT_EQ(Shaped(4, 0.0, true).Antialiased, 0);
    YWindowConfiguration::SetSaturationAntialiasing(true);

    YWaveShaper shaper = Shaped(2, 0.2, false);
    shaper.Coefficients[0] = 42.0f;
    shaper.SetShape(2, 0.2, false);
    EXPECT_EQ(shaper.Coefficients[0], 42.0f);
    shaper.SetShape(2, 0.3, false);
    EXPECT_NE(shaper.Coefficients[0], 42.0f);
}

// The anti-aliased output is the difference quotient of the antiderivative: along a slow
// ramp it follows the curve at the midpoint, also across full scale where the linear
// continuation takes over with the curve's saturation slope.
TEST(YWaveShaper, AntiderivativeSlopeIsTheCurve)
{
    for (int32_t type = 0; type < 7; ++type)
    {
        const YWaveShaper smooth = Shaped(type, 0.0, true);
        const YWaveShaper plain = Shaped(type, 0.0, false);
        ASSERT_EQ(smooth.Antialiased, 1);
        WaveshaperHistory state;
        const double step = 1.0 / 4096.0;
        double previous = -1.5;
        smooth.ProcessSample(state, float(previous));
        for (double v = previous + step; v <= 1.5; v += step)
        {
            const float y = smooth.ProcessSample(state, float(v));
            const float expected = Shape(plain, float((v + previous) / 2.0));
            ASSERT_NEAR(y, expected, 2e-3) << "type " << type << " at " << v;
            previous = v;
        }
        // A held input repeats the last slope.
        smooth.ProcessSample(state, 0.25f);
        const float held = smooth.ProcessSample(state, 0.25f);
        EXPECT_EQ(smooth.ProcessSample(state, 0.25f), held);
    }
}

// Block and per-sample forms agree, with and without ramps, through every kernel.
TEST(YWaveShaper, BlockAndSampleFormsAgree)
{
    std::vector<float> input(203);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(double(i) * 0.37) * 1.7);
    for (int32_t type = 0; type < 9; ++type)
        for (double knee : {0.0, 0.4})
            for (bool antialiasing : {false, true})
            {
                YWaveShaper block = Shaped(type, knee, antialiasing), sample = block;
                std::vector<float> a(input.size()), b(input.size());
                const float* ins[1] = {input.data()};
                float* outs[1] = {a.data()};
                WaveshaperHistory blockState, sampleState;
                block.Process(&blockState, ins, outs, int32_t(input.size()), 1, false, 0.8, 0.0, 1.25, 0.0, 0.3, 0.0);
                sample.Mix = 0.8f;
                sample.EvenHarmonics = 0.3f;
                for (size_t i = 0; i < input.size(); ++i)
                    b[i] = sample.ProcessSample(sampleState, float(1.25 * input[i]));
                for (size_t i = 0; i < input.size(); ++i)
                    ASSERT_NEAR(a[i], b[i], 2e-5) << "type " << type << " knee " << knee << " at " << i;

                // Ramped with zero steps equals the plain block.
                WaveshaperHistory rampState;
                outs[0] = b.data();
                YWaveShaper ramped = Shaped(type, knee, antialiasing);
                ramped.Process(&rampState, ins, outs, int32_t(input.size()), 1, true, 0.8, 0.0, 1.25, 0.0, 0.3, 0.0);
                for (size_t i = 0; i < input.size(); ++i)
                    ASSERT_NEAR(a[i], b[i], 2e-5) << "ramped type " << type << " at " << i;
            }

    // Mix 0 leaves the input as it is.
    YWaveShaper dry = Shaped(5, 0.0, false);
    dry.Mix = 0.0f;
    EXPECT_EQ(Shape(dry, 0.6f), 0.6f);
}

// The shaper's shape changes between blocks while a sine plays: anti-aliasing switched
// on, a mode changed with anti-aliasing on, and anti-aliasing back after plain blocks
// (the saturator's even harmonics gliding to 0). From the first sample after the change
// the output is that of a shaper that had the new shape all along, in block and ramped
// form: no anti-aliasing history of an earlier shape or kernel shows.
TEST(YWaveShaper, AChangeOfShapeGoesOnAsIfTheNewShapeHadAlwaysBeenThere)
{
    struct Setting
    {
        int32_t Type;
        bool Antialiasing;
    };
    struct Case
    {
        const char* Name;
        std::vector<Setting> Settings; // one after the other, each for a few blocks
    };
    const Case cases[] = {
        {"anti-aliasing switched on", {{3, false}, {3, true}}},
        {"mode changed with anti-aliasing on", {{3, true}, {4, true}}},
        {"anti-aliasing back after plain blocks", {{0, true}, {0, false}, {0, true}}},
        {"from the identity to a smooth curve", {{9, false}, {6, true}}},
    };
    constexpr int32_t Block = 64, BlocksPerShape = 5;
    for (const Case& c : cases)
        for (bool ramped : {false, true})
        {
            SCOPED_TRACE(std::string(c.Name) + (ramped ? ", ramped" : ""));
            const Setting last = c.Settings.back();
            YWaveShaper shaper, reference;
            reference.SetShape(last.Type, 0.0, last.Antialiasing);
            WaveshaperHistory state, referenceState;
            double deviation = 0; // after the last change, from the reference
            int32_t start = 0;
            for (const Setting& setting : c.Settings)
            {
                shaper.SetShape(setting.Type, 0.0, setting.Antialiasing);
                for (int32_t b = 0; b < BlocksPerShape; ++b, start += Block)
                {
                    float in[Block], out[Block], expected[Block];
                    for (int32_t i = 0; i < Block; ++i)
                        in[i] = float(0.5 * std::sin(2.0 * M_PI * 110.0 * (start + i) / 48000.0));
                    const float* ins[1] = {in};
                    float* outs[1] = {out};
                    float* expectedOuts[1] = {expected};
                    shaper.Process(&state, ins, outs, Block, 1, ramped, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0);
                    reference.Process(&referenceState, ins, expectedOuts, Block, 1, ramped, 1.0, 0.0, 1.0, 0.0, 0.0,
                                      0.0);
                    if (&setting == &c.Settings.back())
                        for (int32_t i = 0; i < Block; ++i)
                            deviation = std::max(deviation, double(std::fabs(out[i] - expected[i])));
                }
            }
            EXPECT_LE(deviation, 1e-6);
        }
}

// The steady entry gives Process's bits at unit gain without ramps: outputs and every
// history field, two channels in and out of place, every length from 0 to past a few
// packs, every shape type (the identity included), with and without knee and
// anti-aliasing, and across a change of shape (the histories primed in the first block).
TEST(YWaveShaper, SteadyEntryGivesTheBlockFormsBits)
{
    constexpr int32_t Longest = 41;
    std::vector<float> input(2 * Longest + 2); // each round starts one sample on
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(double(i) * 0.61) * 1.3);
    const auto same = [](const WaveshaperHistory& a, const WaveshaperHistory& b) {
        return a.PreviousInput == b.PreviousInput && a.PreviousIntegral == b.PreviousIntegral &&
               a.PreviousQuotient == b.PreviousQuotient && a.LastInput == b.LastInput;
    };
    for (int32_t type = 0; type < 10; ++type)
        for (double knee : {0.0, 0.3})
            for (bool antialiasing : {false, true})
                for (bool inPlace : {false, true})
                    for (int32_t n = 0; n <= Longest; ++n)
                    {
                        SCOPED_TRACE("type " + std::to_string(type) + " knee " + std::to_string(knee) +
                                     (antialiasing ? " anti-aliased" : "") + (inPlace ? " in place" : "") +
                                     " length " + std::to_string(n));
                        YWaveShaper steady = Shaped((type + 3) % 10, 0.0, true), block = steady;
                        WaveshaperHistory steadyStates[2], blockStates[2];
                        std::vector<float> steadyOut(input.size()), blockOut(input.size());
                        // A block of the first shape, then the shape in test over two blocks.
                        for (int32_t round = 0; round < 3; ++round)
                        {
                            if (round == 1)
                            {
                                steady.SetShape(type, knee, antialiasing);
                                block.SetShape(type, knee, antialiasing);
                            }
                            const int32_t length = round == 0 ? Longest : n;
                            const float* ins[2] = {input.data() + round, input.data() + Longest + round};
                            float* steadyOuts[2] = {steadyOut.data(), steadyOut.data() + Longest};
                            float* blockOuts[2] = {blockOut.data(), blockOut.data() + Longest};
                            if (inPlace)
                                for (int32_t c = 0; c < 2; ++c)
                                {
                                    std::copy(ins[c], ins[c] + length, steadyOuts[c]);
                                    std::copy(ins[c], ins[c] + length, blockOuts[c]);
                                }
                            const float* steadyIns[2] = {steadyOuts[0], steadyOuts[1]};
                            const float* blockIns[2] = {blockOuts[0], blockOuts[1]};
                            steady.ProcessSteady(steadyStates, inPlace ? steadyIns : ins, steadyOuts, length, 2, 0.7,
                                                 0.4);
                            block.Process(blockStates, inPlace ? blockIns : ins, blockOuts, length, 2, false, 0.7, 0.0,
                                          1.0, 0.0, 0.4, 0.0);
                            ASSERT_EQ(steady.Mix, block.Mix);
                            ASSERT_EQ(steady.EvenHarmonics, block.EvenHarmonics);
                            for (int32_t c = 0; c < 2; ++c)
                            {
                                ASSERT_TRUE(same(steadyStates[c], blockStates[c])) << "round " << round << " channel " << c;
                                for (int32_t i = 0; i < length; ++i)
                                    ASSERT_EQ(steadyOuts[c][i], blockOuts[c][i])
                                        << "round " << round << " channel " << c << " at " << i;
                            }
                        }
                    }
}
