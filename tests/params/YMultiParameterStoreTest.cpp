/*
 * Checks how the settings of a multiparameter travel to and from a YDataNode tree through
 * StoreSettings, whose direction follows from the flag in the YStoreContext. The fixture holds a
 * plug-in and one multiparameter, which a test changes in memory, saves into a fresh node and
 * loads back. Helpers read the keys and texts of a node, so a test can tell a key that was left
 * out from one that was written. Several tests load more than once into the same object, because a
 * load has to replace what the previous one left behind.
 */
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
struct Fixture : ::testing::Test
{
    // Members are built in the order of their declaration and m is initialised by a call on
    // plugin, so plugin has to stay above it.
    YMultiParameterOwner plugin;
    YMultiParameter& m = plugin.CreateMultiParameter();

    YDataNode& Save(YDataNode& node)
    {
        YStoreContext context{YStoreContext::Saving, &node};
        m.StoreSettings(context);
        return node;
    }
    void Load(YDataNode& node)
    {
        // Flags of 0 make the same StoreSettings call read the node instead of writing it.
        YStoreContext context{0, &node};
        m.StoreSettings(context);
    }
    static std::set<std::string> Keys(const YDataNode& node)
    {
        // A sorted set makes comparisons independent of the order in which the attributes were
        // written.
        std::set<std::string> keys;
        for (auto* a = node.GetAttributes().GetFirst(); a; a = a->Next)
            keys.insert(YString(a->Key.GetText()).ToUtf8());
        return keys;
    }
    static void Set(YDataNode& node, const char* key, const YVariant& value)
    {
        node.SetAttribute(YHashedString(YString(key)), value);
    }
    static YString Text(YDataNode& node, const char* key)
    {
        return node.HasAttribute(YHashedString(YString(key))) ? node.GetAttribute().ToText() : YString("<none>");
    }
};

using YMultiParameterStore = Fixture;
}

TEST_F(YMultiParameterStore, DefaultsWriteOnlyTheAlwaysWrittenKeys)
{
    // Speed is brought to the value that the store leaves out. The comparison below is exact, so
    // one extra key would fail it.
    m.GetSpeed().GetValue().SetValue(0.2);
    m.ParameterRangesEnabled = true;
    YDataNode node;
    Save(node);
    EXPECT_EQ(Keys(node), (std::set<std::string>{"Mode", "ValueMode", "GUIEditorMode2", "GUISameRow"}));
    EXPECT_EQ(Text(node, "Mode"), YString("Normal"));
    EXPECT_EQ(Text(node, "ValueMode"), YString("Percents"));

    m.Reset(); // the reset speed 0 differs from the stored default 0.2
    YDataNode reset;
    Save(reset);
    EXPECT_EQ(Keys(reset).count("Speed"), 1u);
    // An absent Speed key loads as 0.2 and not as the reset value, which is why a speed of 0 has
    // to be written to survive a round trip.
    YDataNode empty;
    Load(empty);
    EXPECT_DOUBLE_EQ(m.GetSpeed().GetValue().GetValue(), 0.2);
}

TEST_F(YMultiParameterStore, RoundTrip)
{
    m.Name = "Drive";
    // The selected tab is kept here because the group has text on both sides of '#'. The groups
    // "#Tab" and "NoTab", used further down, write no such key.
    m.Group = "Amp#Tone";
    m.GUISelectedTab = 2;
    m.Mode = YMultiParameter::Banks;
    m.XYPad4Banks = true;
    m.BankValuePower = 2.0;
    m.ValueMode = YMultiParameter::ByBankNameInterpolatedLog;
    // The count sizes the lists of names and captions, so it is set before index 2, the last of
    // three banks, is written.
    m.SetBankCount(3);
    m.GetBankNames()[2] = "Max";
    m.GetBankCaptions()[1] = "~<b>M</b>";
    m.CyclicMode = true;
    m.GUIEditorMode = 12;
    m.GUIPanelType = 18;
    m.GUIColor = YColor(0xFF102030u);
    m.GUIFineControl = true;
    m.GetStepCountParameter().GetValue().SetValue(7);
    m.GetSwitchTime().GetValue().SetValue(1.5);
    m.SetDefaultValue(0.25);
    m.GetValue().GetValue().SetValue(0.75);
    m.GetEnabled().GetValueRef().Set(false);
    YDataNode node;
    Save(node);
    // Numbers are stored as names or texts: editor mode 12 becomes "Switcher" and panel type 18
    // becomes "None". In the colour the alpha byte moves from the front to the end, so 0xFF102030
    // reads "102030FF".
    EXPECT_EQ(Text(node, "GUIEditorMode2"), YString("Switcher"));
    EXPECT_EQ(Text(node, "GUIPanelType"), YString("None"));
    EXPECT_EQ(Text(node, "GUIColor"), YString("102030FF"));
    EXPECT_EQ(Text(node, "BankName2"), YString("Max"));

    // The copy lives in a second plug-in, so nothing but the node can carry the settings over.
    YMultiParameterOwner other;
    YMultiParameter& copy = other.CreateMultiParameter();
    YStoreContext context{0, &node};
    copy.StoreSettings(context);
    EXPECT_EQ(copy.Name, YString("Drive"));
    EXPECT_EQ(copy.GUISelectedTab, 2);
    EXPECT_EQ(copy.Mode, YMultiParameter::Banks);
    EXPECT_TRUE(copy.XYPad4Banks);
    EXPECT_DOUBLE_EQ(copy.BankValuePower, 2.0);
    EXPECT_EQ(copy.ValueMode, YMultiParameter::ByBankNameInterpolatedLog);
    EXPECT_EQ(copy.GetBankCount(), 3);
    EXPECT_EQ(copy.GetBankNames()[2], YString("Max"));
    EXPECT_EQ(copy.GetBankCaptions()[1], YString("~<b>M</b>"));
    EXPECT_TRUE(copy.CyclicMode);
    EXPECT_EQ(copy.GUIEditorMode, 12);
    EXPECT_EQ(copy.GUIPanelType, 18);
    EXPECT_EQ(copy.GUIColor, YColor(0xFF102030u));
    EXPECT_EQ(copy.GetStepCountValue(), 7);
    EXPECT_DOUBLE_EQ(copy.GetSwitchTime().GetValue().GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(copy.GetDefaultValue(), 0.25);
    // The value and its processing copy are separate, and a load has to set both.
    EXPECT_DOUBLE_EQ(copy.GetValue().GetValue().GetValue(), 0.75);
    EXPECT_DOUBLE_EQ(copy.GetValue().GetProcessing(), 0.75);
    EXPECT_FALSE(copy.GetEnabled().IsOn());
    EXPECT_DOUBLE_EQ(copy.GetValue().GetValue().GetInc(), 2.5e-5);
    EXPECT_DOUBLE_EQ(copy.GetValue().GetValue().GetMaxInc(), 2.5e-4);
}

TEST_F(YMultiParameterStore, SavingInAnotherModeKeepsTheSettingsInMemory)
{
    m.Mode = YMultiParameter::Trigger;
    m.Randomizer = true;
    m.ValueMode = YMultiParameter::Expression;
    m.VMExpression = "{x*2}";
    YDataNode trigger;
    Save(trigger);
    EXPECT_EQ(Text(trigger, "Randomizer"), YString("1"));
    // Outside Trigger and Expression the two settings are left out of the tree, but the save must
    // not clear the fields, or switching the mode back would find them gone.
    m.Mode = YMultiParameter::Normal;
    m.ValueMode = YMultiParameter::Percents;
    YDataNode normal;
    Save(normal);
    EXPECT_EQ(Keys(normal).count("Randomizer"), 0u);
    EXPECT_EQ(Keys(normal).count("VMExpression"), 0u);
    EXPECT_TRUE(m.Randomizer); // saving changed nothing
    EXPECT_EQ(m.VMExpression, YString("{x*2}"));
    // Loading the tree of another mode resets them.
    Load(normal);
    EXPECT_FALSE(m.Randomizer);
    EXPECT_TRUE(m.VMExpression.IsEmpty());

    m.Mode = YMultiParameter::Banks;
    m.SetBankCount(6);
    m.GetBankNames()[5] = "Six";
    m.XYRatioPower = 5;
    m.Mode = YMultiParameter::Normal;
    YDataNode again;
    Save(again);
    EXPECT_EQ(m.GetBankCount(), 6);
    EXPECT_EQ(m.GetBankNames()[5], YString("Six"));
    EXPECT_DOUBLE_EQ(m.XYRatioPower, 5);
    Load(again);
    // The tree was saved in Normal mode and names no banks, so the count returns from 6 to 4, the
    // name "Six" goes with the dropped banks and the power returns from 5 to 3.
    EXPECT_EQ(m.GetBankCount(), 4);
    EXPECT_TRUE(m.GetBankNames()[3].IsEmpty());
    EXPECT_DOUBLE_EQ(m.XYRatioPower, 3);
}

TEST_F(YMultiParameterStore, BankCountFromTheTreeIsHeld)
{
    // The count is held between 1 and 128: 0 and -5 load as 1, while 129 and 2000000000 load as
    // 128. The lists must be sized by the held count and not by the stored one.
    const struct
    {
        int32_t Stored;
        int32_t Loaded;
    } cases[] = {{3, 3}, {0, 1}, {-5, 1}, {128, 128}, {129, 128}, {2000000000, 128}};
    for (const auto& c : cases)
    {
        YDataNode node;
        Set(node, "Mode", YVariant(YString("Banks")));
        Set(node, "BankCount", YVariant(c.Stored));
        Set(node, "BankName0", YVariant(YString("First")));
        Load(node);
        EXPECT_EQ(m.GetBankCount(), c.Loaded) << c.Stored;
        EXPECT_EQ(m.GetBankNames().GetCount(), c.Loaded);
        EXPECT_EQ(m.GetBankNames()[0], YString("First"));
        // The value texts and bank arithmetic stay inside the banks.
        m.ValueMode = YMultiParameter::ByBankNumber;
        // Position 1.0 stands for the last bank, counted from one, so a stored 129 shows the
        // number 128.
        EXPECT_EQ(m.ValueToText(1.0), YString::FromDouble(c.Loaded, 2));
    }
}

TEST_F(YMultiParameterStore, BankKeysFollowTheCount)
{
    m.Mode = YMultiParameter::Banks;
    m.SetBankCount(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        m.GetBankNames()[i] = "n";
        m.GetBankCaptions()[i] = "c";
    }
    YDataNode node;
    Save(node);
    // Captions are stored under keys that begin with "BankName" too, so three banks with a name
    // and a caption make 3 + 3 = 6 keys.
    int32_t bankKeys = 0;
    for (const std::string& key : Keys(node))
        if (key.rfind("BankName", 0) == 0)
            ++bankKeys;
    EXPECT_EQ(bankKeys, 6);
}

TEST_F(YMultiParameterStore, NamesLoadWithoutRegardToCase)
{
    // A name has to match as a whole: "Bank" gives 0 just as an empty text does. The empty text
    // comes after "METER" on the same object, so it also shows that the mode is reset and not
    // kept.
    const struct
    {
        const char* Text;
        int32_t Mode;
    } cases[] = {{"banks", YMultiParameter::Banks}, {"METER", YMultiParameter::Meter}, {"", 0}, {"Bank", 0}};
    for (const auto& c : cases)
    {
        YDataNode node;
        Set(node, "Mode", YVariant(YString(c.Text)));
        Load(node);
        EXPECT_EQ(m.Mode, c.Mode) << c.Text;
    }
}

TEST_F(YMultiParameterStore, OlderEditorModeKeys)
{
    // A tree with the older key is loaded and saved again, and the result is read by name under
    // the newer key. Unlike the Mode names, these are matched with regard to case: "XY-pad"
    // becomes "XY-pad 3", but "xy-pad" falls back to "Normal".
    const struct
    {
        const char* Older;
        const char* Expected;
    } cases[] = {
        {"XY-pad", "XY-pad 3"},   {"XY-pad big", "XY-pad 3"}, {"XYZ", "XY-pad 1"}, {"xy-pad", "Normal"},
        {"Selector", "Selector"}, {"", "Normal"},
    };
    for (const auto& c : cases)
    {
        YDataNode node;
        Set(node, "GUIEditorMode", YVariant(YString(c.Older)));
        Load(node);
        YDataNode saved;
        Save(saved);
        EXPECT_EQ(Text(saved, "GUIEditorMode2"), YString(c.Expected)) << c.Older;
    }
    YDataNode flags;
    Set(flags, "GUICheckBoxes", YVariant(true));
    Set(flags, "GUISize", YVariant(true));
    Load(flags);
    EXPECT_EQ(m.GUIEditorMode, 9); // "Check-boxes"
    YDataNode none;
    Load(none);
    EXPECT_EQ(m.GUIEditorMode, 1); // "GUISize" absent: not compact gives "Big"
    // The same empty tree gives a different editor mode once the plug-in is compact, so the
    // fallback is worked out at the time of the load.
    plugin.SetCompactMultiParameters(true);
    Load(none);
    EXPECT_EQ(m.GUIEditorMode, 0);
    EXPECT_TRUE(m.GUISameRow);
}

TEST_F(YMultiParameterStore, ColoursTabsRangesAndNames)
{
    m.GUIColor = YColor(0x00123456u); // alpha 0: no colour
    YDataNode node;
    Save(node);
    EXPECT_EQ(Keys(node).count("GUIColor"), 0u);
    EXPECT_EQ(m.GUIColor, YColor(0x00123456u)); // saving leaves it
    // With no colour key in the tree, the load gives NoColor and drops the leftover 0x00123456.
    Load(node);
    EXPECT_EQ(m.GUIColor, YMultiParameter::NoColor);

    for (const char* group : {"#Tab", "NoTab"})
    {
        m.Group = group;
        m.GUISelectedTab = 3;
        YDataNode g;
        Save(g);
        EXPECT_EQ(Keys(g).count("GUISelectedTab"), 0u) << group;
        // Here the absent key leaves the field as it was, so the tab stays at 3.
        Load(g);
        EXPECT_EQ(m.GUISelectedTab, 3);
    }

    // Without a key of their own, the ranges are enabled according to whether the tree holds a
    // "Parameter" sub-item.
    YDataNode bare;
    Load(bare);
    EXPECT_FALSE(m.ParameterRangesEnabled);
    YDataNode withTargets;
    withTargets.AddSubItem(YString("Parameter"));
    Load(withTargets);
    EXPECT_TRUE(m.ParameterRangesEnabled);

    YDataNode spaced;
    // Blanks around the name are removed by the load.
    Set(spaced, "Name", YVariant(YString("  Drive  ")));
    Load(spaced);
    EXPECT_EQ(m.Name, YString("Drive"));
}

TEST_F(YMultiParameterStore, TargetListIsAPreset)
{
    m.AddTarget();
    m.AddTarget();
    YDataNode preset(YString("preset"));
    ASSERT_TRUE(m.SaveAsPreset(preset, 0, nullptr, true, YString()));
    EXPECT_EQ(preset.CountSubItemsRecursive(YString("Parameter")), 2);

    YMultiParameter& other = plugin.CreateMultiParameter();
    // The log belongs to the plug-in and outlives a single load, so LoadPreset has to clear what
    // an earlier one left.
    plugin.GetParameterReplacementLog() = YString("stale");
    ASSERT_TRUE(other.LoadPreset(preset, nullptr));
    EXPECT_EQ(other.GetTargetCount(), 2);
    EXPECT_TRUE(plugin.GetParameterReplacementLog().IsEmpty());
}
