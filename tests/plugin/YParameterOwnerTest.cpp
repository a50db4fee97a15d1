/*
 * Saves one group of parameters into a data node and loads a second group from that node, which
 * pins down the keys and the mark that tell compact trees from older ones. The node is the only
 * path between the two groups, so a value still at its default after the load was not stored. The
 * second test builds its node by hand, with one older key and one compact key but no mark.
 */
#include "core/YVariant.h"
#include "data/YStoreContext.h"
#include "params/YParameterSetup.h"
#include "plugin/YParameterOwner.h"

#include <gtest/gtest.h>

namespace
{
struct Group : YParameterOwner
{
    YDoubleParameter<> Drive{0.25, 0, 1};
    YIntParameter Stages{1, 1, 4};
    YSwitchParameter Enabled;
    YDoubleParameter<> Hidden{0.5, 0, 1};

    Group()
    {
        SetupNumericParameter(Drive, this, "Drive", "", "");
        SetupIntParameter(Stages, this, "Stages", "", "", 1);
        SetupSwitchParameter(Enabled, this, "Enabled", "", "", false, 0, false);
        // Apart from the name and the default, "~" is what sets this parameter apart from Drive,
        // and it keeps the value out of the tree: the edited 0.9 is not stored, so the loaded
        // group keeps 0.5.
        SetupNumericParameter(Hidden, this, "Hidden", "~", "");
    }
};
}

TEST(YParameterOwner, StoresItsParametersUnderMarkedCompactKeys)
{
    Group edited;
    edited.Drive.GetValue().SetValue(0.75);
    edited.Stages.GetValue().SetValue(3);
    edited.Enabled.GetValueRef().Set(true);
    edited.Hidden.GetValue().SetValue(0.9);
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    edited.StoreParameters(save, false);
    EXPECT_EQ(node.GetAttributeCount(), 4); // "#" and three parameters; the hidden one is its owner's
    ASSERT_TRUE(node.HasAttribute(YHashedString("#")));
    EXPECT_TRUE(node.GetAttribute().ToBool());

    Group loaded;
    YStoreContext load{0, &node};
    loaded.StoreParameters(load, false);
    EXPECT_TRUE(load.HasCompactNames());
    EXPECT_EQ(loaded.Drive.GetValue().GetValue(), 0.75);
    EXPECT_EQ(loaded.Stages.GetValue().GetValue(), 3);
    EXPECT_TRUE(loaded.Enabled.IsOn());
    EXPECT_EQ(loaded.Hidden.GetValue().GetValue(), 0.5);
}

TEST(YParameterOwner, TreesWithoutTheMarkAreReadWithOlderKeys)
{
    YDataNode node;
    node.SetAttribute(YHashedString("parameterDrive"), YVariant(0.5));
    node.SetAttribute(YHashedString("#Stages"), YVariant(int32_t(4)));
    Group loaded;
    YStoreContext load{YStoreContext::Option, &node};
    loaded.StoreParameters(load, false);
    EXPECT_FALSE(load.HasCompactNames());
    EXPECT_EQ(loaded.Drive.GetValue().GetValue(), 0.5);
    EXPECT_EQ(loaded.Stages.GetValue().GetValue(), 1); // a "#" key without the mark is not read
}
