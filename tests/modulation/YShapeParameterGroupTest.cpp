#include "ModulatorTestSupport.h"

#include "modulation/YPitchShiftParameters.h"
#include "modulation/YShapeParameterGroup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// A plug-in that answers which parameters controllers drive.
class TargetPlugin : public ModulatorPlugin
{
public:
    bool IsParameterTargeted(YParameterBase* parameter) override { return Targets.count(parameter) != 0; }
    std::set<const YParameterBase*> Targets;
};

// A generator with its group, bound with every feature (or as a modulator binds it).
struct ShapeRig
{
    explicit ShapeRig(bool assignable = true, bool asModulator = false, YGeneratorFeatures features = {})
    {
        Generator.Assignable = assignable;
        if (asModulator)
            Group.Options = YShapeParameterGroup::PointRegistrationOption;
        Group.Bind(&Plugin, &Generator, YString::Literal("Gen"), false, features);
    }

    YSignalGeneratorParameterSet& Set() { return *Group.GetParameterSet(); }

    TargetPlugin Plugin;
    YSignalGenerator Generator;
    YShapeParameterGroup Group;
};

template <class P, size_t N>
int32_t CountLinked(P (&parameters)[N])
{
    int32_t n = 0;
    for (P& parameter : parameters)
        n += parameter.IsLinked() ? 1 : 0;
    return n;
}

int32_t CountLinked(YSignalGeneratorParameterSet& set)
{
    int32_t n = CountLinked(set.StepValues) + CountLinked(set.StepShapes) + CountLinked(set.ShapeHarmonicLevels) +
                CountLinked(set.ShapeHarmonicPhases) + CountLinked(set.HarmonicLevels) +
                CountLinked(set.HarmonicPhases);
    for (bool linked : {set.Phase.IsLinked(), set.Skew.IsLinked(), set.FullSkew.IsLinked(), set.Halve.IsLinked(),
                        set.CustomSample.IsLinked(), set.Invert.IsLinked(), set.Scale.IsLinked(), set.Offset.IsLinked(),
                        set.Harmonicity.IsLinked(), set.Slope.IsLinked(), set.Fullness.IsLinked(),
                        set.FundamentalMinimum.IsLinked(), set.SampleRatio.IsLinked(), set.Sharpen.IsLinked(),
                        set.Noise.IsLinked(), set.Clean.IsLinked(), set.Compress.IsLinked(), set.Harmonize.IsLinked()})
        n += linked ? 1 : 0;
    return n;
}

void Fire(YEvent<YSignalGeneratorEventArgs>& event, int32_t index, void* detail = nullptr)
{
    YSignalGeneratorEventArgs args;
    args.Index = index;
    args.Detail = detail;
    event.ExecuteImmediately(args);
}
}

TEST(YShapeParameterGroup, TheExtendedSetExistsWhileTheGeneratorIsAssignable)
{
    ShapeRig rig(false);
    EXPECT_EQ(rig.Group.GetParameterSet(), nullptr);
    EXPECT_FALSE(rig.Group.CreateParameters());
    rig.Generator.Assignable = true;
    EXPECT_TRUE(rig.Group.CreateParameters());
    YSignalGeneratorParameterSet* made = rig.Group.GetParameterSet();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(rig.Group.CreateParameters());
    EXPECT_EQ(rig.Group.GetParameterSet(), made);
    rig.Generator.Assignable = false;
    EXPECT_TRUE(rig.Group.CreateParameters());
    EXPECT_EQ(rig.Group.GetParameterSet(), nullptr);
    EXPECT_FALSE(rig.Group.CreateParameters());
}

TEST(YShapeParameterGroup, EveryFeatureBinds224ParametersAndAModulatorLess)
{
    ShapeRig full;
    EXPECT_EQ(CountLinked(full.Set()), 32 + 32 + 4 + 1 + 1 + 14 + 2 + 10 + 128);
    EXPECT_EQ(full.Set().CustomShapePoints.GetEnvelope(), &full.Generator.Envelope);
    EXPECT_EQ(full.Set().AmplitudeTransformationPoints.GetEnvelope(), &full.Generator.AmplitudeTransform);
    EXPECT_TRUE(full.Set().CustomShapePoints.GetParameter(0).HasFlag(Public));
    EXPECT_TRUE(full.Set().Scale.HasFlag(Public));

    ShapeRig modulator(true, true);
    YSignalGeneratorParameterSet& set = modulator.Set();
    EXPECT_EQ(CountLinked(set), 224 - 10 - 128);
    EXPECT_FALSE(set.CustomShapePoints.GetParameter(0).HasFlag(Public));
    for (const YParameter* p : {(const YParameter*)&set.Scale, (const YParameter*)&set.Offset,
                                (const YParameter*)&set.ShapeHarmonicLevels[0], (const YParameter*)&set.ShapeHarmonicPhases[6]})
        EXPECT_FALSE(p->HasFlag(Public));
    EXPECT_TRUE(set.Phase.HasFlag(Public));

    ShapeRig bare(true, false, YGeneratorFeatures{false, false, false, false, false, true});
    EXPECT_EQ(CountLinked(bare.Set()), 4 + 1 + 1 + 2 + 10);
    EXPECT_EQ(bare.Set().TransformationPoints.GetEnvelope(), nullptr);
}

TEST(YShapeParameterGroup, RangesDefaultsMarksAndHostFlags)
{
    ShapeRig rig;
    rig.Group.VersionMark = 0;
    YSignalGenerator& g = rig.Generator;
    YSignalGeneratorParameterSet& s = rig.Set();
    const struct
    {
        const char* Name;
        YNumericParameter& Parameter;
        double Min, Max, Default;
        int32_t Mark;
        bool Public;
    } cases[] = {
        {"Value 3", s.StepValues[2], -1, 1, 0, 78, true},
        {"Phase", s.Phase, -1, 1, g.Edited.Phase, 78, true},
        {"Halve", s.Halve, -1, 1, g.Edited.Halve, 78, true},
        {"Custom sample", s.CustomSample, 0, 1, g.Edited.CustomSampleDepth, 130300, false},
        {"Level 7", s.ShapeHarmonicLevels[6], -1, 1, g.Edited.Harmonic[6], 78, true},
        {"Phase 1", s.ShapeHarmonicPhases[0], 0, 1, 0, 78, true},
        {"Scale", s.Scale, 0, 10, g.Edited.PostScale, 110500, true},
        {"Offset", s.Offset, -1, 1, g.Edited.PostAdd, 110500, true},
        {"Slope", s.Slope, -1, 1, g.EditedHarmonics.Generator.Slope, 90000, true},
        {"Fullness", s.Fullness, 0, 1, 0, 90000, true},
        {"Harmonize", s.Harmonize, 0, 1, 0, 90000, true},
        {"Level 64", s.HarmonicLevels[63], 0, 1, 0, 90000, true},
        {"Shape", rig.Group.Shape, 0, 15, 5, 0, true},
        {"Smoothness", rig.Group.Smoothness, 0, 1, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const YValueParameter& value = c.Parameter.GetValue();
        EXPECT_EQ(c.Parameter.GetDisplayName(false).ToUtf8(), c.Name);
        EXPECT_DOUBLE_EQ(value.GetMin(), c.Min);
        EXPECT_DOUBLE_EQ(value.GetMax(), c.Max);
        EXPECT_DOUBLE_EQ(value.GetDefault(), c.Default);
        EXPECT_EQ(c.Parameter.GetHostIdentifier(), c.Mark);
        EXPECT_EQ(c.Parameter.HasFlag(Public), c.Public);
        EXPECT_FALSE(c.Parameter.HasFlag(Stored)); // the generator stores its settings
        EXPECT_EQ(c.Parameter.GetOwner(), nullptr);
    }
    EXPECT_EQ(s.StepShapes[0].GetValue().GetItemCount(), 37);
    EXPECT_STREQ(s.StepShapes[0].GetValue().GetItemText(1), "Linear up");
    EXPECT_EQ(s.Invert.GetHostIdentifier(), 150000);

    ShapeRig raised;
    raised.Group.VersionMark = 120000;
    raised.Group.RegisterParameters(&raised.Plugin);
    EXPECT_EQ(raised.Set().Phase.GetHostIdentifier(), 120000);
    EXPECT_EQ(raised.Set().Invert.GetHostIdentifier(), 150000);
}

TEST(YShapeParameterGroup, ValuesClampToTheirRanges)
{
    ShapeRig rig;
    YSignalGeneratorParameterSet& s = rig.Set();
    s.Scale.GetValue().SetValue(10);
    EXPECT_EQ(s.Scale.GetValue().GetValue(), 10);
    s.Scale.GetValue().SetValue(12);
    EXPECT_EQ(s.Scale.GetValue().GetValue(), 10);
    s.Fullness.GetValue().SetValue(2);
    EXPECT_EQ(s.Fullness.GetValue().GetValue(), 1);
    s.Fullness.GetValue().SetValue(-1);
    EXPECT_EQ(s.Fullness.GetValue().GetValue(), 0);
}

TEST(YShapeParameterGroup, ParametersAndSettingsFollowEachOther)
{
    ShapeRig rig;
    YSignalGenerator& g = rig.Generator;
    YSignalGeneratorParameterSet& s = rig.Set();

    s.Phase.SetNormalized(0.75);
    EXPECT_DOUBLE_EQ(g.Edited.Phase, 0.5);
    s.Phase.NotifyChanged(0.25);
    EXPECT_DOUBLE_EQ(g.Working.Phase, -0.5);
    s.Phase.ApplyValue();
    EXPECT_DOUBLE_EQ(g.Working.Phase, 0.5);

    s.StepShapes[4].SetNormalized(1.0);
    EXPECT_EQ(g.StepTypes[4], 36);
    s.Invert.SetNormalized(1.0);
    EXPECT_TRUE(g.Invert);
    s.HarmonicLevels[2].NotifyChanged(0.5);
    EXPECT_EQ(g.WorkingHarmonics.Magnitudes[2], 0.5f);

    // Edits made inside the generator reach their parameter only.
    g.Edited.Skew = 0.3;
    g.Edited.Halve = 0.7;
    Fire(g.SettingEdited, -1, &g.Edited.Skew);
    EXPECT_DOUBLE_EQ(s.Skew.GetValue().GetValue(), 0.3);
    EXPECT_DOUBLE_EQ(g.Working.Skew, 0.3);
    EXPECT_DOUBLE_EQ(s.Halve.GetValue().GetValue(), 0.0);
    g.Edited.Shape = 7.25;
    Fire(g.SettingEdited, -1, &g.Edited.Shape);
    EXPECT_DOUBLE_EQ(rig.Group.Shape.GetValue().GetValue(), 7.25);

    g.Edited.StepValues[3] = -0.5;
    Fire(g.StepValueEdited, 3);
    EXPECT_DOUBLE_EQ(s.StepValues[3].GetValue().GetValue(), -0.5);
    EXPECT_DOUBLE_EQ(g.Working.StepValues[3], -0.5);
    g.StepTypes[31] = 2;
    Fire(g.StepShapeEdited, 31);
    EXPECT_EQ(s.StepShapes[31].GetValue().GetIndex(), 2);
    g.Edited.HarmonicPhase[6] = 0.4;
    Fire(g.ShapeHarmonicPhaseEdited, 6);
    EXPECT_DOUBLE_EQ(s.ShapeHarmonicPhases[6].GetValue().GetValue(), 0.4);
    for (int32_t outside : {-2, 32, 1000}) // no entry, nothing touched
    {
        Fire(g.StepValueEdited, outside);
        Fire(g.StepShapeEdited, outside);
        Fire(g.ShapeHarmonicLevelEdited, outside);
    }
    EXPECT_DOUBLE_EQ(s.StepValues[3].GetValue().GetValue(), -0.5);
}

TEST(YShapeParameterGroup, ALoadOfTheGeneratorReachesTheParameters)
{
    YSignalGenerator source;
    source.Edited.Skew = 0.4;
    source.Edited.StepValues[2] = 0.25;
    source.StepTypes[5] = 3;
    source.Invert = true;
    YDataNode node(YString::Literal("Signal"));
    YStoreContext saving{YStoreContext::Saving, &node};
    source.Store(saving);

    ShapeRig rig;
    YStoreContext loading{0, &node};
    rig.Generator.Store(loading);
    YSignalGeneratorParameterSet& s = rig.Set();
    EXPECT_DOUBLE_EQ(s.Skew.GetValue().GetValue(), 0.4);
    EXPECT_DOUBLE_EQ(s.StepValues[2].GetValue().GetValue(), 0.25);
    EXPECT_EQ(s.StepShapes[5].GetValue().GetIndex(), 3);
    EXPECT_TRUE(s.Invert.IsOn());
    // An apply of a parameter afterwards keeps the loaded setting.
    s.Skew.ApplyValue();
    EXPECT_DOUBLE_EQ(rig.Generator.Working.Skew, 0.4);

    rig.Generator.EditedHarmonics.Phases[40] = 0.75f;
    rig.Generator.ReportSettingsEdited();
    EXPECT_EQ(s.HarmonicPhases[40].GetValue().GetValue(), 0.75);
}

TEST(YShapeParameterGroup, HarmonicEditsWithoutParametersCopyWithinTheArrays)
{
    const struct
    {
        bool AsModulator;
        int32_t Index;
        bool Followed; // the bound parameter took the edited value (else a direct copy)
    } cases[] = {
        {false, 5, true}, {false, 63, true}, {false, 64, false}, {false, 255, false}, {true, 5, false}, {true, 70, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Index);
        ShapeRig rig(true, c.AsModulator);
        YSignalGenerator& g = rig.Generator;
        g.EditedHarmonics.Magnitudes[c.Index] = 0.25f;
        g.WorkingHarmonics.Magnitudes[c.Index] = 0.0f;
        g.WaveformDirty = false;
        Fire(g.HarmonicLevelEdited, c.Index);
        EXPECT_EQ(g.WorkingHarmonics.Magnitudes[c.Index], 0.25f);
        EXPECT_EQ(g.WaveformDirty, true);
        if (c.Followed)
        {
            EXPECT_EQ(rig.Set().HarmonicLevels[c.Index].GetValue().GetValue(), 0.25);
        }
    }

    ShapeRig rig(false);
    YSignalGenerator& g = rig.Generator;
    g.EditedHarmonics.Phases[9] = 0.5f;
    Fire(g.HarmonicPhaseEdited, 9);
    EXPECT_EQ(g.WorkingHarmonics.Phases[9], 0.5f);
    // Entries outside the generator's arrays touch nothing (the sanitizer sees any access).
    g.WaveformDirty = false;
    for (int32_t outside : {-2, YSignalGenerator::MaxHarmonics, 1 << 20})
    {
        Fire(g.HarmonicLevelEdited, outside);
        Fire(g.HarmonicPhaseEdited, outside);
    }
    EXPECT_FALSE(g.WaveformDirty);
}

TEST(YShapeParameterGroup, AssignableIsDroppedOnlyWhenNothingDrivesTheParameters)
{
    ShapeRig rig;
    rig.Plugin.Targets.insert(&rig.Set().Harmonize);
    rig.Group.ClearAssignableIfUnused(rig.Plugin);
    EXPECT_TRUE(rig.Generator.Assignable);

    ShapeRig modulator(true, true); // its Harmonize is not bound, so a stale target does not count
    modulator.Plugin.Targets.insert(&modulator.Set().Harmonize);
    modulator.Group.ClearAssignableIfUnused(modulator.Plugin);
    EXPECT_FALSE(modulator.Generator.Assignable);
    EXPECT_TRUE(modulator.Group.CreateParameters());
    EXPECT_EQ(modulator.Group.GetParameterSet(), nullptr);
}

TEST(YShapeParameterGroup, RegistersUnderPathNames)
{
    ShapeRig rig;
    rig.Group.NamePrefix = YString::Literal("P");
    rig.Group.RegisterParameters(&rig.Plugin);
    ASSERT_EQ(rig.Plugin.GetHostRowCount(), 4 + 224 + 3 * 128);
    const std::pair<int32_t, const char*> rows[] = {
        {0, "P - Shape"},
        {3, "P - Smoothness"},
        {4, "P - Custom sample"},
        {5, "P - Step sequencer - Value 1"},
        {37, "P - Step sequencer - Shape 1"},
        {69, "P - Transformations - Phase"},
        {73, "P - Transformations - Invert"},
        {74, "P - Custom shape - Point 1 X"},
        {74 + 128, "P - Shape transformation - Point 1 X"},
        {74 + 256, "P - Shape amplitude transformation - Point 1 X"},
        {74 + 384, "P - Shape harmonics - Level 1"},
        {74 + 384 + 14, "P - Shape post-processing - Scale"},
        {74 + 384 + 16, "P - Generator - Harmonicity"},
        {74 + 384 + 21, "P - Post-processor - Sharpen"},
        {74 + 384 + 26, "P - Harmonics - Level 1"},
        {74 + 384 + 26 + 127, "P - Harmonics - Phase 64"},
    };
    for (const auto& [index, name] : rows)
        EXPECT_STREQ(rig.Plugin.GetHostRow(index)->GetName(), name) << index;
    EXPECT_TRUE(rig.Generator.Envelope.IsParameterMode());
}

TEST(YPitchShiftParameters, BuiltAtTheirLeastRanges)
{
    YPitchShiftParameters shift;
    for (YIntParameter* count : {&shift.ShiftOctaves, &shift.ShiftSemitones})
    {
        EXPECT_EQ(count->GetValue().GetMin(), 0);
        EXPECT_EQ(count->GetValue().GetMax(), 1);
        EXPECT_EQ(count->GetValue().GetValue(), 0);
        EXPECT_EQ(count->NormalizedToText(1.0).ToUtf8(), "+1");
    }
    EXPECT_EQ(shift.ShiftCents.GetValue().GetMin(), -12);
    EXPECT_EQ(shift.ShiftCents.GetValue().GetMax(), 12);
    EXPECT_EQ(shift.ShiftCents.GetValue().GetReference(), 0.5);
    EXPECT_EQ(shift.ShiftCents.GetProcessing(), 0);
}
