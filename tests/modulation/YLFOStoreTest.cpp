#include "ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void Load(YLFO& m, const std::string& xml)
{
    auto tree = ParseTree(xml);
    YStoreContext context = Loading(*tree);
    m.Store(context);
}

std::unique_ptr<YDataNode> Save(YLFO& m)
{
    auto node = std::make_unique<YDataNode>(YString::Literal("LFO0"));
    YStoreContext context = Saving(*node);
    m.Store(context);
    return node;
}

bool HasChild(YDataNode& node, const char* name)
{
    return node.FindSubItem(YString::FromUtf8(name)) != nullptr;
}
}

TEST(YLFOStore, DefaultModulatorSavesItsModeAndTheGeneratorOnly)
{
    for (int32_t inputs : {0, 1})
    {
        SCOPED_TRACE(inputs);
        ModulatorRig rig(inputs);
        rig.LFO->Frequency.GetValue().SetValue(0.1);
        auto node = Save(*rig.LFO);
        EXPECT_EQ(Attribute(*node, "Mode"), "Normal");
        EXPECT_EQ(Attribute(*node, "Frequency"), "<absent>");
        // The expose flag starts off while the store's default is on.
        EXPECT_EQ(Attribute(*node, "ParameterRangesEnabled"), "0");
        EXPECT_TRUE(HasChild(*node, "Signal"));
        EXPECT_FALSE(HasChild(*node, "MIDIReset"));
        YDataNode* envelope = node->FindSubItem(YString::Literal("Envelope"));
        ASSERT_EQ(envelope != nullptr, inputs == 1);
        if (envelope)
        {
            EXPECT_EQ(envelope->GetAttributeCount() + envelope->GetSubItemCount(), 0);
        }
    }
}

TEST(YLFOStore, FrequencyKeepsStoredSpeedsAndFallsBackOnlyWhenAbsentOrNoNumber)
{
    struct Case
    {
        const char* xml;
        double expected;
    } cases[] = {
        {"<LFO0/>", 0.1},
        {"<LFO0 Frequency=\"500\"/>", 500},
        {"<LFO0 Frequency=\"2.5\"/>", 2.5},
        {"<LFO0 Frequency=\"nan\"/>", 0.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        ModulatorRig rig(1);
        Load(*rig.LFO, c.xml);
        EXPECT_DOUBLE_EQ(rig.LFO->Frequency.GetValue().GetValue(), c.expected);
        EXPECT_DOUBLE_EQ(rig.LFO->Frequency.GetProcessing(), c.expected);
    }
}

TEST(YLFOStore, ChoicesLoadByNameWithoutRegardToCase)
{
    struct Case
    {
        const char* xml;
        int32_t mode, actionOff, source, detection;
    } cases[] = {
        {"<LFO0 Mode=\"pitch\"/>", 4, 4, 1, 0},
        {"<LFO0 Mode=\"Sine\"/>", 0, 4, 1, 0},
        {"<LFO0 Mode=\"\"/>", 0, 4, 1, 0},
        {"<LFO0 Mode=\"MIDI Envelope\"><MIDIEnvelope/><AudioEnvelope/></LFO0>", 2, 4, 1, 0},
        {"<LFO0 Mode=\"MIDI Envelope\"><MIDIEnvelope ActionOff=\"Jump\"/><AudioEnvelope Threshold=\"MIDI\"/></LFO0>",
         2, 0, 0, 0},
        {"<LFO0 Mode=\"MIDI Envelope\"><MIDIEnvelope ActionOff=\"stop\"/></LFO0>", 2, 5, 1, 0},
        {"<LFO0 Mode=\"Pitch\"><Pitch PitchDetectionMode=\"spectrum\"/></LFO0>", 4, 4, 1, 1},
        {"<LFO0 Mode=\"Pitch\"><Pitch PitchDetectionMode=\"Autocorrelation\"/></LFO0>", 4, 4, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        ModulatorRig rig(1);
        Load(*rig.LFO, c.xml);
        EXPECT_EQ(rig.LFO->Mode, c.mode);
        EXPECT_EQ(rig.LFO->EnvelopePart.ActionOff, c.actionOff);
        EXPECT_EQ(rig.LFO->EnvelopePart.Source, c.source);
        EXPECT_EQ(rig.LFO->PitchPart.DetectionMode.GetValue().GetIndex(), c.detection);
    }
}

TEST(YLFOStore, OlderFollowerSwitchSelectsTheMode)
{
    ModulatorRig rig(1);
    Load(*rig.LFO, "<LFO0 Mode=\"Random\"><Envelope Enabled=\"1\" Attack=\"0.5\"/></LFO0>");
    EXPECT_EQ(rig.LFO->Mode, YLFO::Follower);
    EXPECT_DOUBLE_EQ(rig.LFO->FollowerPart.Attack.GetValue().GetValue(), 0.5);
    Load(*rig.LFO, "<LFO0 Mode=\"Random\"><Envelope Enabled=\"0\" Attack=\"0.5\"/></LFO0>");
    EXPECT_EQ(rig.LFO->Mode, YLFO::Normal);
    EXPECT_DOUBLE_EQ(rig.LFO->FollowerPart.Attack.GetValue().GetValue(), 0.01);
}

TEST(YLFOStore, LoadingAnotherModeResetsTheOthers)
{
    ModulatorRig rig(1);
    YLFO& m = *rig.LFO;
    Load(m, "<LFO0 Mode=\"Envelope\"><Envelope Attack=\"0.3\" Maximize=\"1\"/></LFO0>");
    ASSERT_TRUE(m.FollowerPart.Maximize);
    m.PitchPart.FFTSize.GetValue().SetValue(10);
    m.PitchPart.ShiftOctaves.GetValue().SetValue(3);
    Load(m, "<LFO0 Mode=\"Random\"><Random Speed=\"0.5\"/></LFO0>");
    EXPECT_EQ(m.Mode, YLFO::Randomizer);
    EXPECT_DOUBLE_EQ(m.FollowerPart.Attack.GetValue().GetValue(), 0.01);
    EXPECT_FALSE(m.FollowerPart.Maximize);
    EXPECT_DOUBLE_EQ(m.RandomizerPart.Speed.GetValue().GetValue(), 0.5);
    EXPECT_EQ(m.PitchPart.FFTSize.GetValue().GetValue(), 10);
    EXPECT_EQ(m.PitchPart.ShiftOctaves.GetValue().GetValue(), 0);
}

TEST(YLFOStore, ExposeFlagNeedsTargetRows)
{
    ModulatorRig rig(1);
    Load(*rig.LFO, "<LFO0/>");
    EXPECT_FALSE(rig.LFO->ParameterRangesEnabled);
    Load(*rig.LFO, "<LFO0><Parameter/></LFO0>");
    EXPECT_TRUE(rig.LFO->ParameterRangesEnabled);
}

TEST(YLFOStore, LoadedIndicesStayInsideThePluginsLists)
{
    struct Case
    {
        const char* xml;
        int32_t syncGroup, feedback, fftSize, channel, noteMax, resetChannel;
    } cases[] = {
        {"<LFO0 PhaseSyncGroup=\"99\"/>", 4, 0, 12, 0, 127, 0},
        {"<LFO0 PhaseSyncGroup=\"-3\"><Envelope FeedbackChannel=\"7\"/></LFO0>", 0, 2, 12, 0, 127, 0},
        {"<LFO0 Mode=\"Envelope\"><Envelope FeedbackChannel=\"-1\"/></LFO0>", 0, 0, 12, 0, 127, 0},
        {"<LFO0 Mode=\"Pitch\"><Pitch FFTSize=\"40\"/></LFO0>", 0, 0, 14, 0, 127, 0},
        {"<LFO0 Mode=\"Pitch\"><Pitch FFTSize=\"-2147483648\"/></LFO0>", 0, 0, 8, 0, 127, 0},
        {"<LFO0 Mode=\"MIDI Envelope\"><MIDIEnvelope MIDIChannel=\"99\" MIDINoteMax=\"1000\"/></LFO0>", 0, 0, 12, 16,
         127, 0},
        {"<LFO0><MIDIReset Channel=\"300\" MaxNote=\"-4\"/></LFO0>", 0, 0, 12, 0, 127, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        ModulatorRig rig(1, 2);
        YLFO& m = *rig.LFO;
        Load(m, c.xml);
        EXPECT_EQ(m.PhaseSyncGroup, c.syncGroup);
        EXPECT_EQ(m.FeedbackChannel, c.feedback);
        EXPECT_EQ(m.PitchPart.FFTSize.GetValue().GetValue(), c.fftSize);
        EXPECT_EQ(m.EnvelopePart.MIDIChannel, c.channel);
        EXPECT_EQ(m.EnvelopePart.MIDINoteMax, c.noteMax);
        EXPECT_EQ(m.Channel, c.resetChannel);
        EXPECT_GE(m.MinNote, 0);
        EXPECT_LE(m.MaxNote, 127);
    }
}

TEST(YLFOStore, EveryModeReloadsWhatItSaved)
{
    for (int32_t mode = 0; mode < YLFO::ModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        ModulatorRig first(2, 3);
        YLFO& m = *first.LFO;
        m.Mode = mode;
        m.Frequency.GetValue().SetValue(3);
        m.PhaseSyncGroup = 2;
        m.FeedbackChannel = 1;
        m.SideChain.GetValueRef().Set(true);
        m.MinNote = 20;
        m.FollowerPart.Attack.GetValue().SetValue(0.25);
        // The detector unit's settings, saved in "Advanced", hold the processing value.
        m.FollowerPart.Attack.ApplyValue();
        m.FollowerPart.FollowerMode = 3;
        m.PitchModulation.GetValue().SetValue(0.4);
        m.TransientMode = 2;
        m.EnvelopePart.ActionOn = YLFO::StartLegato;
        m.EnvelopePart.ReleaseTimeMode = 5;
        m.EnvelopePart.ThresholdOn.GetValue().SetValue(-12);
        m.RandomizerPart.RandomType = 2;
        m.RandomizerPart.TrueRandom = true;
        m.PitchPart.DetectionMode.GetValue().SetIndex(2);
        m.PitchPart.FFTSize.GetValue().SetValue(9);
        m.PitchPart.MaxRecognized.GetValue().SetValue(3.5);
        auto saved = Save(m);
        ModulatorRig second(2, 3);
        YStoreContext load = Loading(*saved);
        second.LFO->Store(load);
        EXPECT_EQ(second.LFO->Mode, mode);
        auto again = Save(*second.LFO);
        EXPECT_EQ(saved->Compare(*again), 0);
    }
}

namespace
{
// A section that holds a meter panel: the modulator's mode in which the section is
// stored, the section's element and the panel.
struct MeterSection
{
    const char* Name;
    int32_t Mode;
    const char* Element;
    YModulatorMeters& (*Panel)(YLFO&);
};
const MeterSection MeterSections[] = {
    {"follower", YLFO::Follower, "Envelope", [](YLFO& m) -> YModulatorMeters& { return m.FollowerPart.Display; }},
    {"envelope", YLFO::Envelope, "AudioEnvelope",
     [](YLFO& m) -> YModulatorMeters& { return m.EnvelopePart.Display; }},
};

YDataNode* MetersElement(YDataNode& modulator, const MeterSection& section)
{
    YDataNode* element = modulator.FindSubItem(YString::FromUtf8(section.Element));
    return element ? element->FindSubItem(YString::Literal("Meters2")) : nullptr;
}
} // namespace

// A panel in use saves its time step, switches, guides and items in its section, and a
// modulator loading that state shows the same panel.
TEST(YLFOStore, MeterPanelsReloadWhatTheySaved)
{
    for (const MeterSection& section : MeterSections)
    {
        SCOPED_TRACE(section.Name);
        ModulatorRig first(1);
        YLFO& m = *first.LFO;
        m.Mode = section.Mode;
        YModulatorMeters& panel = section.Panel(m);
        panel.Show();
        panel.Meters.SecondsPerPixel = 0.02;
        panel.Meters.Enabled = false;
        panel.Meters.ProcessHiddenGraphs = true;
        panel.Meters.Guides[2] = 0.5;
        panel.GetParts()->Output.GetLayer()->Alpha = 0.25f;
        auto saved = Save(m);
        YDataNode* stored = MetersElement(*saved, section);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(Attribute(*stored, "SecondsPerPixel"), "0.02");
        EXPECT_EQ(Attribute(*stored, "Guide2"), "0.5");
        EXPECT_NE(stored->FindSubItem(YString::Literal("OutputT")), nullptr);

        ModulatorRig second(1);
        YModulatorMeters& loaded = section.Panel(*second.LFO);
        loaded.Show();
        YStoreContext load = Loading(*saved);
        second.LFO->Store(load);
        EXPECT_DOUBLE_EQ(loaded.Meters.SecondsPerPixel, 0.02);
        EXPECT_FALSE(loaded.Meters.Enabled);
        EXPECT_TRUE(loaded.Meters.ProcessHiddenGraphs);
        EXPECT_DOUBLE_EQ(loaded.Meters.Guides[2], 0.5);
        EXPECT_FLOAT_EQ(loaded.GetParts()->Output.GetLayer()->Alpha, 0.25f);
        auto again = Save(*second.LFO);
        EXPECT_EQ(saved->Compare(*again), 0);

        // A state without the panel's settings returns the panel to its defaults.
        Load(*second.LFO, std::string("<LFO0 Mode=\"") + (section.Mode == YLFO::Follower ? "Envelope" : "MIDI Envelope") +
                              "\"/>");
        EXPECT_DOUBLE_EQ(loaded.Meters.SecondsPerPixel, 0.005);
        EXPECT_TRUE(loaded.Meters.Enabled);
        EXPECT_DOUBLE_EQ(loaded.Meters.Guides[2], 1.0);
    }
}

// While no editor uses a panel, the settings it was given pass through the modulator's
// state unchanged, so that saving before the editor opens loses none of them.
TEST(YLFOStore, IdleMeterPanelsKeepTheSettingsTheyWereGiven)
{
    const std::string meters = "<Meters2 SecondsPerPixel=\"0.04\" Guide0=\"0.3\"><LevelM Maximum=\"1\"/></Meters2>";
    const std::string states[] = {
        "<LFO0 Mode=\"Envelope\"><Envelope>" + meters + "</Envelope></LFO0>",
        "<LFO0 Mode=\"MIDI Envelope\"><AudioEnvelope>" + meters + "</AudioEnvelope></LFO0>",
    };
    for (size_t k = 0; k < std::size(MeterSections); ++k)
    {
        const MeterSection& section = MeterSections[k];
        SCOPED_TRACE(section.Name);
        ModulatorRig rig(1);
        Load(*rig.LFO, states[k]);
        EXPECT_TRUE(section.Panel(*rig.LFO).Meters.SettingsPending);
        auto saved = Save(*rig.LFO);
        auto given = ParseTree(states[k]);
        YDataNode* stored = MetersElement(*saved, section);
        YDataNode* expected = MetersElement(*given, section);
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(stored->Compare(*expected), 0);
    }
}
