/*
 * Checks the generator from outside: tests set public fields, mostly in the Edited block, render
 * one cycle and compare samples with catalogue tables or with formulas worked out in the test.
 * Settings reach the output by two routes. Render() goes from Edited straight into a buffer, while
 * GetWaveform() shows the generator's own table, which follows Edited only after
 * CopyEditedSettings() and then UpdateWaveform(). Many tests switch Normalize off so that a gain
 * does not hide the raw values. The last two tests cover the parameter value that holds a shape
 * position and shows it as a caption.
 */
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// The literals in the tests (2048 for a quarter cycle, 4096 for half, 8191 for the last sample)
// assume that this is 8192, so they have to change along with it.
constexpr int N = YSignalGenerator::Length;

std::string Text(const YString& text)
{
    return text.ToUtf8();
}

// GoogleTest builds a new fixture for each test, so fields changed on the generator do not carry
// over from one test to the next.
class SignalGenerator : public ::testing::Test
{
protected:
    // Renders the edited block through the preview path and returns the samples.
    std::vector<float> Render()
    {
        // The buffer has exactly one cycle and no guard points. Rendering also writes back into
        // the generator: tests below read the limited Edited values and ShapeFraction afterwards.
        std::vector<float> out(N);
        generator->RenderEditedPreview(out.data());
        return out;
    }

    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
};

TEST_F(SignalGenerator, NewGeneratorHoldsOneSineCycleWithGuardPoints)
{
    const float* w = generator->GetWaveform();
    EXPECT_EQ(w[2048], 1.0f);
    EXPECT_EQ(w[6144], -1.0f);
    // With interpolation on, the samples just outside the cycle continue it round the end, so a
    // reader between 8191 and 8192 needs no wrap. The table pointer therefore has valid elements
    // at -1, 8192 and 8193.
    EXPECT_EQ(w[8192], w[0]);
    EXPECT_EQ(w[8193], w[1]);
    EXPECT_EQ(w[-1], w[8191]);
    EXPECT_EQ(generator->TableRef.Table, w);
    EXPECT_EQ(generator->TableRef.Length, 8192.0);

    // Without interpolation the guard points repeat the nearest edge sample instead. The saw suits
    // this check because its two ends lie far apart, near -1 and 1, so a wrapped guard could not
    // pass for a held one.
    generator->Interpolate10 = false;
    generator->Edited.Shape = 13.0;
    generator->CopyEditedSettings();
    // The pointer w was taken before this update and is read after it, so the update must refill
    // the table in place rather than move it.
    generator->UpdateWaveform();
    EXPECT_EQ(w[8192], w[8191]);
    EXPECT_EQ(w[8193], w[8191]);
    EXPECT_EQ(w[-1], w[0]);
}

TEST_F(SignalGenerator, ResetWithoutUpdateKeepsTheTable)
{
    generator->Edited.Shape = 13.0;
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    const float saw = generator->GetWaveform()[100];
    // Reset(false) puts the settings back but leaves the old samples in place until the next
    // UpdateWaveform(). Sample 100 tells the two apart: about 0.98 in the saw and 0.08 in the
    // sine.
    generator->Reset(false);
    EXPECT_EQ(generator->GetWaveform()[100], saw);
    generator->UpdateWaveform();
    EXPECT_NE(generator->GetWaveform()[100], saw);
}

TEST(YSignalGeneratorShapeText, Captions)
{
    // Positions outside 0 to 15 take the caption of the nearest end, and NaN that of position 0.
    // Positions 0.4% away from a whole shape, such as 5.004 and 5.996, give the single name, not a
    // mix with a 0% share.
    const struct
    {
        double position;
        const char* text;
    } cases[] = {{15, "Mess"},       {0, "Exponential"}, {5.004, "Sine"}, {5.996, "Harmonics"},
                 {-3, "Exponential"}, {5.3, "70% Sine, 30% Harmonics"},   {14.5, "50% Noise, 50% Mess"},
                 {99, "Mess"},        {NAN, "Exponential"}};
    for (const auto& c : cases)
        EXPECT_EQ(Text(YSignalGenerator::ShapeText(c.position)), c.text) << c.position;
}

TEST_F(SignalGenerator, ShapeMorphsBetweenNeighbouringTablesAndIsStoredClamped)
{
    generator->Normalize = false;
    generator->Edited.Shape = 6.25;
    std::vector<float> out = Render();
    const YShapeCatalogue& c = YShapeCatalogue::Get();
    // A stride of 97 shares no factor with 8192, so the checked samples fall at varied places
    // instead of on the same binary fractions of the cycle.
    for (int i = 0; i < N; i += 97)
        ASSERT_NEAR(out[size_t(i)], 0.75 * c.GetTable(6)[i] + 0.25 * c.GetTable(7)[i], 1e-6);
    EXPECT_DOUBLE_EQ(generator->ShapeFraction, 0.25);

    generator->Edited.Shape = 20.0;
    out = Render();
    // The limited position is written back to Edited. At the upper end the pair is tables 14 and
    // 15 with fraction 1, not 15 with fraction 0, so no table beyond 15 is needed.
    EXPECT_EQ(generator->Edited.Shape, 15.0);
    EXPECT_EQ(generator->ShapeFraction, 1.0);
    for (int i = 0; i < N; i += 97)
        ASSERT_EQ(out[size_t(i)], c.GetTable(15)[i]);
}

TEST_F(SignalGenerator, PlainSineRendersTheTableExactly)
{
    // Normalize keeps its default here, which is on. The sine already peaks at 1, so the gain has
    // to be exactly 1 for the samples to match bit for bit.
    std::vector<float> out = Render();
    for (int i = 0; i < N; ++i)
        ASSERT_EQ(out[size_t(i)], YShapeCatalogue::Get().GetTable(5)[i]);
}

TEST_F(SignalGenerator, StepsFollowCountsTypesAndBase)
{
    generator->Normalize = false;
    // At depth 1 the steps replace the shape completely. The defaults are eight flat steps of 1024
    // samples that alternate between 1 and -1.
    generator->Edited.StepDepth = 1.0;
    std::vector<float> out = Render();
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 1024; ++j)
            ASSERT_EQ(out[size_t(k * 1024 + j)], k % 2 ? -1.0f : 1.0f);

    std::vector<float> steps(N);
    // Step k starts at k * 8192 / 3 rounded down, which gives 0, 2730 and 5461, so the steps
    // differ by one sample in length but leave no gap.
    generator->StepItemCount = 3;
    generator->Edited.StepValues[0] = 0.5;
    generator->Edited.StepValues[1] = 0.25;
    generator->Edited.StepValues[2] = -0.5;
    generator->StepTypes[1] = 1; // linear up
    generator->StepTypes[2] = 15; // step left
    // The last argument scales the step values: 0.5, 0.25 and -0.5 become 0.25, 0.125 and -0.25,
    // the figures expected below.
    generator->RenderSteps(generator->Edited, steps.data(), 0.5);
    // Lengths 2730, 2731, 2731.
    EXPECT_EQ(steps[2729], 0.25f);
    const float* up = YShapeCatalogue::Get().GetStepShape(1);
    const float* stepLeft = YShapeCatalogue::Get().GetStepShape(15);
    for (int j = 0; j < 2731; j += 13)
    {
        // With the lowest base, a step shape runs from -1 (shape 0) up to the scaled value (shape
        // 1). The integer division spreads the 1024 shape entries over the 2731 samples of the
        // step.
        ASSERT_FLOAT_EQ(steps[size_t(2730 + j)], float(up[j * 1024 / 2731] * (0.125 + 1) - 1));
        ASSERT_FLOAT_EQ(steps[size_t(5461 + j)], float(stepLeft[j * 1024 / 2731] * (-0.25 + 1) - 1));
    }
    // With the other base a shape starts from 0, so the expected value is simply shape times
    // scaled value; sample 2000 of the step reads shape entry 749.
    generator->StepBaseLowest = false;
    generator->RenderSteps(generator->Edited, steps.data(), 0.5);
    EXPECT_FLOAT_EQ(steps[2730 + 2000], float(up[2000 * 1024 / 2731] * 0.125));

    // Counts and types outside the arrays are limited, never read out of bounds.
    generator->StepItemCount = 1000;
    generator->StepTypes[0] = 99;
    generator->RenderSteps(generator->Edited, steps.data(), 1.0);
    generator->StepItemCount = 0;
    generator->RenderSteps(generator->Edited, steps.data(), 1.0);
    // A count of 0 acts as one step over the whole cycle, so sample 4096 reads entry 4096 * 1024 /
    // 8192 = 512. Type 99 is limited to 36, and 0.5 is the first step value at scale 1.
    EXPECT_EQ(steps[4096], float(YShapeCatalogue::Get().GetStepShape(36)[512] * 0.5));
    // Keeps the previous check from passing merely because both sides are zero.
    EXPECT_NE(steps[4096], 0.0f);
}

TEST_F(SignalGenerator, SourcesMixByTheirDepths)
{
    generator->Normalize = false;
    const YShapeCatalogue& c = YShapeCatalogue::Get();
    // The table is fetched anew for each sample, so repeated calls have to return the same storage
    // with its contents kept. The sine does not repeat in step with the cycle, which makes a
    // misplaced read visible.
    for (int i = 0; i < N; ++i)
        generator->MakeCustomSampleTable()[i] = 0.5f * std::sin(6.0 * i);
    generator->CustomSample = true;

    // The custom sample is mixed in last, so at depth 1 it hides the steps even though they are at
    // half depth.
    generator->Edited.CustomSampleDepth = 1.0;
    generator->Edited.StepDepth = 0.5;
    std::vector<float> out = Render();
    for (int i = 0; i < N; i += 31)
        ASSERT_EQ(out[size_t(i)], generator->GetCustomSampleTable()[i]);

    // Partial custom sample, partial steps, custom shape off: Morph, then steps, then sample.
    generator->Edited.CustomSampleDepth = 0.25;
    out = Render();
    std::vector<float> steps(N);
    generator->RenderSteps(generator->Edited, steps.data(), 0.5);
    for (int i = 0; i < N; i += 31)
    {
        const double morph = c.GetTable(5)[i];
        // The step depth acts twice: RenderSteps() has scaled the values by 0.5 and the mix
        // weights them by 0.5 again, so a flat step of 1 adds 0.25 before the custom sample takes
        // its share.
        const double withSteps = morph * 0.5 + steps[size_t(i)] * 0.5;
        ASSERT_NEAR(out[size_t(i)], withSteps * 0.75 + generator->GetCustomSampleTable()[i] * 0.25, 1e-6);
    }

    // Without a custom sample the stored depth becomes 0.
    generator->CustomSample = false;
    generator->Edited.CustomSampleDepth = 0.7;
    Render();
    EXPECT_EQ(generator->Edited.CustomSampleDepth, 0.0);

    // The custom shape at full depth: the default four-point curve.
    generator->Edited.StepDepth = 0.0;
    generator->Edited.EnvelopeDepth = 1.0;
    out = Render();
    EXPECT_NEAR(out[2048], 1.0, 1e-5);
    EXPECT_NEAR(out[6144], -1.0, 1e-5);
    // Half the peak at an eighth of the cycle shows that the curve is straight between its points;
    // the sine would give about 0.71 here.
    EXPECT_NEAR(out[1024], 0.5, 1e-5);
}

TEST_F(SignalGenerator, PhaseRotatesByWholeSamples)
{
    generator->Edited.Shape = 13.0;
    const std::vector<float> plain = Render();
    generator->Edited.Phase = 0.25;
    std::vector<float> out = Render();
    // A positive phase delays the cycle: 0.25 moves sample 0 to index 0.25 * 8192 = 2048, and the
    // samples pushed past the end return at the front.
    EXPECT_EQ(out[2048], plain[0]);
    EXPECT_EQ(out[0], plain[8192 - 2048]);
    // A whole turn in either direction is a rotation by 8192 samples and must give the same cycle
    // exactly.
    for (double phase : {1.0, -1.0})
    {
        generator->Edited.Phase = phase;
        EXPECT_EQ(Render(), plain);
    }
    generator->Edited.Phase = -0.25;
    out = Render();
    EXPECT_EQ(out[0], plain[2048]);
}

TEST_F(SignalGenerator, SkewAndFullSkewBendThePhase)
{
    generator->Normalize = false;
    generator->Edited.Shape = 13.0; // the saw: value = 1 - i / 4096, so a read position shows
    const float* saw = YShapeCatalogue::Get().GetTable(13);
    // Reads the saw at a fractional position by linear interpolation. At 8191 the neighbour wraps
    // to index 0, but its weight is then 0.
    auto readAt = [&](double p) {
        const int j = int(p);
        return saw[j] + (saw[(j + 1) % N] - saw[j]) * (p - j);
    };
    generator->Edited.Skew = 0.5;
    std::vector<float> out = Render();
    // Skew s gives k = 3^s, here about 1.73. The cubic below maps 0, 0.5 and 1 to themselves
    // whatever k is, and k is its slope at both ends; skew 0 makes k 1 and the curve a straight
    // line.
    const double k = std::pow(3.0, 0.5);
    for (int i : {0, 1000, 4000, 8191})
    {
        const double x = i / 8191.0;
        const float y = float((2 * k - 2) * x * x * x + (3 - 3 * k) * x * x + k * x);
        EXPECT_NEAR(out[size_t(i)], readAt(double(y) * 8191), 1e-6) << i;
    }
    generator->Edited.Skew = 0.0;
    generator->Edited.FullSkew = -0.5;
    out = Render();
    // Full skew bends the cycle in one direction only, so the middle moves too: with q about 3.16,
    // sample 4000 reads from about position 7207.
    const double q = std::pow(10.0, 0.5);
    for (int i : {0, 1000, 4000, 8190})
        EXPECT_NEAR(out[size_t(i)], readAt(8191 - std::pow(1 - i / 8191.0, q) * 8191), 1e-6) << i;
}

TEST_F(SignalGenerator, HalveMovesTheMidPoint)
{
    generator->Normalize = false;
    generator->Edited.Shape = 13.0;
    const float* b = YShapeCatalogue::Get().GetTable(13);
    // The middle of the shape moves to index 4096 + Halve * 4094: 8190 for 1, 2 for -1. Two
    // samples are left for the squeezed half, enough to hold both its first and its last value.
    generator->Edited.Halve = 1.0;
    std::vector<float> out = Render();
    EXPECT_EQ(out[0], b[0]);
    EXPECT_EQ(out[8189], b[4095]);
    EXPECT_EQ(out[8190], b[4096]);
    EXPECT_EQ(out[8191], b[8191]);
    generator->Edited.Halve = -1.0;
    out = Render();
    EXPECT_EQ(out[0], b[0]);
    EXPECT_EQ(out[1], b[4095]);
    EXPECT_EQ(out[2], b[4096]);
    EXPECT_EQ(out[8191], b[8191]);
    generator->Edited.Halve = 0.5;
    out = Render();
    // For 0.5 the offset is 0.5 * 4094 = 2047. Samples below m cover the first half of the shape,
    // those from m on the second.
    const int m = 4096 + 2047;
    EXPECT_EQ(out[m - 1], b[4095]);
    EXPECT_EQ(out[m], b[4096]);
    // Values beyond one half-cycle either way stay inside the cycle.
    generator->Edited.Halve = 7.0;
    out = Render();
    EXPECT_EQ(out[8190], b[4096]);
}

TEST_F(SignalGenerator, AddedHarmonicsAreFasterCopiesOfTheShape)
{
    generator->Normalize = false;
    const float* sine = YShapeCatalogue::Get().GetTable(5);
    generator->Edited.Harmonic[1] = 0.5;      // order 3
    generator->Edited.HarmonicPhase[1] = 0.25;
    generator->Fundamental = 0.5;
    std::vector<float> out = Render();
    for (int i = 0; i < N; i += 53)
    {
        // The harmonic's phase of 0.25 is added to the read position as 2048 samples. It thus
        // advances the copy, whereas the main Phase delays the cycle.
        const int j = (2048 + 3 * i) % N;
        ASSERT_NEAR(out[size_t(i)], 0.5 * sine[i] + 0.5 * sine[j], 1e-6);
    }
    // -0.75 is an offset of -6144 samples, which wraps to 2048, so the result must equal the
    // earlier one exactly.
    generator->Edited.HarmonicPhase[1] = -0.75; // a negative phase wraps the same way
    EXPECT_EQ(Render(), out);
}

TEST_F(SignalGenerator, TransfersSmoothingPostAndInvert)
{
    generator->Normalize = false;
    // Phase transfer: the identity curve reads the shape back.
    generator->TransformEnable = true;
    // Each stage in this test is switched off again before the next begins, so a failure points to
    // one stage.
    std::vector<float> out = Render();
    EXPECT_NEAR(out[2048], 1.0, 1e-3);
    generator->TransformEnable = false;

    // Amplitude transfer: the identity curve leaves values.
    generator->AmplitudeTransformEnable = true;
    out = Render();
    EXPECT_NEAR(out[2048], 1.0, 1e-6);
    EXPECT_NEAR(out[6144], -1.0, 1e-6);
    generator->AmplitudeTransformEnable = false;

    // Post: 0.75 scaled by 2 wraps to -0.5; without wrap it is clamped.
    generator->Edited.Shape = 13.0; // saw: sample 1024 is 0.75
    generator->Edited.PostEnable = true;
    generator->Edited.PostScale = 2.0;
    generator->Edited.PostWrap = true;
    out = Render();
    // The scaled value 1.5 lies 0.5 above the upper limit, so wrapping takes off the full range of
    // 2 and comes back in from -1.
    EXPECT_FLOAT_EQ(out[1024], -0.5f);
    generator->Edited.PostWrap = false;
    out = Render();
    EXPECT_EQ(out[1024], 1.0f);
    generator->Edited.PostEnable = false;

    generator->Invert = true;
    out = Render();
    EXPECT_EQ(out[1024], -0.75f);
    generator->Invert = false;

    // Smoothing keeps a constant and a cycle's mean, and flattens the saw's jump.
    generator->Edited.Smoothness = 0.5;
    out = Render();
    // The saw jumps from nearly -1 at the last sample to 1 at the first. A value near 0 at index 0
    // means that smoothing averages across the end of the cycle.
    EXPECT_NEAR(out[0], 0.0, 0.05);
    double mean = 0;
    for (float v : out)
        mean += v;
    EXPECT_NEAR(mean / N, 0.0, 1e-3);
}

TEST_F(SignalGenerator, NormalizeLimitsTheGainToTen)
{
    generator->CustomSample = true;
    generator->Edited.CustomSampleDepth = 1.0;
    for (int i = 0; i < N; ++i)
        generator->MakeCustomSampleTable()[i] = 0.05f;
    std::vector<float> out = Render();
    // Bringing a peak of 0.05 up to 1 would take a gain of 20; the limit of 10 gives 0.05 * 10 =
    // 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // A silent cycle has a peak of 0 and has to stay silent rather than turn into the result of a
    // division by zero.
    std::fill_n(generator->MakeCustomSampleTable(), N, 0.0f);
    out = Render();
    EXPECT_EQ(out[100], 0.0f);
}

TEST_F(SignalGenerator, ConvertToHarmonicsKeepsTheSine)
{
    generator->ConvertToHarmonics();
    EXPECT_EQ(generator->Mode, 1);
    EXPECT_EQ(generator->HarmonicCount, 256);
    EXPECT_NEAR(generator->EditedHarmonics.Magnitudes[0], 1.0, 1e-6);
    EXPECT_NEAR(generator->EditedHarmonics.Phases[0], 0.0f, 1e-6);
    for (int k = 1; k < 256; ++k)
    {
        ASSERT_LT(generator->EditedHarmonics.Magnitudes[k], 0.01);
        // The phase of a partial with almost no magnitude would be numerical noise, so the
        // conversion is expected to leave exactly 0 there.
        ASSERT_EQ(generator->EditedHarmonics.Phases[k], 0.0f);
    }
    const float* sine = YShapeCatalogue::Get().GetTable(5);
    for (int i = 0; i < N; i += 7)
        ASSERT_NEAR(generator->GetWaveform()[i], sine[i], 1e-5);
    // A second conversion in harmonics mode does nothing.
    generator->EditedHarmonics.Magnitudes[3] = 0.5f;
    generator->ConvertToHarmonics();
    EXPECT_EQ(generator->EditedHarmonics.Magnitudes[3], 0.5f);
}

TEST_F(SignalGenerator, CopyWaitsForTheLockThatRendersHold)
{
    // An owner holding the generator lock (as its processing does) keeps a copy out.
    YLock* lock = generator->GetLock();
    // This stops the test before the thread exists. Once it runs, only EXPECT checks are used,
    // because returning early with an unjoined std::thread would terminate the program.
    ASSERT_TRUE(lock->Lock(true, true, false));
    generator->Edited.Shape = 9.0;
    std::atomic<bool> copied{false};
    // The copy runs on a second thread so that it can block while this one holds the lock.
    std::thread editor([&] {
        generator->CopyEditedSettings();
        copied = true;
    });
    // Gives the copy time to go wrong. A thread that starts late can only hide a failure here, not
    // cause one.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(copied.load());
    EXPECT_EQ(generator->Working.Shape, 5.0);
    // The lock has to be released before the join, since the editor thread cannot finish while it
    // waits for it.
    lock->Unlock(true);
    editor.join();
    EXPECT_EQ(generator->Working.Shape, 9.0);
}

TEST_F(SignalGenerator, PresetRandomizeChangesNothingInNormalMode)
{
    // A copy, not a reference, so that it keeps the values from before the calls.
    const YSignalGenerator::GeneratorBlock before = generator->EditedHarmonics.Generator;
    const int64_t seed = generator->Seed;
    generator->Randomize();
    EXPECT_EQ(generator->Seed, seed);
    EXPECT_EQ(generator->EditedHarmonics.Generator.Harmonicity, before.Harmonicity);
    generator->Mode = 1;
    generator->Randomize();
    // In harmonics mode a run may leave one of the two values as it was, but not both.
    EXPECT_NE(generator->Seed == seed && generator->EditedHarmonics.Generator.Harmonicity == before.Harmonicity, true);
}
TEST_F(SignalGenerator, PresetManagerStoresAndRandomizes)
{
    TemporaryFolder folder;
    EXPECT_EQ(Text(generator->Presets.GetPresetType()), "YSignalGenerator");
    generator->Presets.SetTarget(generator.get(), YString::Literal("YSignalGenerator"), nullptr,
                                 folder.Path("generator.presets"));
    generator->Mode = 1;
    generator->Presets.CreatePreset(nullptr, YString::Literal("Bright"), false, true);
    // Changes the mode after storing it, so that finding 1 again below proves that the preset was
    // loaded.
    generator->Mode = 0;
    ASSERT_TRUE(generator->Presets.LoadRelativePreset(nullptr, 1));
    EXPECT_EQ(generator->Mode, 1);
    EXPECT_EQ(Text(generator->Presets.GetCurrentPreset().Name), "Bright");

    // Every randomizer run (here one without presets enough to mix) marks the harmonics.
    generator->HarmonicsDirty = false;
    generator->Presets.GenerateRandomSettings();
    EXPECT_TRUE(generator->HarmonicsDirty);
}
} // namespace

#include "generators/YSignalGeneratorShapeValue.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

TEST(YSignalGeneratorShapeValue, TextsAreShapeCaptions)
{
    YSignalGeneratorShapeValue value;
    EXPECT_EQ(value.GetValue(), 5.0);
    EXPECT_EQ(value.GetDefault(), 5.0);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "Sine");
    value.SetValue(5.3);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "70% Sine, 30% Harmonics");
    // Formats a given normalized position over the range 0 to 15 and does not depend on the value
    // currently held.
    EXPECT_EQ(value.NormalizedToText(1.0).ToUtf8(), "Mess");
    EXPECT_EQ(value.NormalizedToText(0.0).ToUtf8(), "Exponential");
    value.SetValue(40.0);
    EXPECT_EQ(value.GetValue(), 15.0);
}

TEST(YSignalGeneratorShapeValue, PositionsKeepToTheStepThatADescriptionMayChange)
{
    YSignalGeneratorShapeValue value;
    EXPECT_EQ(value.GetRoundingStep(), 0.01);
    value.SetValue(5.304);
    EXPECT_DOUBLE_EQ(value.GetValue(), 5.3);
    // One third of the range 0 to 15.
    EXPECT_TRUE(value.SetNormalized(1.0 / 3.0)); // position 5 exactly
    EXPECT_DOUBLE_EQ(value.GetValue(), 5.0);

    YDataNode element;
    element.SetAttribute(YHashedString("step"), YVariant(0.25));
    element.SetAttribute(YHashedString("value"), YVariant(7.4));
    value.LoadDescription(element);
    // The new step has to apply to the value from the same description: 7.4 / 0.25 = 29.6 rounds
    // to 30 steps, which is 7.5. The former step of 0.01 would have left 7.4.
    EXPECT_EQ(value.GetValue(), 7.5);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "50% More harmonics, 50% Disharmonics");
}
