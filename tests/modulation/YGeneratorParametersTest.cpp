#include "core/YEventSubscriber.h"
#include "generators/YSignalGenerator.h"
#include "modulation/YGeneratorParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Listener : YEventSubscriber
{
    void OnSettings(YSignalGeneratorEventArgs&) {}
};

class GeneratorParameters : public ::testing::Test
{
protected:
    GeneratorParameters() { generator.SettingsChanged.Subscribe(&listener, &Listener::OnSettings); }
    ~GeneratorParameters() override { generator.SettingsChanged.CancelPending(); }

    YSignalGenerator generator;
    Listener listener;
};

TEST_F(GeneratorParameters, ChangesMarkTheGeneratorAndPostOnce)
{
    YNotifyingPercentParameter step(0.0, -1.0, 1.0);
    step.Generator = &generator;
    step.NotifyChanged(0.75);
    EXPECT_DOUBLE_EQ(step.GetProcessing(), 0.5);
    EXPECT_TRUE(generator.WaveformDirty);
    EXPECT_FALSE(generator.HarmonicsDirty);

    YGeneratorPercentParameter harmonicity(0.5, -1.0, 1.0);
    harmonicity.Generator = &generator;
    harmonicity.NotifyChanged(0.25);
    EXPECT_TRUE(generator.HarmonicsDirty);
    EXPECT_EQ(generator.SettingsChanged.GetPendingCount(), 1);

    YGeneratorSwitchParameter invert;
    invert.Generator = &generator;
    generator.HarmonicsDirty = true;
    invert.NotifyChanged(1.0);
    EXPECT_FALSE(generator.HarmonicsDirty);
    EXPECT_EQ(generator.SettingsChanged.GetPendingCount(), 1);
}

TEST_F(GeneratorParameters, ApplyCopiesTheEditedSettings)
{
    YNotifyingPercentParameter depth;
    depth.Generator = &generator;
    generator.Edited.StepDepth = 0.4;
    depth.ApplyValue();
    EXPECT_EQ(generator.Working.StepDepth, 0.4);

    YGeneratorPointParameter level;
    level.Generator = &generator;
    generator.EditedHarmonics.Magnitudes[3] = 0.3f;
    level.NotifyChanged(1.0 / 3.0);
    EXPECT_EQ(level.GetProcessing(), double(float(1.0 / 3.0)));
    level.ApplyValue();
    EXPECT_EQ(generator.WorkingHarmonics.Magnitudes[3], 0.3f);
    EXPECT_EQ(level.GetValue().GetInc(), double(0.00025f));
}

TEST_F(GeneratorParameters, HarmonicSettingRegeneratesTheEditedHarmonics)
{
    YGeneratorPercentParameter fullness(0.0, 0.0, 1.0);
    fullness.Generator = &generator;
    generator.EditedHarmonics.Generator.Fullness = 1.0;
    generator.EditedHarmonics.Magnitudes[0] = 0.0f;
    fullness.SetNormalized(0.5);
    EXPECT_GT(generator.EditedHarmonics.Magnitudes[0], 0.0f);
}

TEST_F(GeneratorParameters, CustomShapePointsByFours)
{
    YCustomShapeProvider provider(&generator);
    provider.NotifyChanged(4 * 1 + 1, 0.25); // point 1, level
    EXPECT_DOUBLE_EQ(generator.Envelope.GetPoint(1).Y, -0.5);
    EXPECT_DOUBLE_EQ(provider.GetNormalized(5), 0.25);

    // A point number beyond the points changes nothing but still marks and posts.
    generator.WaveformDirty = false;
    generator.SettingsChanged.CancelPending();
    const int32_t counter = generator.Envelope.GetChangeCounter();
    provider.NotifyChanged(4 * 10, 0.5);
    EXPECT_EQ(generator.Envelope.GetChangeCounter(), counter);
    EXPECT_TRUE(generator.WaveformDirty);
    EXPECT_EQ(generator.SettingsChanged.GetPendingCount(), 1);
    EXPECT_EQ(provider.GetNormalized(4 * 10), 0.0);
}

TEST(YGeneratorParameterBlocks, Defaults)
{
    YGeneratorPercentBlock percent;
    for (const YNotifyingPercentParameter& p : percent.Parameters)
    {
        EXPECT_EQ(p.GetValue().GetMin(), 0.0);
        EXPECT_EQ(p.GetValue().GetMax(), 1.0);
        EXPECT_EQ(p.GetValue().GetDefault(), 0.0);
        EXPECT_EQ(p.GetSmoothingTime(), 1.7e308);
        EXPECT_EQ(p.Generator, nullptr);
    }
    YGeneratorPointBlock points;
    EXPECT_EQ(points.Parameters[63].GetValue().GetMaxInc(), double(0.0025f));
    EXPECT_EQ(points.Parameters[0].Generator, nullptr);
}
} // namespace

#include "support/AllocationCounter.h"

TEST(YSignalGeneratorRebuild, HarmonicsAndPlainShapeRebuildsAllocateNothingOnceWarm)
{
    YSignalGenerator generator;
    generator.Mode = 1;
    generator.HarmonicCount = 256;
    generator.UpdateWaveform(); // takes an FFT cell and pool memory once
    int64_t before = CountedAllocations();
    for (int run = 0; run < 3; ++run)
        generator.UpdateWaveform();
    EXPECT_EQ(CountedAllocations(), before);

    generator.Mode = 0;
    generator.Edited.Shape = 6.5;
    generator.CopyEditedSettings();
    generator.UpdateWaveform();
    before = CountedAllocations();
    generator.UpdateWaveform();
    EXPECT_EQ(CountedAllocations(), before);
}
