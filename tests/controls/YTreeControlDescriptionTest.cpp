#include "controls/YTreeControl.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Rows = std::vector<std::string>;

struct DescribedTree : TreeWindowFixture<>
{
    void Load(const char* xml)
    {
        description = ParseXml(xml);
        tree.LoadProperties(*description);
    }
    std::unique_ptr<YDataNode> description;
};
} // namespace

// The nodes come from the nested "item" elements; "check" keeps two bits; a nested
// "selected" wins over its ancestor's and its ancestors open.
TEST_F(DescribedTree, NestedSelectedWinsAndItsAncestorsOpen)
{
    OpenWindow();
    Load(R"(<treecontrol showroot="1"><item text="Root">
        <item text="A" open="0" selected="1"><item text="A1" open="0"><item text="A1x" selected="1" check="7"/></item></item>
        <item text="B"/></item></treecontrol>)");
    ASSERT_NE(tree.GetCurrent(), nullptr);
    EXPECT_EQ(tree.GetCurrent()->GetCaption().GetText(), YString("A1x"));
    EXPECT_EQ(tree.GetCurrent()->GetCheckState(), 3);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A1x", "B"}));
    EXPECT_TRUE(tree.HasTreeFlag(YTreeControl::OwnsRootFlag));
}

// Without "item" the root is an empty node; "checkboxes" and "itemchecks" show check
// boxes; "showroot" hides the root.
TEST_F(DescribedTree, TreeAttributes)
{
    OpenWindow();
    Load("<treecontrol showroot=\"0\" checkboxes=\"1\"/>");
    ASSERT_NE(tree.GetRoot(), nullptr);
    EXPECT_EQ(tree.GetRoot()->GetChildCount(), 0);
    EXPECT_EQ(tree.GetRowCount(), 0);
    EXPECT_EQ(tree.GetCurrent(), nullptr);
    EXPECT_TRUE(tree.HasItemChecks());
    EXPECT_FALSE(tree.ShowsRoot());
    Load("<treecontrol itemchecks=\"0\" checkboxes=\"0\" showroot=\"1\"><item text=\"R\"/></treecontrol>");
    EXPECT_FALSE(tree.HasItemChecks());
    EXPECT_EQ(RowTexts(tree), Rows{"R"});
}

// "open" = 0 closes only the root's children: open grandchildren stay open and show
// again when their parent opens; "open" = 1 opens everything.
TEST_F(DescribedTree, OpenAttributeClosesOnlyTheRootsChildren)
{
    OpenWindow();
    Load(R"(<treecontrol open="0"><item text="R"><item text="A"><item text="A1"><item text="A1x"/></item></item>
        <item text="B" open="0"><item text="B1" open="0"><item text="B1x"/></item></item></item></treecontrol>)");
    EXPECT_EQ(RowTexts(tree), (Rows{"R", "A", "B"}));
    YTreeNode* a = tree.GetRowNode(1);
    tree.ToggleOpen(*a);
    EXPECT_EQ(RowTexts(tree), (Rows{"R", "A", "A1", "A1x", "B"}));
    Load(R"(<treecontrol open="1"><item text="R"><item text="B" open="0"><item text="B1" open="0">
        <item text="B1x"/></item></item></item></treecontrol>)");
    EXPECT_EQ(RowTexts(tree), (Rows{"R", "B", "B1", "B1x"}));
}

// A description is outside input: odd values, unknown elements and deep nesting load
// without failing.
TEST_F(DescribedTree, OddDescriptionsLoad)
{
    OpenWindow();
    std::string deep = "<treecontrol><item text=\"0\">";
    for (int32_t i = 1; i < 400; ++i)
        deep += "<item text=\"" + std::to_string(i) + "\" selected=\"" + std::to_string(i % 7 == 0) + "\">";
    for (int32_t i = 1; i < 400; ++i)
        deep += "</item>";
    deep += "</item></treecontrol>";
    const std::string descriptions[] = {
        "<treecontrol check=\"x\" open=\"maybe\" itemheight=\"-100000\" minvisiblerows=\"2147483647\"/>",
        "<treecontrol><item check=\"-1\" selected=\"-5\"><other/><item/></item><item text=\"second root\"/></treecontrol>",
        deep,
    };
    for (const std::string& xml : descriptions)
    {
        Load(xml.c_str());
        tree.UpdateGeometry();
        Repaint();
        if (tree.GetRowCount() > 0)
            EXPECT_GE(tree.FindRow(tree.GetCurrent()), 0) << xml.substr(0, 60);
    }
    EXPECT_EQ(tree.GetCurrent()->GetCaption().GetText(), YString("399"));
}
