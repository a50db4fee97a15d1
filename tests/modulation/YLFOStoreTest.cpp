/*
 * Checks that a modulator's settings survive saving and loading, and what a load falls back to
 * when values are missing, out of range or belong to another mode. The first tests drive
 * YLFO::Store on its own through Load and Save; the later ones use StateRig, which passes a whole
 * plug-in state through StoreLock and can run audio slices. Round trips save, load into a second
 * modulator, save again and compare the two trees. CustomState edits a saved tree to hold
 * non-default detector settings, which the last tests load, run and reset.
 */
#include "ModulatorTestSupport.h"

#include "modulation/YModulatorDetector.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Store works in both directions; the context made by Loading or Saving decides which. The XML
// root is the modulator's own LFO0 element, not a plug-in state.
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
        // 0.1 is what a load gives when Frequency is absent, so the save leaves the attribute out.
        // Attribute reports that as "<absent>".
        rig.LFO->Frequency.GetValue().SetValue(0.1);
        auto node = Save(*rig.LFO);
        EXPECT_EQ(Attribute(*node, "Mode"), "Normal");
        EXPECT_EQ(Attribute(*node, "Frequency"), "<absent>");
        // The expose flag starts off while the store's default is on.
        EXPECT_EQ(Attribute(*node, "ParameterRangesEnabled"), "0");
        EXPECT_TRUE(HasChild(*node, "Signal"));
        EXPECT_FALSE(HasChild(*node, "MIDIReset"));
        YDataNode* envelope = node->FindSubItem(YString::Literal("Envelope"));
        // With an audio input the Envelope element is written even in Normal mode, but without
        // attributes or children; with no input it is missing.
        ASSERT_EQ(envelope != nullptr, inputs == 1);
        if (envelope)
        {
            EXPECT_EQ(envelope->GetAttributeCount() + envelope->GetSubItemCount(), 0);
        }
    }
}

TEST(YLFOStore, FrequencyKeepsStoredSpeedsAndFallsBackOnlyWhenAbsentOrNoNumber)
{
    // A speed of 500 is kept as stored, while the text "nan" gives the default of 0.1, the same as
    // a missing attribute.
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
    // The numbers are the indices that the names resolve to. An unknown name such as "Sine" gives
    // mode 0. With no stored choice ActionOff is 4, Source 1 and DetectionMode 0. "Jump" gives
    // ActionOff 0 and "stop" 5, and a Threshold of "MIDI" turns Source to 0.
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
    // Enabled="1" in the Envelope element outranks the Mode attribute, so "Random" is overridden
    // and Attack is read for the follower.
    Load(*rig.LFO, "<LFO0 Mode=\"Random\"><Envelope Enabled=\"1\" Attack=\"0.5\"/></LFO0>");
    EXPECT_EQ(rig.LFO->Mode, YLFO::Follower);
    EXPECT_DOUBLE_EQ(rig.LFO->FollowerPart.Attack.GetValue().GetValue(), 0.5);
    // Enabled="0" outranks it as well: the result is Normal, not Randomizer, and the stored Attack
    // of 0.5 is passed over for the default 0.01.
    Load(*rig.LFO, "<LFO0 Mode=\"Random\"><Envelope Enabled=\"0\" Attack=\"0.5\"/></LFO0>");
    EXPECT_EQ(rig.LFO->Mode, YLFO::Normal);
    EXPECT_DOUBLE_EQ(rig.LFO->FollowerPart.Attack.GetValue().GetValue(), 0.01);
}

TEST(YLFOStore, LoadingAnotherModeResetsTheOthers)
{
    ModulatorRig rig(1);
    YLFO& m = *rig.LFO;
    // The stored name "Envelope" stands for YLFO::Follower; the mode YLFO::Envelope is stored as
    // "MIDI Envelope".
    Load(m, "<LFO0 Mode=\"Envelope\"><Envelope Attack=\"0.3\" Maximize=\"1\"/></LFO0>");
    ASSERT_TRUE(m.FollowerPart.Maximize);
    // Both pitch values are set directly to see how a load in Random mode, with no Pitch element,
    // treats them: FFTSize keeps its 10, while ShiftOctaves goes back to 0.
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
    // Without a Parameter row the flag ends up off, although the attribute's own default is on.
    // One row, even without attributes, is enough to let that default through.
    Load(*rig.LFO, "<LFO0/>");
    EXPECT_FALSE(rig.LFO->ParameterRangesEnabled);
    Load(*rig.LFO, "<LFO0><Parameter/></LFO0>");
    EXPECT_TRUE(rig.LFO->ParameterRangesEnabled);
}

TEST(YLFOStore, LoadedIndicesStayInsideThePluginsLists)
{
    // Values outside a list move to its nearest end. With this rig sync groups run from 0 to 4 and
    // feedback channels from 0 to 2; MIDI channels stop at 16 and notes at 127. FFTSize is held to
    // 8 through 14, so 40 gives 14 and the lowest int32_t gives 8; 12 is the value when none is
    // stored. The second row also shows FeedbackChannel being read without a Mode attribute.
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
        // Both rigs take the same arguments: loaded indices are limited by the plug-in's lists,
        // and a smaller second plug-in could change them.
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
        // Compare gives 0 for equal trees. Because trees are compared and not fields, settings
        // that a mode does not save stay out of the check.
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
        // Show puts the panel in use. A panel in use saves its current values, whereas an idle one
        // passes on the settings it was last given.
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
        // Shown before the load, so the settings reach the panel at once instead of waiting as
        // SettingsPending.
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
    // Entry k belongs to MeterSections[k]; the two arrays have to keep the same order and length.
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
        // SettingsPending marks settings held for a panel that is not shown yet. The save below
        // writes them back out, including the LevelM child.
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

namespace
{
constexpr double Rate = 48000.0;

// A plug-in with audio input at 48 kHz whose one modulator runs in a mode, with an
// enabled target row so that the plug-in's store saves it.
struct StateRig
{
    explicit StateRig(int32_t mode)
    {
        YLFO& m = *Rig.LFO;
        auto rows = ParseTree("<LFO0><Parameter ParameterName=\"P\"/></LFO0>");
        YStoreContext load = Loading(*rows);
        m.StoreTargets(load);
        m.SetEnabled(true);
        // Mode and sample rate are in place before Setup runs, so that it prepares the plug-in
        // with them.
        m.Mode = mode;
        Rig.Plugin.SetHostSampleRate(Rate);
        Rig.Plugin.Setup();
    }

    // The plug-in's settings tree, through its store.
    std::unique_ptr<YDataNode> SaveState()
    {
        auto state = std::make_unique<YDataNode>(YString::Literal("Settings"));
        YStoreContext save = Saving(*state);
        Rig.Plugin.StoreLock(save);
        return state;
    }

    void LoadState(YDataNode& state)
    {
        YStoreContext load = Loading(state);
        Rig.Plugin.StoreLock(load);
    }

    YModulatorDetector& Unit() const
    {
        YModulatorDetector* unit = Rig.LFO->GetDetector();
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    // The follower's level after slices of a 1 kHz tone at -9 dB.
    double FollowTone(int32_t slices)
    {
        // Both channels share one buffer. The follower's state carries over between calls, so
        // FollowTone(1) followed by FollowTone(20) reads the level after 21 slices, 21 * 512 /
        // 48000 = 0.224 s of tone.
        const float* channels[2] = {Tone.data(), Tone.data()};
        for (int32_t k = 0; k < slices; ++k)
            Rig.LFO->ProcessSlice(channels, 512, 2);
        return Rig.LFO->FollowerOutput;
    }

    ModulatorRig Rig;
    // A sine of amplitude 0.5 has an RMS of 0.354, which is -9 dB. One period takes 48 samples, so
    // a slice of 512 holds 10.67 periods and the phase jumps where slices meet; runs that are
    // compared therefore use the same slices.
    std::vector<float> Tone = [] {
        std::vector<float> tone(512);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.5 * std::sin(2 * M_PI * 1000.0 * double(i) / Rate));
        return tone;
    }();
};

YDataNode* Child(YDataNode* node, const char* name)
{
    // Passing null through lets lookups be nested: a missing level makes the result of the whole
    // chain null instead of causing a null dereference.
    return node ? node->FindSubItem(YString::FromUtf8(name)) : nullptr;
}

YDataNode* EnvelopeOf(YDataNode& state)
{
    return Child(Child(Child(&state, "LFOs"), "LFO0"), "Envelope");
}

void Set(YDataNode& node, const char* key, YVariant value)
{
    node.SetAttribute(YHashedString(key), value);
}

// A drawn curve element over 0..1 x 0..4, flat at y.
void AddFlatCurve(YDataNode& advanced, const char* name, double y)
{
    // A MaxY of 4 leaves room for the heights used in these tests, 1, 2 and 3. The curve gets
    // exactly two points, at x = 0 and x = 1, which the point count checks after a load depend on.
    YDataNode* curve = advanced.AddSubItem(YString::FromUtf8(name));
    Set(*curve, "MaxY", YVariant(4.0));
    for (double x : {0.0, 1.0})
    {
        YDataNode* point = curve->AddSubItem(YString::Literal("Point"));
        Set(*point, "x", YVariant(x));
        Set(*point, "y", YVariant(y));
    }
}

// A saved state of a modulator in a mode whose "Advanced" carries settings of every
// part: detector settings, a drawn attack curve flat at attackY, side-chain filter.
std::unique_ptr<YDataNode> CustomState(int32_t mode, double attackY)
{
    StateRig source(mode);
    auto state = source.SaveState();
    YDataNode* advanced = Child(EnvelopeOf(*state), "Advanced");
    // Advanced exists in the Follower and Envelope modes, so the caller has to pass one of those.
    // EXPECT is used because ASSERT needs a function that returns void; the early return below
    // then keeps the edits from writing through null.
    EXPECT_NE(advanced, nullptr);
    if (!advanced)
        return state;
    Set(*advanced, "AttackMode", YVariant(YString::Literal("Custom")));
    // Lower case here, yet it is saved again as "Slowest": names are matched without regard to
    // case and written in their own spelling.
    Set(*advanced, "ReleaseMode", YVariant(YString::Literal("slowest")));
    Set(*advanced, "Threshold", YVariant(0.5));
    Set(*advanced, "LimitLevel", YVariant(true));
    Set(*advanced, "Attack", YVariant(0.5)); // the modulator's parameters drive the times
    // 20 * log10(0.1) = -20 dB, the figure that the expected drop in the follower test is worked
    // out from.
    Set(*advanced, "SideChainGain", YVariant(0.1));
    Set(*advanced, "DynamicsPsychoAcousticPrefiltering", YVariant(true));
    AddFlatCurve(*advanced, "CustomAttackShape", attackY);
    return state;
}
}

// In modes 1 and 2 a modulator of a plug-in with audio input writes the detector unit's
// own settings in "Advanced"; the other modes write none.
TEST(YLFOStore, DetectorUnitSettingsAreSavedInModesOneAndTwo)
{
    for (int32_t mode = 0; mode < YLFO::ModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        StateRig rig(mode);
        auto state = rig.SaveState();
        YDataNode* envelope = EnvelopeOf(*state);
        ASSERT_NE(envelope, nullptr);
        YDataNode* advanced = Child(envelope, "Advanced");
        const bool analysing = mode == YLFO::Follower || mode == YLFO::Envelope;
        ASSERT_EQ(advanced != nullptr, analysing);
        if (!advanced)
            continue;
        EXPECT_NE(Attribute(*Child(Child(state.get(), "LFOs"), "LFO0"), "TransientMode"), "<absent>");
        // The parameters' times, true hold, and the band-pass that is always on.
        EXPECT_EQ(Attribute(*advanced, "Attack"), "0.01");
        EXPECT_EQ(Attribute(*advanced, "TrueHold"), "1");
        EXPECT_EQ(Attribute(*advanced, "EnabledSideChain"), "1");
        EXPECT_EQ(Attribute(*advanced, "AttackMode"), "<absent>");
        EXPECT_EQ(Child(advanced, "CustomAttackShape"), nullptr) << "a curve only for a drawn shape";
    }
}

// A plug-in state whose modulator carries "Advanced" loads it into the detector unit, and
// the unit's settings travel on through the next state.
TEST(YLFOStore, PluginStateCarriesTheDetectorUnitsOwnSettings)
{
    for (int32_t mode : {int32_t(YLFO::Follower), int32_t(YLFO::Envelope)})
    {
        SCOPED_TRACE(mode);
        // A height of 3.0 differs from the default curve's 1.0, so finding it after the load shows
        // that the curve came from the state.
        auto custom = CustomState(mode, 3.0);
        StateRig loaded(mode);
        loaded.LoadState(*custom);
        ASSERT_EQ(loaded.Rig.LFO->Mode, mode);
        YModulatorDetector& unit = loaded.Unit();
        YDetectorSettings& s = unit.GetSettings();
        EXPECT_EQ(s.AttackMode, YShapeCustom);
        EXPECT_EQ(s.ReleaseMode, YShapeSlowest);
        EXPECT_EQ(s.Threshold, 0.5);
        EXPECT_TRUE(s.LimitLevel);
        // CustomState does not set this one; it comes from the source modulator's own save, which
        // writes TrueHold as 1.
        EXPECT_TRUE(s.TrueHold);
        EXPECT_EQ(s.Attack, 0.01) << "the parameters win over the stored times";
        EXPECT_EQ(s.SampleRate, Rate);
        const YEnvelope& curve = unit.GetLevelDetector().GetAttackCurve();
        ASSERT_EQ(curve.GetPointCount(), 2);
        EXPECT_EQ(curve.GetPoint(0).Y, 3.0);
        EXPECT_EQ(curve.GetPoint(1).Y, 3.0);
        const YSideChainFilter& filter = unit.GetSideChainFilter();
        EXPECT_EQ(filter.Gain, 0.1);
        EXPECT_TRUE(filter.PsychoAcoustic);
        EXPECT_TRUE(filter.Enabled) << "the band-pass stays on";
        EXPECT_TRUE(unit.IsBandPassActive());

        auto resaved = loaded.SaveState();
        YDataNode* advanced = Child(EnvelopeOf(*resaved), "Advanced");
        ASSERT_NE(advanced, nullptr);
        EXPECT_EQ(Attribute(*advanced, "AttackMode"), "Custom");
        EXPECT_EQ(Attribute(*advanced, "ReleaseMode"), "Slowest");
        EXPECT_EQ(Attribute(*advanced, "SideChainGain"), "0.1");
        EXPECT_EQ(Attribute(*advanced, "Attack"), "0.01");
        ASSERT_NE(Child(advanced, "CustomAttackShape"), nullptr);
        // "Slowest" is not a drawn shape, so no release curve is written.
        EXPECT_EQ(Child(advanced, "CustomReleaseShape"), nullptr);

        // A second pass checks that the state is stable: it is loaded into another modulator and
        // saved again without a difference. The comparison covers the LFOs element and leaves out
        // the rest of the settings tree.
        StateRig again(mode);
        again.LoadState(*resaved);
        auto third = again.SaveState();
        EXPECT_EQ(Child(resaved.get(), "LFOs")->Compare(*Child(third.get(), "LFOs")), 0);
    }
}

// The loaded settings act in the follower: the side-chain gain lowers the level it
// follows and the drawn attack curve changes how it rises. A state without "Advanced"
// (older settings) follows as a modulator that never loaded one.
TEST(YLFOStore, LoadedDetectorUnitSettingsShowInTheFollower)
{
    StateRig fresh(YLFO::Follower);
    // These readings are taken after 1 and 21 slices. The rigs below are run in the same steps so
    // that their numbers can be compared.
    const double plainRise = fresh.FollowTone(1);
    const double plainLevel = fresh.FollowTone(20);

    auto older = CustomState(YLFO::Follower, 1.0);
    Child(EnvelopeOf(*older), "Advanced")->Delete();
    StateRig plain(YLFO::Follower);
    plain.LoadState(*older);
    EXPECT_EQ(plain.FollowTone(1), plainRise);
    EXPECT_EQ(plain.FollowTone(20), plainLevel);

    StateRig flat(YLFO::Follower);
    // A curve flat at 1.0 equals the default. The flat and drawn states thus differ in the attack
    // curve alone, 1.0 against 3.0, and share the gain, pre-filter and other settings.
    auto flatState = CustomState(YLFO::Follower, 1.0);
    flat.LoadState(*flatState);
    StateRig drawn(YLFO::Follower);
    auto drawnState = CustomState(YLFO::Follower, 3.0);
    drawn.LoadState(*drawnState);
    EXPECT_GT(std::fabs(drawn.FollowTone(1) - flat.FollowTone(1)), 1e-3) << "the drawn attack curve acts";
    // 20 dB of side-chain gain over the 50 dB of the level range.
    EXPECT_NEAR(flat.FollowTone(20), plainLevel - 0.4, 0.05);
}

// The slices that follow a load of the unit's settings (drawn curves, pre-filter, the
// side-chain equaliser) allocate nothing: the load prepared everything.
TEST(YLFOStore, SlicesAfterLoadingDetectorUnitSettingsAllocateNothing)
{
    for (int32_t mode : {int32_t(YLFO::Follower), int32_t(YLFO::Envelope)})
    {
        SCOPED_TRACE(mode);
        auto state = CustomState(mode, 3.0);
        YDataNode* advanced = Child(EnvelopeOf(*state), "Advanced");
        ASSERT_NE(advanced, nullptr);
        // Replaces "slowest" with a drawn release shape, so that both the attack and the release
        // curve are drawn ones.
        Set(*advanced, "ReleaseMode", YVariant(YString::Literal("Custom (logarithmic)")));
        AddFlatCurve(*advanced, "CustomReleaseShape", 2.0);
        Set(*advanced, "SideChainEqEnabled", YVariant(true));
        StateRig rig(mode);
        // 1 is the Source that a load gives without a stored Threshold; "MIDI" would give 0.
        rig.Rig.LFO->EnvelopePart.Source = 1;
        rig.LoadState(*state);
        ASSERT_TRUE(rig.Unit().GetSideChainFilter().EqEnabled);
        // Read after the load and the assertion, so that their allocations are left out.
        // FollowTone adds none of its own: it uses a local array and the Tone buffer, which was
        // filled at construction.
        const int64_t before = CountedAllocations();
        rig.FollowTone(8);
        EXPECT_EQ(CountedAllocations(), before);
    }
}

// A load without "Advanced", into a mode that has none, or of a state without the
// modulator returns the unit's own settings to their defaults.
TEST(YLFOStore, LoadWithoutAdvancedResetsTheDetectorUnit)
{
    struct Case
    {
        int32_t Mode;
        bool WithoutModulator;
    };
    for (const Case c : {Case{YLFO::Follower, false}, Case{YLFO::Envelope, false}, Case{YLFO::Randomizer, false},
                         Case{YLFO::PitchTracking, false}, Case{YLFO::Follower, true}})
    {
        // Gives the cases distinct trace numbers: the Follower case prints 1, and 11 when the
        // modulator is removed from the state.
        SCOPED_TRACE(c.Mode + 10 * c.WithoutModulator);
        StateRig rig(YLFO::Follower);
        auto custom = CustomState(YLFO::Follower, 3.0);
        rig.LoadState(*custom);
        // The reset can be seen only if non-default settings got in first, so the test stops here
        // otherwise.
        ASSERT_EQ(rig.Unit().GetSettings().AttackMode, YShapeCustom);

        StateRig source(c.Mode);
        auto state = source.SaveState();
        if (YDataNode* advanced = Child(EnvelopeOf(*state), "Advanced"))
            advanced->Delete();
        // Removes the whole LFO0 element, so the load finds nothing for this modulator and its
        // mode has to return to Normal.
        if (c.WithoutModulator)
            Child(Child(state.get(), "LFOs"), "LFO0")->Delete();
        rig.LoadState(*state);
        ASSERT_EQ(rig.Rig.LFO->Mode, c.WithoutModulator ? int32_t(YLFO::Normal) : c.Mode);
        YModulatorDetector& unit = rig.Unit();
        const YDetectorSettings& s = unit.GetSettings();
        // A default-constructed object supplies the expected values, so the checks follow along if
        // a default changes.
        const YDetectorSettings d;
        EXPECT_EQ(s.AttackMode, d.AttackMode);
        EXPECT_EQ(s.ReleaseMode, d.ReleaseMode);
        EXPECT_EQ(s.Threshold, d.Threshold);
        EXPECT_EQ(s.LimitLevel, d.LimitLevel);
        EXPECT_EQ(s.TrueHold, d.TrueHold);
        const YEnvelope& curve = unit.GetLevelDetector().GetAttackCurve();
        // The default curve has two points like the drawn one, so the count alone cannot tell them
        // apart; the height, 1.0 against 3.0, does.
        ASSERT_EQ(curve.GetPointCount(), 2);
        EXPECT_EQ(curve.GetPoint(0).Y, 1.0) << "flat again";
        EXPECT_EQ(unit.GetSideChainFilter().Gain, 1.0);
        EXPECT_FALSE(unit.GetSideChainFilter().PsychoAcoustic);
    }
}
