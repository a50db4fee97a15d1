#include "dialogs/YDirectoryTree.h"

#include "controls/TreeTestSupport.h"
#include "platform/YWindowMessages.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using Rows = std::vector<std::string>;
using HitPart = YDirectoryTree::HitPart;

// A folder with Music (Bass, Guitar with Takes) and Samples (empty), shown by a directory
// tree in a dialog; the tree is made once the folders exist.
struct DirectoryTreeWindow : ButtonFixture
{
    DirectoryTreeWindow()
    {
        folder.MakeFolder("Music/Bass");
        folder.MakeFolder("Music/Guitar/Takes");
        folder.MakeFolder("Samples");
    }
    YDirectoryTree& Make(bool listFiles = false)
    {
        tree = &Add<YDirectoryTree>(YRect{10, 10, 209, 169}, "Tree", folder.Path(), listFiles);
        Open(window, &look);
        return *tree;
    }
    YDirectoryTreeItem* Row(const char* name)
    {
        for (int32_t row = 0; row < tree->GetRowCount(); ++row)
            if (tree->GetRowNode(row)->GetName() == name)
                return tree->GetRowNode(row);
        return nullptr;
    }
    int32_t RowMiddle(int32_t row) const { return tree->GetRowRect(row).top + tree->GetRowHeight() / 2; }
    int32_t ExpanderX(int32_t row) const
    {
        return tree->GetClientRect().left + tree->rowLayout.leftMargin +
               (tree->GetLevel(*tree->GetRowNode(row)) - 1) * tree->rowLayout.indent + 5;
    }
    int32_t Click(int32_t type, int32_t row, int32_t x)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = tree->GetWindowX() + x;
        event.Y = tree->GetWindowY() + RowMiddle(row);
        return window.DispatchEvent(event);
    }

    TemporaryFolder folder;
    TreeTestStyle look;
    YDirectoryTree* tree = nullptr;
};
} // namespace

// The root is open and read; the folders below stay unread until they open; a folder
// without subfolders shows no expander, and a click there selects its row.
TEST_F(DirectoryTreeWindow, FoldersAreReadWhenTheyOpen)
{
    YDirectoryTree& tree = Make();
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Samples"}));
    EXPECT_EQ(tree.GetNodeContent(*tree.GetRoot(), 0).Get()->fontNumber, 2);
    YDirectoryTreeItem* music = Row("Music");
    EXPECT_FALSE(music->HasChildrenRead());
    int32_t row = -1;
    EXPECT_EQ(tree.HitTest(ExpanderX(1), RowMiddle(1), row), HitPart::Expander);
    EXPECT_EQ(tree.HitTest(ExpanderX(2), RowMiddle(2), row), HitPart::Row) << "Samples holds nothing";
    Click(YControlEventType::LeftButtonDown, 2, ExpanderX(2));
    EXPECT_EQ(tree.GetCurrent(), Row("Samples"));
    Click(YControlEventType::LeftButtonDown, 1, ExpanderX(1));
    EXPECT_TRUE(music->HasChildrenRead());
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Bass", "Guitar", "Samples"}));
    EXPECT_FALSE(Row("Guitar")->HasChildrenRead());
}

// Closing a folder drops its children (the current one moves up to it); opening it again
// reads them afresh, with fresh states.
TEST_F(DirectoryTreeWindow, ClosingDropsTheChildrenAndOpeningRereads)
{
    YDirectoryTree& tree = Make();
    tree.SetItemChecks(true);
    YDirectoryTreeItem* music = Row("Music");
    tree.ToggleOpen(*music);
    YDirectoryTreeItem* guitar = Row("Guitar");
    tree.ToggleOpen(*guitar);
    tree.SelectRow(tree.FindRow(Row("Takes")), false);
    Row("Bass")->SetCheckState(1);
    tree.ToggleOpen(*music);
    EXPECT_EQ(tree.GetCurrent(), music);
    EXPECT_FALSE(music->HasChildrenRead());
    EXPECT_EQ(music->GetChildCount(), 0);
    folder.MakeFolder("Music/Drums");
    tree.ToggleOpen(*music);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Bass", "Drums", "Guitar", "Samples"}));
    EXPECT_EQ(Row("Bass")->GetCheckState(), 0);
    EXPECT_FALSE(Row("Guitar")->IsOpen());
    tree.SetChildrenOpen(nullptr, false);
    EXPECT_EQ(tree.GetRowCount(), 0) << "no row may point at a dropped folder until the rebuild";
    tree.Actualise();
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Samples"}));
    EXPECT_EQ(tree.GetCurrent(), music);
}

// The state names folders by name; a folder that vanished is skipped, the rest loads.
TEST_F(DirectoryTreeWindow, StateSkipsFoldersThatVanished)
{
    YDirectoryTree& tree = Make();
    tree.ToggleOpen(*Row("Music"));
    tree.ToggleOpen(*Row("Guitar"));
    tree.SelectRow(tree.FindRow(Row("Takes")), false);
    tree.ToggleOpen(*Row("Samples"));
    YDataNode state(YString("Tree"));
    EXPECT_TRUE(tree.StoreState(state));
    const std::string stored = ToXml(state);
    EXPECT_NE(stored.find("<selected><item id=\"Music\"/><item id=\"Guitar\"/><item id=\"Takes\"/></selected>"),
              std::string::npos)
        << stored;

    tree.SetChildrenOpen(nullptr, false);
    std::filesystem::remove_all(folder.Native("Music/Guitar"));
    tree.LoadState(state);
    EXPECT_EQ(tree.GetCurrent(), Row("Music")) << "the path breaks off where the folder is gone";
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Bass", "Samples"}));
}

// With showroot clear every folder of the root is a top row; select-opens with
// close-others opens the clicked path and closes (drops) the other branches safely.
TEST_F(DirectoryTreeWindow, HiddenRootAndSelectOpens)
{
    YDirectoryTree& tree = Make();
    tree.SetTreeFlag(YDirectoryTree::ShowRootFlag, false);
    tree.SetTreeFlag(YDirectoryTree::SelectOpensFlag, true);
    tree.SetTreeFlag(YDirectoryTree::CloseOthersFlag, true);
    tree.Actualise();
    EXPECT_EQ(RowTexts(tree), (Rows{"Music", "Samples"}));
    Click(YControlEventType::LeftButtonDown, 0, 60);
    EXPECT_EQ(RowTexts(tree), (Rows{"Music", "Bass", "Guitar", "Samples"}));
    Click(YControlEventType::LeftButtonDown, 2, 60);
    EXPECT_EQ(RowTexts(tree), (Rows{"Music", "Bass", "Guitar", "Takes", "Samples"}));
    Click(YControlEventType::LeftButtonDown, 4, 60);
    EXPECT_EQ(RowTexts(tree), (Rows{"Music", "Samples"}));
    EXPECT_EQ(tree.GetCurrent(), Row("Samples"));
    YControlEvent key;
    key.Type = YControlEventType::KeyDown;
    key.Key = VK_HOME;
    tree.ProcessEvent(key);
    EXPECT_EQ(tree.GetCurrent(), Row("Music"));
}

// Files come with list-files mode, before the folders of their level.
TEST_F(DirectoryTreeWindow, ListFilesShowsFilesFirst)
{
    folder.WriteFile("Music/riff.wav", "x");
    YDirectoryTree& tree = Make(true);
    tree.ToggleOpen(*Row("Music"));
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "riff.wav", "Bass", "Guitar", "Samples"}));
}
