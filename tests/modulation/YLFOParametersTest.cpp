#include "ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Expected
{
    const char* name;
    YNumericParameter* parameter;
    double min, max, defaultValue;
};

void ExpectSetUp(const Expected& e)
{
    SCOPED_TRACE(e.name);
    const YValueParameter& value = e.parameter->GetValue();
    EXPECT_EQ(e.parameter->GetName().ToUtf8(), e.name);
    EXPECT_FALSE(e.parameter->HasFlag(Stored)); // the modulator stores it
    EXPECT_NEAR(value.GetMin(), e.min, 1e-12);
    EXPECT_NEAR(value.GetMax(), e.max, 1e-12);
    EXPECT_NEAR(value.GetDefault(), e.defaultValue, 1e-12);
    EXPECT_NEAR(value.GetValue(), e.defaultValue, 1e-12);
    EXPECT_NEAR(e.parameter->GetProcessing(), e.defaultValue, 1e-12);
}
}

TEST(YLFOParameters, EveryModeGroupGetsItsNamesRangesAndDefaults)
{
    ModulatorRig rig(1);
    YLFO& m = *rig.LFO;
    auto& f = m.FollowerPart;
    auto& e = m.EnvelopePart;
    auto& r = m.RandomizerPart;
    auto& p = m.PitchPart;
    const Expected table[] = {
        {"Frequency", &m.Frequency, 0.001, 100, 1.0},
        {"LFO modulation", &f.LFOModulation, 0, 1, 0},
        {"Level min", &f.LevelMin, -120, 0, -50},
        {"Level max", &f.LevelMax, -120, 0, 0},
        {"Attack", &f.Attack, 0, 1, 0.01},
        {"Release", &f.Release, 0, 10, 0.1},
        {"RMS length", &f.RMSLength, 0, 1, 0.01},
        {"Delay", &f.Delay, 0, 10, 0},
        {"Phase", &f.Phase, 0, 1, 0.75},
        {"Interval size", &f.IntervalSize, 0, 2, 0.5},
        {"Threshold", &f.Threshold, 0, 1, 0.025},
        {"Bandpass min", &f.BandpassMin, 20, 20000, 20},
        {"Bandpass max", &f.BandpassMax, 20, 20000, 20000},
        {"Bandpass Q", &f.BandpassQ, 0.05, 10, 0.7071067811865476},
        {"Pitch modulation", &m.PitchModulation, 0, 1, 0},
        {"Threshold on", &e.ThresholdOn, -80, 0, -40},
        {"Threshold off", &e.ThresholdOff, -80, 0, -60},
        {"Detector Release", &e.DetectorRelease, 0, 10, 0.01},
        {"Detector Hold", &e.DetectorHold, 0, 10, 0.02},
        {"RMS length", &e.RMSLength, 0, 1, 0.02},
        {"Speed", &r.Speed, -10, 10, 0},
        {"Smoothness", &r.Smoothness, 0, 1, 1},
        {"Min frequency", &p.MinFrequency, std::log10(20.0), std::log10(20000.0), 1.3010299956639813},
        {"Max recognized frequency", &p.MaxRecognized, std::log10(20.0), std::log10(20000.0), 3},
        {"Stabilization", &p.Stabilization, 0, 1, 0.01},
        {"Speed", &p.Speed, 0, 1, 0.75},
        {"Detection accuracy", &p.Accuracy, 0, 1, 0.8},
    };
    for (const Expected& row : table)
        ExpectSetUp(row);
    EXPECT_LT(f.LevelMin.GetValue().GetDefault(), f.LevelMax.GetValue().GetDefault());
    EXPECT_EQ(p.FFTSize.GetValue().GetValue(), 12);
    EXPECT_EQ(p.FFTSize.GetValueText().ToUtf8(), "4096");
    EXPECT_EQ(p.DetectionMode.GetValueText().ToUtf8(), "Robust");
    EXPECT_EQ(p.DetectionMode.GetIdentifier().ToUtf8(), "PitchDetectionMode");
    EXPECT_TRUE(p.DetectionMode.HasFlag(Stored));
    EXPECT_EQ(p.DetectionMode.GetHostIdentifier(), 160500);
    EXPECT_EQ(e.Source, 1); // audio thresholds with an input
    EXPECT_EQ(e.ActionOn, YLFO::StartSingle);
    EXPECT_EQ(e.ActionOff, YLFO::StopSingle);
    EXPECT_EQ(f.FollowerMode, 2);
    EXPECT_EQ(m.Mode, YLFO::Normal);
    EXPECT_FALSE(m.IsEnabled());
    EXPECT_EQ(f.BandpassQ.GetDisplayName(false).ToUtf8(), "Bandpass Q");
}

TEST(YLFOParameters, HelpTextsAreTheTextsOfTheModulator)
{
    ModulatorRig rig(1);
    YLFO& m = *rig.LFO;
    EXPECT_EQ(m.Frequency.GetHelp().ToUtf8(), "<name>Frequency</name> defines the modulation speed.");
    EXPECT_EQ(m.PitchPart.FFTSize.GetHelp().ToUtf8(),
              "<name>FFT size</name> defines the resolution of the pitch detector (for 44/48kHz sampling rates, "
              "automatically converted when needed). The higher it is, the more accurate the pitch will be, but its "
              "response will also be slower.");
    EXPECT_EQ(m.EnvelopePart.BandpassMax.GetHelp().ToUtf8(),
              "<name>Maximum</name> defines the low-pass filter cut-off frequency.The bandpass is disabled if both "
              "frequencies are set to their limits, thus from 20Hz to 20kHz.");
    // Shared texts, and detector texts from the text table (empty without an entry).
    EXPECT_EQ(m.FollowerPart.Phase.GetHelp().ToUtf8(), m.RandomizerPart.Phase.GetHelp().ToUtf8());
    EXPECT_TRUE(m.FollowerPart.Attack.GetHelp().IsEmpty());
    EXPECT_TRUE(m.EnabledSwitch.GetHelp().IsEmpty());
}

TEST(YLFOParameters, WithoutInputTheAudioGroupsStayAsConstructed)
{
    ModulatorRig rig(0);
    YLFO& m = *rig.LFO;
    EXPECT_TRUE(m.FollowerPart.Attack.GetName().IsEmpty());
    EXPECT_TRUE(m.PitchPart.FFTSize.GetName().IsEmpty());
    EXPECT_TRUE(m.EnvelopePart.ThresholdOn.GetName().IsEmpty());
    EXPECT_EQ(m.EnvelopePart.Source, 0);
    EXPECT_EQ(m.EnvelopePart.Phase.GetName().ToUtf8(), "Phase");
    EXPECT_EQ(m.RandomizerPart.IntervalSize.GetName().ToUtf8(), "Interval size");
}

namespace
{
struct CountingModulator : YLFO
{
    using YLFO::YLFO;
    void OnEnabledChanged() override { ++Calls; }
    int32_t Calls = 0;
};
}

TEST(YLFOParameters, SettingUpAgainEmptiesTheTargetsAndResetsOnce)
{
    ModulatorPlugin plugin(1);
    CountingModulator m(&plugin, 0);
    auto tree = ParseTree("<LFO0><Parameter ParameterName=\"A\"/><Parameter ParameterName=\"B\"/></LFO0>");
    YStoreContext load = Loading(*tree);
    m.StoreTargets(load);
    ASSERT_EQ(m.GetTargetCount(), 2);
    m.Mode = YLFO::Randomizer;
    m.PhaseSyncGroup = 3;
    m.FollowerPart.Attack.GetValue().SetValue(0.5);
    m.CreateParameters();
    m.CreateParameters();
    EXPECT_EQ(m.GetTargetCount(), 0);
    EXPECT_EQ(m.Mode, YLFO::Normal);
    EXPECT_EQ(m.PhaseSyncGroup, 0);
    EXPECT_DOUBLE_EQ(m.FollowerPart.Attack.GetValue().GetValue(), 0.01);
    // However often the set-up ran, a change of "Enabled" reaches the handling once.
    m.EnabledSwitch.NotifyChanged(1);
    EXPECT_EQ(m.Calls, 1);
}

TEST(YLFOParameters, DetectorTimesMarkTheirModeChanged)
{
    ModulatorRig rig(1);
    YLFO& m = *rig.LFO;
    EXPECT_FALSE(m.FollowerSettingsChanged);
    m.FollowerPart.LevelMin.NotifyChanged(0.3);
    EXPECT_FALSE(m.FollowerSettingsChanged);
    m.FollowerPart.Hold.NotifyChanged(0.3);
    EXPECT_TRUE(m.FollowerSettingsChanged);
    EXPECT_FALSE(m.EnvelopeSettingsChanged);
    m.EnvelopePart.DetectorHold.NotifyChanged(0.3);
    EXPECT_TRUE(m.EnvelopeSettingsChanged);
}
