#include "core/YVariant.h"
#include "data/YStoreContext.h"
#include "params/YCurrentPreset.h"
#include "params/YNamedValue.h"
#include "params/YParameterSetup.h"
#include "presets/YPanelPresets.h"

#include <memory>

#include <gtest/gtest.h>

namespace
{
YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving | YStoreContext::Option, &node};
}
YStoreContext Loading(YDataNode& node, bool compact = true)
{
    return YStoreContext{uint8_t(compact ? YStoreContext::Option : 0), &node};
}
bool Has(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key));
}
YVariant Number(double x)
{
    YVariant v;
    v.SetDouble(x);
    return v;
}

const char* const Modes[] = {"Bass", "Guitar", "Keys"};
const YListValue::ItemTable ModeTable = Modes;
}

TEST(YStoredValueStore, DefaultsAreNotWrittenAndAbsentKeysRestoreThem)
{
    YDataNode node(YString("Settings"));
    YValueParameter value(YValueRef<double>(0.5), 0, 1);
    value.SetName(YString("Mix"));
    YStoreContext save = Saving(node);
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
    EXPECT_EQ(value.GetValue(), 1.0);
    YDataNode empty;
    YStoreContext loadEmpty = Loading(empty);
    value.Store(loadEmpty);
    EXPECT_EQ(value.GetValue(), 0.5);
}

TEST(YParameterStore, TypedHelpers)
{
    YDataNode node;
    YStoreContext save = Saving(node);
    YStoreContext load = Loading(node);

    YSwitchParameter on;
    on.GetValueRef().Set(true);
    on.StoreBool(save, YString("A"), true);
    EXPECT_FALSE(Has(node, "A"));
    on.GetValueRef().Set(false);
    on.StoreBool(save, YString("A"), true);
    ASSERT_TRUE(Has(node, "A"));
    EXPECT_FALSE(node.GetAttribute().ToBool());
    on.StoreBool(load, YString("Missing"), true);
    EXPECT_TRUE(on.IsOn());

    YIntParameter voices(2, 0, 4);
    node.SetAttribute(YHashedString("Voices"), Number(7));
    voices.StoreInt(load, YString("Voices"), 2);
    EXPECT_EQ(voices.GetValue().GetValue(), 4); // limited to the range
    voices.StoreInt(load, YString("Missing"), 3);
    EXPECT_EQ(voices.GetValue().GetValue(), 3);

    YDoubleParameter<> mix(0.5, 0, 1);
    mix.StoreDouble(save, YString("B"), 0.5 + 1e-11);
    EXPECT_FALSE(Has(node, "B"));
    mix.StoreDouble(save, YString("B"), 0.5 + 2e-10);
    EXPECT_TRUE(Has(node, "B"));
    const struct
    {
        const char* key;
        double stored, defaultValue, loaded;
    } cases[] = {{"C", 2.0, 0.5, 1.0}, {"Absent", 0, -1.0, 0.0}, {"D", -3.0, 0.5, 0.0}, {"E", 0.25, 0.5, 0.25}};
    for (const auto& c : cases)
    {
        if (std::string(c.key) != "Absent")
            node.SetAttribute(YHashedString(c.key), Number(c.stored));
        mix.StoreDouble(load, YString(c.key), c.defaultValue);
        EXPECT_EQ(mix.GetValue().GetValue(), c.loaded) << c.key;
        EXPECT_EQ(mix.GetProcessing(), c.loaded) << c.key;
    }

    YLogStoredMinTextFrequencyParameter cutoff(1000, 20, 20000);
    cutoff.StoreDouble(save, YString("Cutoff"), 20);
    ASSERT_TRUE(Has(node, "Cutoff"));
    EXPECT_DOUBLE_EQ(node.GetAttribute().ToDouble(), 3.0);
    cutoff.GetValue().SetValue(50);
    cutoff.StoreDouble(load, YString("Cutoff"), 20);
    EXPECT_NEAR(cutoff.GetValue().GetValue(), 1000, 1e-9);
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

    node.SetAttribute(YHashedString("parameterGain"), Number(-3));
    YStoreContext oldTree = Loading(node, false);
    gain.Store(oldTree, false);
    EXPECT_EQ(gain.GetValue().GetValue(), -3.0);
    EXPECT_EQ(gain.GetProcessing(), -3.0);
    YStoreContext compact = Loading(node);
    gain.Store(compact, false);
    EXPECT_EQ(gain.GetValue().GetValue(), 6.0);

    YIntParameter hidden(5, 0, 9);
    hidden.SetNames(nullptr, "Hidden", "~", "");
    hidden.GetValue().SetValue(7);
    hidden.Store(save, true);
    EXPECT_EQ(node.GetAttributeCount(), 2);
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
    node.SetAttribute(YHashedString("#Mode"), YVariant(YString("Ukulele")));
    mode.Store(load, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 0); // an unknown text ends at 0, not at the default

    YDataNode old;
    old.SetAttribute(YHashedString("parameterModeEnum"), YVariant(YString("guitar")));
    YStoreContext oldTree = Loading(old, false);
    mode.Store(oldTree, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 1);
    YDataNode byIndex;
    byIndex.SetAttribute(YHashedString("parameterMode"), Number(9));
    YStoreContext indexTree = Loading(byIndex, false);
    mode.Store(indexTree, false);
    EXPECT_EQ(mode.GetValue().GetIndex(), 2);
}

TEST(YParameterStore, PartialTreesLeaveParametersWithoutThatFlagAlone)
{
    YDataNode root;
    root.SetFlags(1);
    YDataNode* node = root.AddSubItem(YString("Module"));
    node->SetAttribute(YHashedString("#Drive"), Number(0.9));
    node->SetAttribute(YHashedString("#Level"), Number(0.8));
    YDoubleParameter<> drive(0.1, 0, 1);
    YDoubleParameter<> level(0.1, 0, 1);
    SetupNumericParameter(drive, nullptr, "Drive", "", "");
    SetupNumericParameter(level, nullptr, "Level", "", "");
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
    bypass.GetValueRef().Set(false);
    bypass.Store(load, false);
    EXPECT_TRUE(bypass.IsOn());

    YDoubleParameter<> level(0.2, 0, 1);
    level.SetNames(nullptr, "Output level", "~", "");
    level.GetValue().SetValue(0.6);
    level.StoreValue(save);
    EXPECT_TRUE(Has(node, "Output level"));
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
    for (const auto& c : cases)
    {
        YDataNode stored;
        if (c.identifier)
            stored.SetAttribute(YHashedString("CurrentPresetID"), YVariant(YString(c.identifier)));
        if (c.name)
            stored.SetAttribute(YHashedString("CurrentPresetName"), YVariant(YString(c.name)));
        YCurrentPreset loaded{YString("old"), YString("old")};
        YStoreContext load = Loading(stored);
        StoreCurrentPreset(loaded, load);
        EXPECT_EQ(loaded.Name.ToUtf8(), c.expected);
        EXPECT_EQ(loaded.Identifier.ToUtf8(), c.identifier ? c.identifier : "");
    }

    preset.Identifier = YString("User~Deep");
    StoreCurrentPreset(preset, save);
    EXPECT_TRUE(Has(node, "CurrentPresetID"));
    EXPECT_FALSE(Has(node, "CurrentPresetName"));
}

namespace
{
struct NoPresets : YPanelPresets
{
    void LoadRandomPreset() override {}
    void RefreshNameButton() override {}
};
}

TEST(YParameterStore, PanelSwitchCollapseStateAndCurrentPreset)
{
    YPresetSwitchParameter panel;
    SetupPresetSwitchParameter(panel, nullptr, "Comp", "", "", false, true);
    panel.SetCollapsible(true, false);
    panel.SetPresets(std::make_unique<NoPresets>());
    panel.GetValueRef().Set(false);
    panel.SetCollapsed(true);
    panel.GetPresets()->GetCurrentPreset().Identifier = YString("Factory~Soft");

    YDataNode root;
    YDataNode* node = root.AddSubItem(YString("State"));
    YStoreContext save = Saving(*node);
    panel.Store(save, false);
    EXPECT_TRUE(Has(*node, "#Comp"));
    EXPECT_TRUE(Has(*node, "#CompCollapsed"));
    ASSERT_TRUE(node->HasSubItem(YString("#CompPresetManager")));

    YPresetSwitchParameter loaded;
    SetupPresetSwitchParameter(loaded, nullptr, "Comp", "", "", false, true);
    loaded.SetCollapsible(true, false);
    loaded.SetPresets(std::make_unique<NoPresets>());
    YStoreContext load = Loading(*node);
    loaded.Store(load, false);
    EXPECT_FALSE(loaded.IsOn());
    EXPECT_TRUE(loaded.IsCollapsed());
    EXPECT_EQ(loaded.GetPresets()->GetCurrentPreset().Name.ToUtf8(), "Soft");

    // A partial tree keeps the collapse state; an empty preset record leaves no subitem.
    root.SetFlags(1);
    loaded.SetCollapsed(false);
    loaded.Store(load, false);
    EXPECT_FALSE(loaded.IsCollapsed());
    YDataNode fresh;
    YPresetSwitchParameter plain;
    SetupPanelPresetParameter(plain, nullptr, "Shape", "", "", false);
    plain.SetPresets(std::make_unique<NoPresets>());
    YStoreContext saveFresh = Saving(fresh);
    plain.Store(saveFresh, false);
    EXPECT_EQ(fresh.GetSubItemCount(), 0);
}

TEST(YValueDescription, RangedAndNamedValuesFromElements)
{
    YDataNode element;
    element.SetAttribute(YHashedString("id"), YVariant(YString("Drive")));
    element.SetAttribute(YHashedString("min"), Number(-10));
    element.SetAttribute(YHashedString("max"), Number(10));
    element.SetAttribute(YHashedString("value"), Number(4));
    element.SetAttribute(YHashedString("format"), YVariant(YString("{0.1} x")));
    YValueParameter value(YValueRef<double>(0.0), 0, 1);
    value.LoadDescription(element);
    EXPECT_EQ(value.GetName().ToUtf8(), "Drive");
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(value.GetDefault(), 4.0);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "4.0 x");
    EXPECT_DOUBLE_EQ(value.GetInc(), 20 * 0.00025); // the range decides the steps
    element.SetAttribute(YHashedString("default"), Number(-20));
    value.LoadDescription(element);
    EXPECT_EQ(value.GetDefault(), -20.0);
    EXPECT_EQ(value.GetValue(), 4.0);

    YDataNode onlyValue;
    onlyValue.SetAttribute(YHashedString("value"), YVariant(YString("Spectrum")));
    std::atomic<int32_t> setting{0};
    YPitchDetectionModeValue mode(setting);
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
    EXPECT_EQ(priority.GetIndex(), 3);
}
