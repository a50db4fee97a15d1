#include "controls/YTreeControl.h"

#include "data/YVariant.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Tree = YTreeControl;
using Rows = std::vector<std::string>;

// Root with Folders (Alpha with Alpha1, Beta) and Files (Gamma), all open, plus an
// "empty" node without caption below Files.
struct TreeStateWindow : TreeWindowFixture<>
{
    TreeStateWindow()
    {
        YTreeNode& root = tree.CreateRoot();
        root.SetCaption(YItemContentRef::MakeText(YString("Root")));
        folders = &root.AddChild(YString("Folders"));
        alpha = &folders->AddChild(YString("Alpha"));
        alpha1 = &alpha->AddChild(YString("Alpha1"));
        beta = &folders->AddChild(YString("Beta"));
        files = &root.AddChild(YString("Files"));
        gamma = &files->AddChild(YString("Gamma"));
        unnamed = &files->AddChild(YString());
        unnamed->AddChild(YString("Below"));
    }
    std::string Store()
    {
        YDataNode state(YString("Tree"));
        tree.StoreState(state);
        return ToXml(state);
    }
    YTreeNode* folders = nullptr;
    YTreeNode* alpha = nullptr;
    YTreeNode* alpha1 = nullptr;
    YTreeNode* beta = nullptr;
    YTreeNode* files = nullptr;
    YTreeNode* gamma = nullptr;
    YTreeNode* unnamed = nullptr;
};
} // namespace

// A stored state brings back the selection and the open and checked nodes; nodes it does
// not name end closed and unchecked; OnSelect is posted.
TEST_F(TreeStateWindow, StoreAndLoadRoundTrip)
{
    tree.SetItemChecks(true);
    OpenWindow();
    beta->SetCheckState(2);
    files->SetOpen(false);
    tree.Actualise();
    tree.SelectNode(alpha1, false);
    YDataNode state(YString("Tree"));
    tree.StoreState(state);
    ASSERT_NE(state.FindSubItem(YString("selected")), nullptr);

    tree.SetAllOpen(nullptr, true, true);
    gamma->SetCheckState(1);
    tree.SelectRow(0, false);
    TreeLog<Tree> log(tree);
    tree.LoadState(state);
    EXPECT_EQ(tree.GetCurrent(), alpha1);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Folders", "Alpha", "Alpha1", "Beta", "Files"}));
    EXPECT_EQ(beta->GetCheckState(), 1) << "a check state of 2 is stored as true";
    EXPECT_EQ(gamma->GetCheckState(), 0);
    EXPECT_FALSE(files->IsOpen());
    EXPECT_EQ(log.Take(), Rows{"select"});
}

// The selected path names the captions below the root, root-most first; stored nodes
// are named by caption; a node without caption is never stored.
TEST_F(TreeStateWindow, StoresPathsAndNodesByCaption)
{
    OpenWindow();
    tree.SelectNode(alpha1, false);
    const std::string stored = Store();
    EXPECT_EQ(stored.rfind("<Tree open=\"1\"><VScrollBar ", 0), 0u) << stored;
    const std::string nodes = stored.substr(stored.find("/>") + 2);
    EXPECT_EQ(nodes, "<selected><item id=\"Folders\"/><item id=\"Alpha\"/><item id=\"Alpha1\"/></selected>"
                     "<item open=\"1\" id=\"Folders\"><item open=\"1\" id=\"Alpha\"><item open=\"1\" id=\"Alpha1\"/>"
                     "</item><item open=\"1\" id=\"Beta\"/></item><item open=\"1\" id=\"Files\"><item open=\"1\" "
                     "id=\"Gamma\"/></item></Tree>");
}

// Two children whose captions differ only in case both store under their own text; on
// loading both match the first.
TEST_F(TreeStateWindow, CaseOnlyCaptionsLoadIntoTheFirst)
{
    OpenWindow();
    YTreeNode* upper = &folders->AddChild(YString("ALPHA"));
    upper->AddChild(YString("x"));
    alpha->SetOpen(false);
    tree.Actualise();
    YDataNode state(YString("Tree"));
    tree.StoreState(state);
    EXPECT_NE(ToXml(state).find("id=\"ALPHA\""), std::string::npos);
    tree.LoadState(state);
    EXPECT_TRUE(alpha->IsOpen()) << "the second's open state lands on the first";
    EXPECT_FALSE(upper->IsOpen());
}

// With item check boxes off, open nodes below a closed node are not stored and load
// closed; with them on, they are.
TEST_F(TreeStateWindow, OpenNodesBelowAClosedOneNeedCheckBoxes)
{
    OpenWindow();
    folders->SetOpen(false);
    YDataNode state(YString("Tree"));
    tree.StoreState(state);
    tree.LoadState(state);
    EXPECT_FALSE(alpha->IsOpen());
    tree.SetItemChecks(true);
    alpha->SetOpen(true);
    tree.StoreState(state);
    tree.LoadState(state);
    EXPECT_TRUE(alpha->IsOpen());
    EXPECT_FALSE(folders->IsOpen());
}

// With showroot clear storing marks the root open; loading opens it from "open".
TEST_F(TreeStateWindow, HiddenRootIsStoredOpen)
{
    tree.SetTreeFlag(Tree::ShowRootFlag, false);
    OpenWindow();
    tree.GetRoot()->SetOpen(false);
    const std::string stored = Store();
    EXPECT_TRUE(tree.GetRoot()->IsOpen());
    EXPECT_EQ(stored.rfind("<Tree open=\"1\">", 0), 0u) << stored;
}

// Loading a state without "selected" adds an empty one and selects the root; a path
// that breaks off selects the deepest node it matched.
TEST_F(TreeStateWindow, SelectedPathFallsBackToTheRootAndTheDeepestMatch)
{
    OpenWindow();
    tree.SelectNode(gamma, false);
    auto state = ParseXml("<Tree open=\"1\"/>");
    tree.LoadState(*state);
    ASSERT_NE(state->FindSubItem(YString("selected")), nullptr);
    EXPECT_EQ(state->FindSubItem(YString("selected"))->GetSubItemCount(), 0);
    EXPECT_EQ(tree.GetCurrent(), tree.GetRoot());
    auto broken =
        ParseXml("<Tree open=\"1\"><selected><item id=\"folders\"/><item id=\"Nowhere\"/><item id=\"Alpha\"/>"
                 "</selected></Tree>");
    tree.LoadState(*broken);
    EXPECT_EQ(tree.GetCurrent(), folders);
}

// Select-opens: after a load only the selected path is open below the root.
TEST_F(TreeStateWindow, SelectOpensKeepsOnlyTheSelectedPathOpen)
{
    tree.SetTreeFlag(Tree::SelectOpensFlag, true);
    OpenWindow();
    auto state = ParseXml("<Tree open=\"1\"><selected><item id=\"Files\"/><item id=\"Gamma\"/></selected>"
                          "<item id=\"Folders\" open=\"1\"><item id=\"Alpha\" open=\"1\"/></item>"
                          "<item id=\"Files\" open=\"1\"/></Tree>");
    tree.LoadState(*state);
    EXPECT_EQ(tree.GetCurrent(), gamma);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Folders", "Files", "Gamma", ""}));
    EXPECT_TRUE(alpha->IsOpen()) << "deeper open bits stay";
}

// Stored state is outside input: wrong types, unknown ids, deep nonsense and huge
// numbers change nothing they do not name and never fail.
TEST_F(TreeStateWindow, MalformedStateIsIgnored)
{
    tree.SetItemChecks(true);
    OpenWindow();
    const char* states[] = {
        "<Tree/>",
        "<Tree open=\"junk\" check=\"-7\"><item/><item id=\"\"/><item id=\"Folders\" check=\"99999999999\"/></Tree>",
        "<Tree><selected><item/><item id=\"Folders\"/></selected><selected><item id=\"Files\"/></selected></Tree>",
        "<Tree><item id=\"Folders\"><item id=\"Folders\"><item id=\"Folders\"/></item></item><x id=\"Files\"/></Tree>",
        "<Tree><selected>text<item id=\"Files\">more</item></selected></Tree>",
    };
    for (const char* xml : states)
    {
        auto state = ParseXml(xml);
        tree.LoadState(*state);
        ASSERT_NE(tree.GetCurrent(), nullptr) << xml;
        EXPECT_GE(tree.FindRow(tree.GetCurrent()), 0) << xml;
        for (int32_t row = 0; row < tree.GetRowCount(); ++row)
            EXPECT_LE(tree.GetRowNode(row)->GetCheckState(), 3) << xml;
        YDataNode again(YString("Tree"));
        tree.StoreState(again);
    }
}
