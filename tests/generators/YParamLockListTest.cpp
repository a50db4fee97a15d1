#include "generators/YParamLockList.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "plugin/PluginTestDoubles.h"

#include <gtest/gtest.h>

namespace
{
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
    EXPECT_EQ(saved.GetAttributeCount() + saved.GetSubItemCount(), 0);

    YDataNode node("ParamLock");
    node.SetAttribute(YHashedString("Enabled"), YVariant(true));
    AddTarget(node, "Alpha");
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
    EXPECT_EQ(list.GetTargetCount(), 3);
    YDataNode again("ParamLock");
    YStoreContext save2{YStoreContext::Saving, &again};
    list.Store(save2);
    EXPECT_EQ(again.GetSubItemCount(), 3);
    YDataNode none("ParamLock");
    YStoreContext loadNone{0, &none};
    list.Store(loadNone);
    EXPECT_EQ(list.GetTargetCount(), 0);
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
    list.SaveToPreset(preset);
    EXPECT_EQ(preset.GetSubItemCount(), 2);
    list.SetEnabled(true);
    list.Clear();
    EXPECT_EQ(list.GetTargetCount(), 0);
    EXPECT_FALSE(list.IsEnabled());
}
