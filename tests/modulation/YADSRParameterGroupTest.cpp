#include "ModulatorTestSupport.h"

#include "../params/ModulationTestSources.h"
#include "modulation/YADSRParameterGroup.h"
#include "params/YModulatedValue.h"
#include "params/YModulationParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> HostNames(ModulatorPlugin& plugin)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
        names.push_back(plugin.GetHostRow(i)->GetName());
    return names;
}

// A group bound to its own generator with the given options and listed-first byte.
struct BoundGroup
{
    BoundGroup(uint8_t options, uint8_t listedFirst, YModulationSources* sources = nullptr)
    {
        Group.Options = options;
        Group.ListedFirst = listedFirst;
        BindADSRParameterGroup(Group, &Plugin, &Generator, YString::Literal("Env"), false, sources);
    }

    ModulatorPlugin Plugin;
    YADSR Generator;
    YADSRParameterGroup Group;
};

struct Counter : YEventSubscriber
{
    void OnEvent(YEventArgs&) { ++Count; }
    void OnParameter(YParameterEventArgs&) { ++Count; }
    int32_t Count = 0;
};
}

TEST(YADSRParameterGroup, HostListFollowsTheOptions)
{
    const std::vector<std::string> full = {
        "Delay",       "Attack",      "Hold",         "Decay",         "Release",    "Tremolo fade-in", "Reserved 6",
        "Sustain",     "Smoothing",   "Hold level",   "Tremolo",       "Reserved 11", "Reserved 12",    "Attack shape",
        "Decay shape", "Release shape", "Reserved 16", "Reserved 17", "Tremolo rate", "Reserved 19",    "Reserved 20"};
    auto without = [&](std::initializer_list<const char*> dropped) {
        std::vector<std::string> names;
        for (const std::string& name : full)
            if (std::find(dropped.begin(), dropped.end(), name) == dropped.end())
                names.push_back(name);
        return names;
    };
    const std::vector<std::string> noPlaceholders =
        without({"Reserved 6", "Reserved 11", "Reserved 12", "Reserved 16", "Reserved 17", "Reserved 19", "Reserved 20"});
    std::vector<std::string> noTremolo =
        without({"Tremolo fade-in", "Hold level", "Tremolo", "Tremolo rate", "Reserved 6", "Reserved 11", "Reserved 12",
                 "Reserved 16", "Reserved 17", "Reserved 19", "Reserved 20"});
    const std::vector<std::string> noTremoloNoPlaceholders = noTremolo;
    noTremolo.push_back("Reserved");
    const struct
    {
        uint8_t Options;
        uint8_t ListedFirst;
        const std::vector<std::string>& Expected;
    } cases[] = {
        {YADSRParameterGroup::TremoloOption | YADSRParameterGroup::PlaceholderOption, 1, full},
        {YADSRParameterGroup::TremoloOption, 1, noPlaceholders}, // the modulator's group
        {YADSRParameterGroup::TremoloOption | YADSRParameterGroup::PlaceholderOption, 0, noPlaceholders},
        {YADSRParameterGroup::PlaceholderOption, 1, noTremolo},
        {0, 1, noTremoloNoPlaceholders},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.Options) * 10 + c.ListedFirst);
        BoundGroup bound(c.Options, c.ListedFirst);
        bound.Group.RegisterParameters(&bound.Plugin);
        std::vector<std::string> expected;
        for (const std::string& name : c.Expected)
            expected.push_back("Env - " + name);
        EXPECT_EQ(HostNames(bound.Plugin), expected);
        EXPECT_TRUE(bound.Generator.Registered);
        for (int32_t i = 0; i < bound.Plugin.GetHostRowCount(); ++i)
            EXPECT_EQ(bound.Plugin.GetHostRow(i)->GetParameter()->HasFlag(Public), c.ListedFirst != 0);
    }
}

TEST(YADSRParameterGroup, FreshGroupShowsItsConstructedDefaults)
{
    YADSRParameterGroup group;
    EXPECT_EQ(group.TremoloRate.GetValueText().ToUtf8(), "440.0 Hz");
    EXPECT_EQ(group.Sustain.GetValueText().ToUtf8(), group.HoldLevel.GetValueText().ToUtf8());
    EXPECT_NE(group.Sustain.GetValueText().ToUtf8().find("0"), std::string::npos);
    EXPECT_EQ(group.Sustain.GetValue().GetValue(), 1.0);
    EXPECT_EQ(group.Attack.GetValue().GetMax(), 1.0);
    EXPECT_EQ(group.TremoloFadeIn.GetValue().GetInc(), 0.00025);
    EXPECT_DOUBLE_EQ(group.TremoloRate.GetValue().GetInc(), 0.00075);
}

TEST(YADSRParameterGroup, BindingTakesRangesDefaultsAndNamesFromTheGenerator)
{
    YADSR generator;
    generator.Edited.Attack = 0.25;
    generator.Edited.AttackShape = 3.0; // outside -1..1
    generator.Edited.Sustain = 0.3;
    generator.Edited.TremoloRate = 1.0;
    YADSRParameterGroup group;
    group.VersionMark = 110000;
    BindADSRParameterGroup(group, nullptr, &generator, YString(), false, nullptr);
    EXPECT_EQ(generator.Group, &group);
    const struct
    {
        YNumericParameter& Parameter;
        const char* Name;
        const char* Key;
        double Min, Max, Default, Value;
    } cases[] = {
        {group.Attack, "Attack", "Attack", 0, 10, 0.25, 0.25},
        {group.Release, "Release", "Release", 0, 10, 0.05, 0.05},
        {group.TremoloFadeIn, "Tremolo fade-in", "TremoloFadeIn", 0, 10, 0, 0},
        {group.AttackShape, "Attack shape", "AttackShape", -1, 1, 1, 1},
        {group.Sustain, "Sustain", "Sustain", 0, 1, 1, 0.3},  // constructed range and default
        {group.Smoothing, "Smoothing", "Smoothing", 0, 1, 0, 0},
        {group.TremoloRate, "Tremolo rate", "TremoloRate", -2, 2, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const YValueParameter& value = c.Parameter.GetValue();
        EXPECT_EQ(c.Parameter.GetDisplayName(false).ToUtf8(), c.Name);
        EXPECT_EQ(c.Parameter.GetIdentifier().ToUtf8(), c.Key);
        EXPECT_TRUE(c.Parameter.HasFlag(Stored));
        EXPECT_TRUE(c.Parameter.GetHelp().IsEmpty());
        EXPECT_EQ(c.Parameter.GetHostIdentifier(), 110000);
        EXPECT_EQ(value.GetMin(), c.Min);
        EXPECT_EQ(value.GetMax(), c.Max);
        EXPECT_DOUBLE_EQ(value.GetDefault(), c.Default);
        EXPECT_DOUBLE_EQ(value.GetValue(), c.Value);
    }
    EXPECT_EQ(generator.Edited.AttackShape, 1.0); // the limited value is the setting
}

TEST(YADSRParameterGroup, ParameterAndGeneratorFollowEachOther)
{
    YADSR generator;
    YADSRParameterGroup group;
    BindADSRParameterGroup(group, nullptr, &generator, YString(), false, nullptr);
    Counter settings;
    generator.SettingsEvent.Subscribe(&settings, &Counter::OnEvent);

    // A parameter change reaches both blocks, the changed flag and the settings event.
    const double normalized = group.Decay.GetValue().ValueToNormalized(0.5);
    group.Decay.SetNormalized(normalized);
    group.Decay.NotifyChanged(normalized);
    EXPECT_NEAR(generator.Edited.Decay, 0.5, 1e-12);
    EXPECT_NEAR(generator.Working.Decay, 0.5, 1e-12);
    EXPECT_TRUE(generator.TakeSettingsChanged());
    EXPECT_FALSE(generator.TakeSettingsChanged());
    EXPECT_EQ(settings.Count, 1);

    // An edit inside the generator reaches the parameter as an edit.
    Counter edits;
    group.Sustain.ValueEdited.Subscribe(&edits, &Counter::OnParameter);
    generator.Edited.Sustain = 0.2;
    YEventArgs args;
    generator.SettingEdited[6].ExecuteImmediately(args);
    EXPECT_DOUBLE_EQ(group.Sustain.GetValue().GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(group.Sustain.GetProcessing(), 0.2);
    EXPECT_DOUBLE_EQ(generator.Working.Sustain, 0.2);
    EXPECT_EQ(edits.Count, 1);

    // Applying a value copies the whole edited block.
    generator.Edited.Hold = 0.7;
    group.Attack.GetValue().SetValue(0.125);
    group.Attack.ApplyValue();
    EXPECT_DOUBLE_EQ(generator.Working.Attack, 0.125);
    EXPECT_DOUBLE_EQ(generator.Working.Hold, 0.7);
}

TEST(YADSRParameterGroup, TremoloSettingsWithoutParametersGoStraightToTheActiveBlock)
{
    YADSR generator;
    YADSRParameterGroup group;
    group.Options = 0;
    BindADSRParameterGroup(group, nullptr, &generator, YString(), false, nullptr);
    generator.Edited.TremoloRate = 1.5;
    YEventArgs args;
    generator.SettingEdited[13].ExecuteImmediately(args);
    EXPECT_DOUBLE_EQ(generator.Working.TremoloRate, 1.5);
    EXPECT_TRUE(generator.SettingsChanged);
    EXPECT_TRUE(group.TremoloRate.GetName().IsEmpty()); // never bound
}

TEST(YADSRParameterGroup, ALoadOfTheGeneratorReachesTheParameters)
{
    YADSR source;
    source.Edited.Release = 2.5;
    YDataNode node(YString::Literal("ADSR"));
    YStoreContext saving = Saving(node);
    source.Store(saving);

    YADSR generator;
    YADSRParameterGroup group;
    BindADSRParameterGroup(group, nullptr, &generator, YString(), false, nullptr);
    YStoreContext loading = Loading(node);
    generator.Store(loading);
    EXPECT_DOUBLE_EQ(group.Release.GetValue().GetValue(), 2.5);
}

TEST(YADSRParameterGroup, ModulationSettingsOnlyWithSources)
{
    ModulationTestSources sources({{"LFO 1"}});
    BoundGroup modulated(YADSRParameterGroup::TremoloOption, 1, &sources);
    BoundGroup plain(YADSRParameterGroup::TremoloOption, 1);
    for (int32_t i = 0; i < YADSRParameterGroup::ParameterCount; ++i)
    {
        SCOPED_TRACE(i);
        YNumericParameter& parameter = modulated.Group.GetParameter(i);
        ASSERT_NE(parameter.GetModulation(), nullptr);
        EXPECT_EQ(plain.Group.GetParameter(i).GetModulation(), nullptr);
        YNumericParameter* drifting[] = {&modulated.Group.Attack,      &modulated.Group.Hold,
                                         &modulated.Group.Decay,       &modulated.Group.Release,
                                         &modulated.Group.Sustain,     &modulated.Group.AttackShape,
                                         &modulated.Group.DecayShape,  &modulated.Group.ReleaseShape};
        const bool drifts = std::find(std::begin(drifting), std::end(drifting), &parameter) != std::end(drifting);
        YNumericParameter& driftParameter = parameter.GetModulation()->GetParameters().GetAnalogDrift();
        const YValueParameter& drift = driftParameter.GetValue();
        EXPECT_DOUBLE_EQ(drift.GetValue(), drifts ? 0.1 : 0.0);
        EXPECT_DOUBLE_EQ(drift.GetDefault(), drifts ? 0.1 : 0.0);
        // The drift the block path reads holds the default from the start, not only after an edit.
        EXPECT_DOUBLE_EQ(driftParameter.GetProcessing(), drifts ? 0.1 : 0.0);
        EXPECT_DOUBLE_EQ(driftParameter.GetLast(), drifts ? 0.1 : 0.0);
    }
    modulated.Group.RegisterParameters(&modulated.Plugin);
    plain.Group.RegisterParameters(&plain.Plugin);
    EXPECT_EQ(plain.Plugin.GetHostRowCount(), 14);
    EXPECT_EQ(modulated.Plugin.GetHostRowCount(), 14 * 19); // each followed by Depth, drift, 16 amounts
    EXPECT_EQ(HostNames(modulated.Plugin)[0], "Env - Delay");
}

TEST(YADSRParameterGroup, TheModulatorListsItsEnvelopeSettings)
{
    ModulatorRig rig(0);
    rig.LFO->RegisterParameters();
    const std::vector<std::string> names = HostNames(rig.Plugin);
    EXPECT_NE(std::find(names.begin(), names.end(), "Modulators - Mod 1 - Envelope - Sustain"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Modulators - Mod 1 - Envelope - Tremolo rate"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Modulators - Mod 1 - Envelope - Reserved 6"), names.end());
    EXPECT_EQ(rig.LFO->EnvelopePart.Generator.Group, &rig.LFO->EnvelopePart.Parameters);
}

TEST(YADSRParameterGroup, GeneratorPresetsSaveOnlyWhenNamed)
{
    YADSR generator;
    generator.Edited.Decay = 0.75;
    YDataNode asked(YString::Literal("Preset"));
    EXPECT_FALSE(generator.SaveAsPreset(asked, 0, nullptr, false, YString())); // the naming dialog is cancelled
    EXPECT_EQ(Attribute(asked, "Decay"), "<absent>");
    YDataNode quiet(YString::Literal("Preset"));
    EXPECT_TRUE(generator.SaveAsPreset(quiet, 0, nullptr, true, YString()));

    YADSR loaded;
    YADSRParameterGroup group;
    BindADSRParameterGroup(group, nullptr, &loaded, YString(), false, nullptr);
    EXPECT_TRUE(loaded.LoadPreset(quiet, nullptr));
    EXPECT_DOUBLE_EQ(loaded.Working.Decay, 0.75);
    EXPECT_DOUBLE_EQ(group.Decay.GetValue().GetValue(), 0.75);
}
