/*
 * Checks how an owner saves and loads the parameters that were set up with it, as a whole or one
 * section at a time. Saving writes a "#" mark together with the changed parameters under "#" keys.
 * On loading, the mark in the tree decides whether those keys or the older "parameter" ones are
 * read. Sections follow the order of the setup calls.
 */
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YParameterOwner.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
        // The short name "~" takes this parameter out of the owner's storing.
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
    EXPECT_EQ(edited.StoreParameters(save), 4);
    EXPECT_EQ(node.GetAttributeCount(), 4); // "#" and three parameters; the hidden one is its owner's
    ASSERT_TRUE(node.HasAttribute(YHashedString("#")));
    EXPECT_TRUE(node.GetAttribute().ToBool());

    Group loaded;
    // The context starts with no flags; the mark in the node turns compact names on. Hidden keeps
    // its initial 0.5, since its 0.9 was not written.
    YStoreContext load{0, &node};
    loaded.StoreParameters(load);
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
    // Option asks for compact names, but the tree has no mark, and that wins: the older key is
    // read and "#Stages" is passed over, which leaves the default 1.
    YStoreContext load{YStoreContext::Option, &node};
    loaded.StoreParameters(load);
    EXPECT_FALSE(load.HasCompactNames());
    EXPECT_EQ(loaded.Drive.GetValue().GetValue(), 0.5);
    EXPECT_EQ(loaded.Stages.GetValue().GetValue(), 1); // a "#" key without the mark is not read
}

namespace
{
// Parameters with sections: a panel switch with its switch starts a section, a panel
// preset holder without one does not.
struct Sections : YParameterOwner
{
    YDoubleParameter<> A{0.25, 0, 1};
    YDoubleParameter<> B{0.5, 0, 1};
    YPresetSwitchParameter Holder;
    YDoubleParameter<> C{0.5, 0, 1};
    YPresetSwitchParameter Panel;
    YDoubleParameter<> D{0.5, 0, 1};

    Sections()
    {
        SetupNumericParameter(A, this, "A", "", "");
        SetupNumericParameter(B, this, "B", "", "");
        SetupPanelPresetParameter(Holder, this, "Holder", "", "", false);
        SetupNumericParameter(C, this, "C", "", "");
        SetupPresetSwitchParameter(Panel, this, "Panel", "", "", false, true);
        SetupNumericParameter(D, this, "D", "", "");
    }
};

// The keys are sorted so that a comparison does not depend on the order in which the attributes
// were added.
std::vector<std::string> StoredKeys(YDataNode& node)
{
    std::vector<std::string> keys;
    for (auto* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        keys.push_back(a->Key.GetText().ToUtf8());
    std::sort(keys.begin(), keys.end());
    return keys;
}
}

TEST(YParameterOwner, SectionsEndAtTheNextPanelWithASwitch)
{
    Sections owner;
    owner.B.GetValue().SetValue(0.9);
    owner.C.GetValue().SetValue(0.9);
    owner.D.GetValue().SetValue(0.9);
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    // A is at its default and is not written. The section runs on past Holder, which has no
    // switch, and stops before Panel, so D stays out.
    ASSERT_TRUE(owner.StoreParameterSection(owner.A, save));
    EXPECT_EQ(StoredKeys(node), (std::vector<std::string>{"#", "#B", "#C"}));

    YDataNode last;
    YStoreContext saveLast{YStoreContext::Saving, &last};
    ASSERT_TRUE(owner.StoreParameterSection(owner.D, saveLast));
    EXPECT_EQ(StoredKeys(last), (std::vector<std::string>{"#", "#D"}));

    // Forcing writes defaults too, for the parameters that ask for it.
    owner.A.SetFlag(AlwaysStored, true);
    YDataNode forced;
    YStoreContext saveForced{YStoreContext::Saving, &forced};
    owner.StoreParameterSection(owner.A, saveForced);
    EXPECT_EQ(StoredKeys(forced), (std::vector<std::string>{"#", "#A", "#B", "#C"}));

    YDoubleParameter<> stranger{0.5, 0, 1};
    YDataNode none;
    YStoreContext saveNone{YStoreContext::Saving, &none};
    // The stranger was not set up with this owner and has no section, so the call fails, yet the
    // mark is already in the node by then.
    EXPECT_FALSE(owner.StoreParameterSection(stranger, saveNone));
    EXPECT_EQ(StoredKeys(none), (std::vector<std::string>{"#"}));
}
