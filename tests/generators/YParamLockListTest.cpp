/*
 * Loads parameter lock lists from hand-built data nodes, saves them again and compares the targets
 * by count, order and name. Plain Store calls cover the enabled flag and the replacing of old
 * targets, while the preset tests go through the YPresetable interface. Where a preset needs a
 * name, a script installed in the dialog hook answers in place of a user, and it has to be in
 * place before SaveAsPreset is called.
 */
#include "generators/YParamLockList.h"

#include "data/YDataNode.h"
#include "core/YDialogHook.h"
#include "data/YStoreContext.h"
#include "plugin/PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds the layout the list reads: one "Parameter" sub-item per target, with the name in its
// ParameterName attribute.
YDataNode* AddTarget(YDataNode& node, const char* parameterName)
{
    YDataNode* item = node.AddSubItem(YString("Parameter"));
    item->SetAttribute(YHashedString("ParameterName"), YVariant(YString(parameterName)));
    return item;
}
}

TEST(YParamLockList, FreshListStoresNothingAndLoadsReplaceTheTargets)
{
    TestPlugin plugin;
    YParamLockList list(&plugin);
    EXPECT_FALSE(list.IsEnabled());
    EXPECT_EQ(list.GetTargetCount(), 0);
    YDataNode saved("ParamLock");
    YStoreContext save{YStoreContext::Saving, &saved};
    list.Store(save);
    // Neither count can be negative, so a sum of 0 proves that both are 0.
    EXPECT_EQ(saved.GetAttributeCount() + saved.GetSubItemCount(), 0);

    YDataNode node("ParamLock");
    node.SetAttribute(YHashedString("Enabled"), YVariant(true));
    AddTarget(node, "Alpha");
    // A sub-item of another kind between the targets must be skipped without leaving a gap: four
    // sub-items give three targets, and Beta still gets index 1.
    node.AddSubItem(YString("Other"));
    AddTarget(node, "Beta");
    AddTarget(node, "Gamma");
    YStoreContext load{0, &node};
    list.Store(load);
    EXPECT_TRUE(list.IsEnabled());
    ASSERT_EQ(list.GetTargetCount(), 3);
    EXPECT_EQ(list.GetTarget(0).GetParameterName().ToUtf8(), "Alpha");
    EXPECT_EQ(list.GetTarget(2).GetParameterName().ToUtf8(), "Gamma");
    EXPECT_EQ(list.GetTarget(1).GetOwner(), &plugin);
    EXPECT_EQ(list.GetTarget(1).GetParameterIndex(), -1); // bound: looked up, not found

    // Loading again replaces (not appends); a node without targets empties the list.
    list.Store(load);
    // Appending would give 6 here.
    EXPECT_EQ(list.GetTargetCount(), 3);
    YDataNode again("ParamLock");
    YStoreContext save2{YStoreContext::Saving, &again};
    list.Store(save2);
    EXPECT_EQ(again.GetSubItemCount(), 3);
    YDataNode none("ParamLock");
    YStoreContext loadNone{0, &none};
    list.Store(loadNone);
    EXPECT_EQ(list.GetTargetCount(), 0);
    // The node has no Enabled attribute either, so the flag set by the earlier load falls back to
    // false.
    EXPECT_FALSE(list.IsEnabled());
}

TEST(YParamLockList, PresetsAndClear)
{
    TestPlugin plugin;
    YParamLockList list(&plugin);
    YDataNode node("Preset");
    AddTarget(node, "Alpha");
    AddTarget(node, "Beta");
    EXPECT_TRUE(list.LoadPreset(node));
    EXPECT_EQ(list.GetTargetCount(), 2);
    YDataNode preset("Preset");
    ASSERT_TRUE(static_cast<YPresetable&>(list).SaveAsPreset(preset, 0, nullptr, true, YString()));
    EXPECT_EQ(preset.GetSubItemCount(), 2);
    // Switched on first, so that the check after Clear shows the flag being reset along with the
    // targets.
    list.SetEnabled(true);
    list.Clear();
    EXPECT_EQ(list.GetTargetCount(), 0);
    EXPECT_FALSE(list.IsEnabled());
}

namespace
{
// Answers the dialog as a user who confirms; the two output strings become the preset's name and
// info.
bool NameTheLocks(const YString&, YString& name, YString& info)
{
    name = YString::Literal("Locked drive");
    info = YString::Literal("three");
    return true;
}
// Returning false stands for a cancelled dialog, and the output strings stay untouched.
bool CancelTheName(const YString&, YString&, YString&) { return false; }

// Keeps a script installed for the length of a scope. The destructor clears the hook rather than
// restoring an earlier script, so two of these must not overlap: the end of the inner one would
// leave the outer one without its script.
struct DialogScript
{
    explicit DialogScript(YEditDialogScript script) { SetEditDialogScript(script); }
    ~DialogScript() { SetEditDialogScript(nullptr); }
};
}

// The preset manager and the preset window save a lock list through its preset-able
// interface: a named preset holds every target, a cancelled one nothing.
TEST(YParamLockList, SavingAsAPresetWritesTheTargetsOnlyWhenThePresetWasMade)
{
    TestPlugin plugin;
    YParamLockList list(&plugin);
    YDataNode source("Preset");
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        AddTarget(source, name);
    ASSERT_TRUE(list.LoadPreset(source));
    YPresetable& presetable = list;

    YDataNode quiet("Preset");
    // With true as the fourth argument no dialog answer is needed, so this works with no script
    // installed, and the preset gets no name attribute.
    ASSERT_TRUE(presetable.SaveAsPreset(quiet, 0, nullptr, true, YString()));
    EXPECT_EQ(quiet.GetAttributeCount(), 0);
    YDataNode::NamedIterator items;
    std::vector<std::string> names;
    // Next runs before the first GetCurrent, so Begin only sets the iterator up and does not yet
    // stand on an item.
    for (items.Begin(&quiet, YString("Parameter")); items.Next();)
        names.push_back(items.GetCurrent()->GetAttributeText(YHashedString("ParameterName"), YString()).ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    {
        DialogScript named(&NameTheLocks);
        YDataNode preset("Preset");
        ASSERT_TRUE(presetable.SaveAsPreset(preset, 4, nullptr, false, YString()));
        EXPECT_EQ(preset.GetAttributeText(YHashedString("name"), YString()).ToUtf8(), "Locked drive");
        EXPECT_EQ(preset.GetSubItemCount(), 3);
        // What was saved loads back into another list.
        YParamLockList other(&plugin);
        ASSERT_TRUE(static_cast<YPresetable&>(other).LoadPreset(preset, nullptr));
        ASSERT_EQ(other.GetTargetCount(), 3);
        EXPECT_EQ(other.GetTarget(2).GetParameterName().ToUtf8(), "Gamma");
    }
    // Installed only after the block above has ended, since the destructor of the script there
    // clears the hook.
    DialogScript cancelled(&CancelTheName);
    YDataNode none("Preset");
    EXPECT_FALSE(presetable.SaveAsPreset(none, 4, nullptr, false, YString()));
    // A refused save must leave the node empty, with neither a name nor some of the targets.
    EXPECT_EQ(none.GetAttributeCount() + none.GetSubItemCount(), 0);
}
