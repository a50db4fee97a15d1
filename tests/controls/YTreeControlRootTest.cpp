#include "controls/YTreeControl.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Marks its end in a flag.
struct Watched : YItemAttachment
{
    explicit Watched(bool& gone_) : gone(gone_) {}
    ~Watched() override { gone = true; }
    bool& gone;
};

// A laid-out tree of Root with A (A1) and B, watched for its posts.
struct TreeRoots : TreeWindowFixture<>
{
    TreeRoots()
    {
        YTreeNode& root = tree.CreateRoot();
        root.SetCaption(YItemContentRef::MakeText(YString("Root")));
        a = &root.AddChild(YString("A"));
        a->AddChild(YString("A1"));
        root.AddChild(YString("B"));
        OpenWindow();
        log.Take();
    }
    // Whether the tree asked for a repaint since the last call.
    bool RepaintPending()
    {
        const int32_t count = tree.GetInvalidationCount();
        const bool asked = count != seenInvalidations;
        seenInvalidations = count;
        return asked;
    }

    int32_t seenInvalidations = 0;
    YTreeNode* a = nullptr;
    TreeLog<YTreeControl> log{tree};
};
} // namespace

// A new root of an owning tree deletes the old one with its descendants and their owned
// user values; the new root is an enabled, open node with a check box and empty content.
TEST_F(TreeRoots, CreateRootDeletesTheOldRootWithItsSubtree)
{
    bool ownedGone = false;
    bool borrowedGone = false;
    Watched borrowed(borrowedGone);
    a->GetChild(0)->SetUserObject(new Watched(ownedGone), true);
    a->SetUserObject(&borrowed, false);
    YTreeNode& fresh = tree.CreateRoot();
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(borrowedGone);
    EXPECT_EQ(tree.GetRoot(), &fresh);
    EXPECT_EQ(fresh.GetChildCount(), 0);
    EXPECT_EQ(fresh.GetFlags(), YTreeNode::NewNodeFlags);
    EXPECT_EQ(RowTexts(tree), (std::vector<std::string>{""}));
}

// The current root again changes nothing and repaints nothing; a laid-out tree given a
// new root selects its first row without posting.
TEST_F(TreeRoots, SetRootWithTheCurrentRootDoesNothingANewOneSelectsTheFirstRowSilently)
{
    tree.SelectRow(1, false);
    RepaintPending();
    tree.SetRoot(tree.GetRoot());
    EXPECT_FALSE(RepaintPending());
    EXPECT_EQ(tree.GetCurrent(), a);

    auto* other = new YTreeNode();
    other->SetCaption(YItemContentRef::MakeText(YString("Other")));
    other->AddChild(YString("O1"));
    tree.SetRoot(other);
    EXPECT_EQ(RowTexts(tree), (std::vector<std::string>{"Other", "O1"}));
    EXPECT_EQ(tree.GetCurrent(), other);
    EXPECT_TRUE(log.Take().empty());
}

// Selecting the selected row posts nothing; another row without notice repaints silently,
// with notice posts one selection change.
TEST_F(TreeRoots, SelectRowPostsOnlyForANewRowWithNotice)
{
    tree.SelectRow(1, true);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"select"}));
    RepaintPending();
    tree.SelectRow(1, true);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(RepaintPending());
    tree.SelectRow(3, false);
    EXPECT_EQ(tree.GetCurrent(), tree.GetRowNode(3));
    EXPECT_TRUE(RepaintPending());
    EXPECT_TRUE(log.Take().empty());
    for (int32_t outside : {-1, tree.GetRowCount()})
    {
        tree.SelectRow(outside, true);
        EXPECT_EQ(tree.GetCurrent(), tree.GetRowNode(3));
    }
    EXPECT_TRUE(log.Take().empty());
}
