#include "controls/YTreeNode.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct CountedObject : YItemAttachment
{
    explicit CountedObject(int32_t& alive_) : alive(alive_) { ++alive; }
    ~CountedObject() override { --alive; }
    int32_t& alive;
};
} // namespace

// A new node is enabled, open, has a check box and is unchecked; its caption is an
// empty content on one line, left and vertically centred.
TEST(YTreeNode, NewNodeDefaults)
{
    YTreeNode node;
    EXPECT_EQ(node.GetFlags(), 0x34);
    EXPECT_EQ(node.GetCheckState(), 0);
    ASSERT_NE(node.GetCaption().Get(), nullptr);
    EXPECT_EQ(node.GetCaption().Get()->textFlags, YItemContent::CenteredItem);
    EXPECT_EQ(node.GetCaption().Get()->alignment, 1);
    EXPECT_TRUE(node.GetStateKey().IsEmpty());
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_EQ(node.GetDepth(), 0);
}

// Children are appended in order with their parent, depth and sibling links.
TEST(YTreeNode, ChildrenAreLinkedInOrder)
{
    YTreeNode root;
    YTreeNode& a = root.AddChild(YString("a"));
    YTreeNode& b = root.AddChild(YString("b"));
    YTreeNode& b1 = b.AddChild(YString("b1"));
    EXPECT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(a.GetParent(), &root);
    EXPECT_EQ(b1.GetDepth(), 2);
    EXPECT_EQ(a.GetNextSibling(), &b);
    EXPECT_EQ(b.GetPreviousSibling(), &a);
    EXPECT_EQ(b.GetNextSibling(), nullptr);
    EXPECT_TRUE(b1.IsBelow(&root));
    EXPECT_FALSE(a.IsBelow(&b));
    EXPECT_EQ(b1.GetStateKey(), YString("b1"));
    root.ClearChildren();
    EXPECT_EQ(root.GetChildCount(), 0);
}

// An owned user object goes with its node (or when replaced); a borrowed one stays.
TEST(YTreeNode, OwnedUserObjectIsDeletedWithTheNode)
{
    int32_t alive = 0;
    CountedObject borrowed(alive);
    {
        YTreeNode root;
        root.AddChild(YString("a")).SetUserObject(new CountedObject(alive), true);
        root.AddChild(YString("b")).SetUserObject(&borrowed, false);
        YTreeNode& c = root.AddChild(YString("c"));
        c.SetUserObject(new CountedObject(alive), true);
        EXPECT_EQ(alive, 3);
        c.SetUserObject(nullptr, false);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);
}

// The description sets the flags it names ("check" keeps its two low bits) and leaves
// the others; captions come from the content attributes.
TEST(YTreeNode, LoadReadsFlagsAndCaptions)
{
    auto description = ParseXml(R"(<item text="Root">
        <item text="Seven" check="7"/>
        <item text="Plain" hascheckbox="0" enabled="0" open="0"/>
        <item text="Two" check="2"><item text="Deep"/></item>
    </item>)");
    YTreeNode root;
    EXPECT_EQ(root.Load(*description), nullptr);
    EXPECT_EQ(root.GetCaption().GetText(), YString("Root"));
    ASSERT_EQ(root.GetChildCount(), 3);
    EXPECT_EQ(root.GetChild(0)->GetCheckState(), 3);
    EXPECT_EQ(root.GetChild(0)->GetFlags(), 0x37);
    EXPECT_EQ(root.GetChild(1)->GetFlags(), 0x00);
    EXPECT_EQ(root.GetChild(2)->GetCheckState(), 2);
    ASSERT_EQ(root.GetChild(2)->GetChildCount(), 1);
    const YTreeNode* deep = root.GetChild(2)->GetChild(0);
    EXPECT_EQ(deep->GetCaption().GetText(), YString("Deep"));
    EXPECT_EQ(deep->GetDepth(), 2);
    EXPECT_EQ(root.GetChild(1)->GetNextSibling(), root.GetChild(2));
}

// The selected node is the last in document order whose "selected" is not 0: a nested
// one wins over its ancestor, a later sibling over an earlier subtree.
TEST(YTreeNode, LastSelectedInDocumentOrderWins)
{
    struct Case
    {
        const char* xml;
        const char* selected;
    };
    const Case cases[] = {
        {R"(<item text="r"><item text="a" selected="1"><item text="a1" selected="1"/></item></item>)", "a1"},
        {R"(<item text="r"><item text="a" selected="1"><item text="a1"/></item><item text="b" selected="2"/></item>)",
         "b"},
        {R"(<item text="r" selected="1"><item text="a" selected="0"/></item>)", "r"},
        {R"(<item text="r"><item text="a"/></item>)", nullptr},
    };
    for (const Case& c : cases)
    {
        YTreeNode root;
        const YTreeNode* selected = root.Load(*ParseXml(c.xml));
        if (!c.selected)
            EXPECT_EQ(selected, nullptr) << c.xml;
        else
        {
            ASSERT_NE(selected, nullptr) << c.xml;
            EXPECT_EQ(selected->GetCaption().GetText(), YString(c.selected)) << c.xml;
        }
    }
}
