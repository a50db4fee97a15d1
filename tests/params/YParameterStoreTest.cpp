/*
 * Checks what parameters and values write into a data tree and what they take back from one. The
 * same Store call serves both directions, and the context's Saving flag decides which. A value at
 * its default is left out unless the call is forced, an absent key brings the default back on
 * loading, and a loaded number is limited to the range and passed on to processing. Other tests
 * cover the older key names, partial trees that touch just some parameters, the presets and
 * collapse state of panels, and description elements that configure a value.
 */
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YCurrentPreset.h"
#include "params/YNamedValue.h"
#include "params/YPanelPresets.h"
#include "params/YParameterSetup.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace
{
YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving | YStoreContext::Option, &node};
}
// Option stands for the compact "#" keys; without it the older "parameter" keys are looked up.
YStoreContext Loading(YDataNode& node, bool compact = true)
{
    return YStoreContext{uint8_t(compact ? YStoreContext::Option : 0), &node};
}
// Also picks the attribute that a following GetAttribute without arguments returns, so a check of
// the content comes after a Has for the same key. Key lookups ignore case.
bool Has(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key));
}

const char* const Modes[] = {"Bass", "Guitar", "Keys"};
const YListValue::ItemTable ModeTable = Modes;

// Gives the two overrides empty bodies, so that a panel can be handed presets and the tests can
// reach the current preset's record through it.
struct NoPresets : YPanelPresets
{
    int32_t GenerateRandomSettings() override { return 0; }
    void UpdatePresetNameButton() override {}
};

// The parameters of a small module, set up as its constructor would.
struct Module
{
    YDecibelParameter Gain{0, -24, 24};
    YLogStoredMinTextFrequencyParameter Cutoff{1000, 20, 20000};
    YIntParameter Voices{2, 1, 8};
    YListParameter Mode;
    YSwitchParameter Bypass;
    YPresetSwitchParameter Panel;

    Module()
    {
        SetupNumericParameter(Gain, nullptr, "Gain", "", "");
        SetupNumericParameter(Cutoff, nullptr, "Cutoff", "", "");
        SetupIntParameter(Voices, nullptr, "Voices", "", "", 2);
        // The table goes in first, so the default index 1 given to the setup already has its three
        // entries.
        Mode.GetValue().SetItems(&ModeTable, 3);
        SetupListParameter(Mode, nullptr, "Mode", "", "", 1);
        // Bypass is on by default, so off is the state that gets written.
        SetupSwitchParameter(Bypass, nullptr, "Bypass", "", "", true, 0, false);
        SetupPresetSwitchParameter(Panel, nullptr, "Comp", "", "", false, true);
        Panel.SetCollapsible(true, false);
        Panel.SetPresets(std::make_unique<NoPresets>());
    }

    void Store(YStoreContext& context, bool forced)
    {
        // The casts give the braced list one element type; pointers to different classes would not
        // let the loop deduce one.
        for (YParameter* p : {static_cast<YParameter*>(&Gain), static_cast<YParameter*>(&Cutoff),
                              static_cast<YParameter*>(&Voices), static_cast<YParameter*>(&Mode),
                              static_cast<YParameter*>(&Bypass), static_cast<YParameter*>(&Panel)})
            p->Store(context, forced);
    }
};
}

TEST(YStoredValueStore, DefaultsAreNotWrittenAndAbsentKeysRestoreThem)
{
    YDataNode node(YString("Settings"));
    YValueParameter value(YValueRef<double>(0.5), 0, 1);
    value.SetName(YString("Mix"));
    YStoreContext save = Saving(node);
    // 5e-11 is inside the tolerance within which a value counts as its default, so no key is
    // written.
    value.SetValue(0.5 + 5e-11);
    value.Store(save);
    EXPECT_FALSE(Has(node, "Mix"));
    value.SetValue(0.75);
    value.Store(save);
    ASSERT_TRUE(Has(node, "mix"));
    EXPECT_EQ(node.GetAttribute().ToText().ToUtf8(), "0.75");

    value.SetValue(0.1);
    YStoreContext load = Loading(node);
    value.Store(load);
    EXPECT_EQ(value.GetValue(), 0.75);
    node.SetAttribute(YHashedString("Mix"), YVariant(YString("7")));
    value.Store(load);
    EXPECT_EQ(value.GetValue(), 1.0); // limited to the range
    YDataNode empty;
    YStoreContext loadEmpty = Loading(empty);
    value.Store(loadEmpty);
    EXPECT_EQ(value.GetValue(), 0.5);

    // A list value stores its item text.
    YListValue mode;
    mode.SetItems(&ModeTable, 3);
    mode.SetIndex(2);
    mode.Store(save);
    // The list was given no name, and its key is then "value".
    ASSERT_TRUE(Has(node, "value"));
    EXPECT_EQ(node.GetAttribute().ToText().ToUtf8(), "Keys");
    mode.SetIndex(0);
    mode.Store(load);
    EXPECT_EQ(mode.GetIndex(), 2);
}

TEST(YParameterStore, StoreBoolWritesOnlyATruthOtherThanTheDefault)
{
    const struct
    {
        bool value, defaultValue, written;
    } cases[] = {{true, true, false}, {false, false, false}, {false, true, true}, {true, false, true}};
    for (const auto& c : cases)
    {
        YDataNode node;
        YStoreContext save = Saving(node);
        YSwitchParameter on;
        on.GetValueRef().Set(c.value);
        on.StoreBool(save, YString("A"), c.defaultValue);
        ASSERT_EQ(Has(node, "A"), c.written) << c.value << c.defaultValue;
        if (c.written)
        {
            EXPECT_EQ(node.GetAttribute().ToBool(), c.value);
        }

        YSwitchParameter loaded;
        // The loaded switch starts at the opposite state, so a row without a written key proves
        // that the default was put back: with true and true nothing is stored, and false has to
        // become true.
        loaded.GetValueRef().Set(!c.value);
        YStoreContext load = Loading(node);
        loaded.StoreBool(load, YString("A"), c.defaultValue);
        EXPECT_EQ(loaded.IsOn(), c.value) << c.value << c.defaultValue;
    }
}

TEST(YParameterStore, StoreIntClampsLoadedValuesIntoTheRange)
{
    YDataNode node;
    YStoreContext save = Saving(node);
    YStoreContext load = Loading(node);
    YIntParameter voices(2, 0, 4);
    voices.StoreInt(save, YString("Voices"), 2);
    EXPECT_EQ(node.GetAttributeCount(), 0);
    voices.GetValue().SetValue(3);
    voices.StoreInt(save, YString("Voices"), 2);
    ASSERT_TRUE(Has(node, "Voices"));
    EXPECT_EQ(node.GetAttribute().ToInt(), 3);

    const struct
    {
        const char* key;
        int32_t stored, defaultValue, loaded;
    } cases[] = {{"Voices", 3, 2, 3}, {"High", 7, 2, 4}, {"Low", -5, 2, 0}, {"Absent", 0, 3, 3}, {"Absent", 0, 9, 4}};
    // The "Absent" rows set no attribute and so load the default passed in, which is clamped too:
    // 9 ends at 4 in the range 0..4.
    for (const auto& c : cases)
    {
        if (std::string(c.key) != "Absent")
            node.SetAttribute(YHashedString(c.key), YVariant(c.stored));
        voices.StoreInt(load, YString(c.key), c.defaultValue);
        EXPECT_EQ(voices.GetValue().GetValue(), c.loaded) << c.key;
    }
}

TEST(YParameterStore, StoreDoubleThresholdRangeAndProcessingValue)
{
    YDataNode node;
    YStoreContext save = Saving(node);
    YStoreContext load = Loading(node);
    YDoubleParameter<> mix(0.5, 0, 1);
    // The default is what is moved here, not the value. A difference of 1e-11 counts as equal,
    // 2e-10 does not, and then the value 0.5 itself is written.
    mix.StoreDouble(save, YString("B"), 0.5 + 1e-11);
    EXPECT_FALSE(Has(node, "B"));
    mix.StoreDouble(save, YString("B"), 0.5 + 2e-10);
    ASSERT_TRUE(Has(node, "B"));
    EXPECT_EQ(node.GetAttribute().ToDouble(), 0.5);
    // Setting through the reference goes around the clamp, which is how a NaN gets into the value.
    // It is not written, and the key stays absent.
    mix.GetValue().GetValueRef().Set(std::numeric_limits<double>::quiet_NaN());
    mix.StoreDouble(save, YString("NotANumber"), 0.5);
    EXPECT_FALSE(Has(node, "NotANumber"));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A stored NaN loads as the default, whereas an infinity is held to the end it points at. The
    // default is clamped as well: -1.0 becomes 0.
    const struct
    {
        const char* key;
        double stored, defaultValue, loaded;
    } cases[] = {{"C", 2.0, 0.5, 1.0},    {"Absent", 0, -1.0, 0.0}, {"D", -3.0, 0.5, 0.0},
                 {"E", 0.25, 0.5, 0.25},  {"F", nan, 0.75, 0.75},   {"G", inf, 0.5, 1.0},
                 {"Absent", 0, 0.3, 0.3}, {"H", -inf, 0.5, 0.0}};
    for (const auto& c : cases)
    {
        if (std::string(c.key) != "Absent")
            node.SetAttribute(YHashedString(c.key), YVariant(c.stored));
        // The flag is cleared before each load, so finding it set afterwards shows that this load,
        // and not an earlier one, updated processing.
        mix.GetProcessingRef().ClearSetFlag();
        mix.StoreDouble(load, YString(c.key), c.defaultValue);
        EXPECT_EQ(mix.GetValue().GetValue(), c.loaded) << c.key;
        EXPECT_EQ(mix.GetProcessing(), c.loaded) << c.key;
        EXPECT_TRUE(mix.GetProcessingRef().IsSet()) << c.key;
    }

    // Text attributes convert as the variant converts them.
    node.SetAttribute(YHashedString("Text"), YVariant(YString("0.125")));
    mix.StoreDouble(load, YString("Text"), 0.5);
    EXPECT_EQ(mix.GetValue().GetValue(), 0.125);
}

TEST(YParameterStore, TextFrequenciesStoreTheirLogarithm)
{
    YDataNode node;
    YStoreContext save = Saving(node);
    YStoreContext load = Loading(node);
    YLogStoredMinTextFrequencyParameter cutoff(1000, 20, 20000);
    // The default 20 is given in hertz, not as a logarithm; 1000 differs from it and is stored as
    // log10(1000) = 3.
    cutoff.StoreDouble(save, YString("Cutoff"), 20);
    ASSERT_TRUE(Has(node, "Cutoff"));
    EXPECT_DOUBLE_EQ(node.GetAttribute().ToDouble(), 3.0);
    cutoff.GetValue().SetValue(50);
    cutoff.StoreDouble(load, YString("Cutoff"), 20);
    EXPECT_NEAR(cutoff.GetValue().GetValue(), 1000, 1e-9);
    // 10^4.6 is about 39811 and is held to 20000, for processing as well.
    node.SetAttribute(YHashedString("Cutoff"), YVariant(4.6));
    cutoff.StoreDouble(load, YString("Cutoff"), 20);
    EXPECT_EQ(cutoff.GetValue().GetValue(), 20000.0);
    EXPECT_EQ(cutoff.GetProcessing(), 20000.0);
}

TEST(YParameterStore, ParametersUnderTheirKeys)
{
    YDataNode node;
    YStoreContext save = Saving(node);
    YDecibelParameter gain(0, -24, 24);
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    gain.Store(save, false);
    EXPECT_EQ(node.GetAttributeCount(), 0);
    gain.GetValue().SetValue(6);
    gain.Store(save, false);
    EXPECT_TRUE(Has(node, "#Gain"));

    // From here the node holds both key forms with different numbers, 6 and -3, so the value
    // loaded tells which one the context chose.
    node.SetAttribute(YHashedString("parameterGain"), YVariant(-3.0));
    YStoreContext oldTree = Loading(node, false);
    gain.Store(oldTree, false);
    EXPECT_EQ(gain.GetValue().GetValue(), -3.0);
    EXPECT_EQ(gain.GetProcessing(), -3.0);
    YStoreContext compact = Loading(node);
    gain.Store(compact, false);
    EXPECT_EQ(gain.GetValue().GetValue(), 6.0);
    YDataNode empty;
    YStoreContext loadEmpty = Loading(empty);
    gain.Store(loadEmpty, false);
    EXPECT_EQ(gain.GetValue().GetValue(), 0.0);
    EXPECT_EQ(gain.GetProcessing(), 0.0);

    // A parameter hidden by the short name "~" is neither written nor read.
    YIntParameter hidden(5, 0, 9);
    hidden.SetNames(nullptr, "Hidden", "~", "");
    hidden.GetValue().SetValue(7);
    hidden.Store(save, true);
    // These are still the two gain keys: even a forced store adds nothing for a hidden parameter.
    EXPECT_EQ(node.GetAttributeCount(), 2);
    // Both a key made from its name and the bare "#" are planted, and neither may be picked up.
    node.SetAttribute(YHashedString("#Hidden"), YVariant(int32_t(1)));
    node.SetAttribute(YHashedString("#"), YVariant(int32_t(1)));
    hidden.Store(compact, false);
    EXPECT_EQ(hidden.GetValue().GetValue(), 7);
}

TEST(YParameterStore, ForcedStoresWriteDefaultsUnderTrimmedKeys)
{
    Module module;
    // Each identifier gets a trailing " 2", yet the keys expected below are "#Gain" and the like:
    // the number is cut off when the key is formed.
    for (YParameter* p : {static_cast<YParameter*>(&module.Gain), static_cast<YParameter*>(&module.Voices),
                          static_cast<YParameter*>(&module.Mode), static_cast<YParameter*>(&module.Bypass)})
    {
        YString identifier = p->GetIdentifier();
        identifier.Append(YTextView(" 2"));
        p->SetIdentifier(identifier);
    }
    YDataNode unforced;
    YStoreContext save = Saving(unforced);
    module.Store(save, false);
    // The module is at its defaults and its preset record is empty, so neither attributes nor a
    // preset subitem appear.
    EXPECT_EQ(unforced.GetAttributeCount(), 0);
    EXPECT_EQ(unforced.GetSubItemCount(), 0);

    YDataNode forced;
    YStoreContext saveForced = Saving(forced);
    module.Store(saveForced, true);
    const struct
    {
        const char* key;
        const char* text;
    } cases[] = {{"#Gain", "0"}, {"#Voices", "2"}, {"#Mode", "Guitar"}, {"#Bypass", "1"}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Has(forced, c.key)) << c.key;
        EXPECT_EQ(forced.GetAttribute().ToText().ToUtf8(), c.text) << c.key;
    }
    // A forced store keeps to the logarithm too: the default 1000 is written as 3.
    EXPECT_TRUE(Has(forced, "#Cutoff"));
    EXPECT_DOUBLE_EQ(forced.GetAttribute().ToDouble(), 3.0);
}

TEST(YParameterStore, StatesSurviveBothTreeForms)
{
    Module edited;
    // Gain, Cutoff, Voices, Mode and Bypass are moved off their defaults, since a parameter left
    // there would not be written and the round trip would not test it.
    edited.Gain.GetValue().SetValue(-6.5);
    edited.Cutoff.GetValue().SetValue(440);
    edited.Voices.GetValue().SetValue(5);
    edited.Mode.GetValue().SetIndex(2);
    edited.Bypass.GetValueRef().Set(false);
    edited.Panel.GetValueRef().Set(false);
    edited.Panel.SetCollapsed(true);
    // Just the identifier is set; the name "Soft" checked after loading is taken from its last
    // part.
    edited.Panel.GetPresets()->GetCurrentPreset().Identifier = YString("Factory~Soft");

    YDataNode state(YString("State"));
    YStoreContext save = Saving(state);
    edited.Store(save, false);

    for (bool xml : {false, true})
    {
        YMemoryStream stream;
        if (xml)
            state.WriteXML(stream, false);
        else
            state.WriteYBX(stream, true);
        // Writing leaves the stream at its end, so it has to be rewound before the tree is read.
        stream.Seek(0, YStream::FromStart);
        YDataNode read;
        read.LoadFromStream(stream);

        Module loaded;
        // These two start away from both the default and the stored number, so a load that did
        // nothing would show.
        loaded.Gain.GetValue().SetValue(3);
        loaded.Voices.GetValue().SetValue(1);
        YStoreContext load = Loading(read);
        loaded.Store(load, false);
        EXPECT_EQ(loaded.Gain.GetValue().GetValue(), -6.5) << xml;
        EXPECT_EQ(loaded.Gain.GetProcessing(), -6.5) << xml;
        // The logarithm and its way back do not have to give exactly 440, hence the tolerance.
        EXPECT_NEAR(loaded.Cutoff.GetValue().GetValue(), 440, 1e-9) << xml;
        EXPECT_EQ(loaded.Voices.GetValue().GetValue(), 5) << xml;
        EXPECT_EQ(loaded.Mode.GetValue().GetIndex(), 2) << xml;
        EXPECT_FALSE(loaded.Bypass.IsOn()) << xml;
        EXPECT_FALSE(loaded.Panel.IsOn()) << xml;
        EXPECT_TRUE(loaded.Panel.IsCollapsed()) << xml;
        EXPECT_EQ(loaded.Panel.GetPresets()->GetCurrentPreset().Name.ToUtf8(), "Soft") << xml;
    }
}

TEST(YParameterStore, ListsByItemText)
{
    YDataNode node;
    YListParameter mode;
    mode.GetValue().SetItems(&ModeTable, 3);
    SetupListParameter(mode, nullptr, "Mode", "", "", 1);
    mode.GetValue().SetIndex(2);
    YStoreContext save = Saving(node);
    mode.Store(save, false);
    ASSERT_TRUE(Has(node, "#Mode"));
    EXPECT_EQ(node.GetAttribute().ToText().ToUtf8(), "Keys");

    YStoreContext load = Loading(node);
    node.SetAttribute(YHashedString("#Mode"), YVariant(YString("guitar")));
    mode.Store(load, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 1);
    node.SetAttribute(YHashedString("#Mode"), YVariant(YString("Ukulele")));
    mode.Store(load, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 0); // an unknown text ends at 0, not at the default

    const struct
    {
        const char* key;
        YVariant value;
        int32_t index;
    } older[] = {{"parameterModeEnum", YVariant(YString("keys")), 2},
                 {"parameterMode", YVariant(int32_t(9)), 2},
                 {"parameterMode", YVariant(int32_t(-4)), 0},
                 {"Other", YVariant(int32_t(0)), 1}};
    // Older trees hold either the item text under the longer key or an index under the shorter
    // one. An index is clamped into the three entries, 9 to 2 and -4 to 0, and a tree with neither
    // key gives the default 1.
    for (const auto& c : older)
    {
        YDataNode tree;
        tree.SetAttribute(YHashedString(c.key), c.value);
        YStoreContext oldTree = Loading(tree, false);
        mode.GetValue().SetIndex(0);
        mode.Store(oldTree, false);
        EXPECT_EQ(mode.GetValue().GetIndex(), c.index) << c.key;
    }

    // Stored by index.
    mode.SetStoredAsText(false);
    YDataNode byIndex;
    YStoreContext saveIndex = Saving(byIndex);
    // Index 0 is not the default 1, so it is written, as a number this time; the 12 read back
    // later is clamped to 2.
    mode.GetValue().SetIndex(0);
    mode.Store(saveIndex, false);
    ASSERT_TRUE(Has(byIndex, "#Mode"));
    EXPECT_EQ(byIndex.GetAttribute().ToInt(), 0);
    byIndex.SetAttribute(YHashedString("#Mode"), YVariant(int32_t(12)));
    YStoreContext loadIndex = Loading(byIndex);
    mode.Store(loadIndex, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 2);
}

TEST(YParameterStore, PartialTreesLeaveParametersWithoutThatFlagAlone)
{
    YDataNode root;
    // The flag sits on the root while the node loaded is its child, so a store has to look above
    // its own node to learn that the tree is partial.
    root.SetFlags(1);
    YDataNode* node = root.AddSubItem(YString("Module"));
    node->SetAttribute(YHashedString("#Drive"), YVariant(0.9));
    node->SetAttribute(YHashedString("#Level"), YVariant(0.8));
    YDoubleParameter<> drive(0.1, 0, 1);
    YDoubleParameter<> level(0.1, 0, 1);
    SetupNumericParameter(drive, nullptr, "Drive", "", "");
    SetupNumericParameter(level, nullptr, "Level", "", "");
    // Without the flag drive keeps 0.1 although 0.9 is stored; level, whose flag the test leaves
    // alone, takes its 0.8.
    drive.SetFlag(KeptInPartialTrees, false);
    YStoreContext load = Loading(*node);
    drive.Store(load, false);
    level.Store(load, false);
    EXPECT_EQ(drive.GetValue().GetValue(), 0.1);
    EXPECT_EQ(level.GetValue().GetValue(), 0.8);
}

TEST(YParameterStore, SwitchesAndNamedStoreValues)
{
    YDataNode node;
    YSwitchParameter bypass;
    SetupSwitchParameter(bypass, nullptr, "Bypass", "", "", false, 0, false);
    bypass.GetValueRef().Set(true);
    YStoreContext save = Saving(node);
    bypass.Store(save, false);
    ASSERT_TRUE(Has(node, "#Bypass"));
    YStoreContext load = Loading(node);
    // Switched off so that the load has something to change.
    bypass.GetValueRef().Set(false);
    bypass.Store(load, false);
    EXPECT_TRUE(bypass.IsOn());
    node.SetAttribute(YHashedString("#Bypass"), YVariant(int32_t(0)));
    bypass.Store(load, false);
    EXPECT_FALSE(bypass.IsOn());

    // StoreValue keys a parameter by its identifier, or by its display name when hidden.
    YDoubleParameter<> level(0.2, 0, 1);
    level.SetNames(nullptr, "Output level", "~", "");
    level.GetValue().SetValue(0.6);
    level.StoreValue(save);
    ASSERT_TRUE(Has(node, "Output level"));
    EXPECT_EQ(node.GetAttribute().ToDouble(), 0.6);
    YDoubleParameter<> width(0.2, 0, 1);
    width.SetNames(nullptr, "Stereo width", "Width", "");
    // 1e-12 off the default counts as the default, so StoreValue writes no "Width"; the 1.5
    // planted next is clamped to 1.
    width.GetValue().SetValue(0.2 + 1e-12);
    width.StoreValue(save);
    EXPECT_FALSE(Has(node, "Width"));
    node.SetAttribute(YHashedString("Width"), YVariant(1.5));
    width.StoreValue(load);
    EXPECT_EQ(width.GetValue().GetValue(), 1.0);
}

TEST(YCurrentPreset, StoreAndNameFromTheIdentifier)
{
    YDataNode node;
    YCurrentPreset preset;
    YStoreContext save = Saving(node);
    StoreCurrentPreset(preset, save);
    EXPECT_EQ(node.GetAttributeCount(), 0);

    const struct
    {
        const char* identifier;
        const char* name;
        const char* expected;
    } cases[] = {{"Factory~Bass~Warm", nullptr, "Warm"}, {"Plain", nullptr, "Plain"}, {"Factory~", nullptr, ""},
                 {"Factory~Bass~Warm", "Mine", "Mine"}, {nullptr, nullptr, ""}};
    // The name is the part after the last "~", so "Factory~" gives an empty one and "Plain" gives
    // itself. A stored name comes before it, as "Mine" shows.
    for (const auto& c : cases)
    {
        YDataNode stored;
        if (c.identifier)
            stored.SetAttribute(YHashedString("CurrentPresetID"), YVariant(YString(c.identifier)));
        if (c.name)
            stored.SetAttribute(YHashedString("CurrentPresetName"), YVariant(YString(c.name)));
        // Filled with "old" so that missing attributes are seen to clear both fields rather than
        // leave them.
        YCurrentPreset loaded{YString("old"), YString("old")};
        YStoreContext load = Loading(stored);
        StoreCurrentPreset(loaded, load);
        EXPECT_EQ(loaded.Name.ToUtf8(), c.expected);
        EXPECT_EQ(loaded.Identifier.ToUtf8(), c.identifier ? c.identifier : "");
    }

    preset.Name = YString("Deep");
    preset.Identifier = YString("User~Deep");
    StoreCurrentPreset(preset, save);
    ASSERT_TRUE(Has(node, "CurrentPresetID"));
    EXPECT_EQ(node.GetAttribute().ToText().ToUtf8(), "User~Deep");
    // The name is not written here: "Deep" can be had again from the end of "User~Deep".
    EXPECT_FALSE(Has(node, "CurrentPresetName"));
}

TEST(YParameterStore, PanelCollapseStateIsKeptOutOfPartialTrees)
{
    YPresetSwitchParameter loaded;
    SetupPresetSwitchParameter(loaded, nullptr, "Comp", "", "", false, true);
    loaded.SetCollapsible(true, true);
    YDataNode root;
    YDataNode* node = root.AddSubItem(YString("State"));
    YStoreContext save = Saving(*node);
    loaded.SetCollapsed(false);
    loaded.Store(save, false);
    ASSERT_TRUE(Has(*node, "#CompCollapsed")); // written because it is collapsed by default
    EXPECT_FALSE(node->GetAttribute().ToBool());

    YStoreContext load = Loading(*node);
    loaded.SetCollapsed(true);
    // With the root marked partial the stored state is ignored and the panel stays collapsed; with
    // the mark taken off, the same node and context open it.
    root.SetFlags(1);
    loaded.Store(load, false);
    EXPECT_TRUE(loaded.IsCollapsed());
    root.SetFlags(0);
    loaded.Store(load, false);
    EXPECT_FALSE(loaded.IsCollapsed());

    // An empty preset record leaves no subitem behind.
    YDataNode fresh;
    YPresetSwitchParameter plain;
    SetupPanelPresetParameter(plain, nullptr, "Shape", "", "", false);
    plain.SetPresets(std::make_unique<NoPresets>());
    YStoreContext saveFresh = Saving(fresh);
    plain.Store(saveFresh, false);
    EXPECT_EQ(fresh.GetSubItemCount(), 0);
    EXPECT_EQ(fresh.GetAttributeCount(), 0);
    // Once the record has an identifier, the store adds a subitem named after the parameter's key.
    plain.GetPresets()->GetCurrentPreset().Identifier = YString("Factory~Round");
    plain.Store(saveFresh, false);
    EXPECT_TRUE(fresh.HasSubItem(YString("#ShapePresetManager")));
}

TEST(YValueDescription, RangedAndNamedValuesFromElements)
{
    YDataNode element;
    element.SetAttribute(YHashedString("id"), YVariant(YString("Drive")));
    element.SetAttribute(YHashedString("min"), YVariant(-10.0));
    element.SetAttribute(YHashedString("max"), YVariant(10.0));
    element.SetAttribute(YHashedString("value"), YVariant(4.0));
    element.SetAttribute(YHashedString("format"), YVariant(YString("{0.1} x")));
    YValueParameter value(YValueRef<double>(0.0), 0, 1);
    value.LoadDescription(element);
    EXPECT_EQ(value.GetName().ToUtf8(), "Drive");
    // Without a "default" attribute the loaded 4 becomes the default too.
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(value.GetDefault(), 4.0);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "4.0 x");
    EXPECT_DOUBLE_EQ(value.GetInc(), 20 * 0.00025); // without steps the range decides them
    EXPECT_DOUBLE_EQ(value.GetMaxInc(), 20 * 0.0025);
    // The default is kept as given, -20, though it lies below the minimum; the value 40 is held to
    // 10.
    element.SetAttribute(YHashedString("default"), YVariant(-20.0));
    element.SetAttribute(YHashedString("value"), YVariant(40.0));
    value.LoadDescription(element);
    EXPECT_EQ(value.GetDefault(), -20.0);
    EXPECT_EQ(value.GetValue(), 10.0); // limited to the range

    YDataNode steps;
    steps.SetAttribute(YHashedString("min"), YVariant(int32_t(0)));
    steps.SetAttribute(YHashedString("max"), YVariant(int32_t(100000)));
    steps.SetAttribute(YHashedString("inc"), YVariant(int32_t(100)));
    YValueParameterEx count(YValueRef<int32_t>(0), 0, 10);
    count.LoadDescription(steps);
    // The range alone would give a fine step of 100000 * 0.00025 = 25, but "inc" sets 100; the
    // coarse step still comes from the range, 100000 * 0.0025 = 250.
    EXPECT_EQ(count.GetInc(), 100);
    EXPECT_EQ(count.GetMaxInc(), 250); // the range's coarse step, at least the fine one
    steps.SetAttribute(YHashedString("maxinc"), YVariant(int32_t(5000)));
    count.LoadDescription(steps);
    EXPECT_EQ(count.GetMaxInc(), 5000);

    YDataNode onlyValue;
    onlyValue.SetAttribute(YHashedString("value"), YVariant(YString("Spectrum")));
    std::atomic<int32_t> setting{0};
    YPitchDetectionModeValue mode(setting);
    // The value's name also sets the default while there is no "default". Once "Robust" is added,
    // the two part: default 0, index 1.
    mode.LoadDescription(onlyValue);
    EXPECT_EQ(mode.GetIndex(), 1);
    EXPECT_EQ(mode.GetDefault(), 1);
    onlyValue.SetAttribute(YHashedString("default"), YVariant(YString("Robust")));
    mode.LoadDescription(onlyValue);
    EXPECT_EQ(mode.GetDefault(), 0);
    EXPECT_EQ(mode.GetIndex(), 1);
    YThreadPriorityValue priority;
    YDataNode unknown;
    unknown.SetAttribute(YHashedString("value"), YVariant(YString("Turbo")));
    priority.LoadDescription(unknown);
    // "Turbo" names no entry, so the type's fallback 3 is taken.
    EXPECT_EQ(priority.GetIndex(), 3);

    // A list value takes only its name from an element.
    YListValue list;
    list.SetItems(&ModeTable, 3);
    YDataNode listElement;
    listElement.SetAttribute(YHashedString("id"), YVariant(YString("Kind")));
    listElement.SetAttribute(YHashedString("value"), YVariant(int32_t(2)));
    list.LoadDescription(listElement);
    EXPECT_EQ(list.GetName().ToUtf8(), "Kind");
    EXPECT_EQ(list.GetIndex(), 0);
}
