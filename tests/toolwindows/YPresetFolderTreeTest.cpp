#include "toolwindows/YPresetFolderTree.h"

#include "PresetWindowTestSupport.h"
#include "platform/YWindowMessages.h"

#include <gtest/gtest.h>

namespace
{
using Rows = std::vector<std::string>;

const char* const Folders = "<Directory Name=\"Drums\"><preset name=\"Kick\"/></Directory>"
                            "<Directory Name=\"bass\"><Directory Name=\"Deep\"/><preset name=\"Sub\"/></Directory>"
                            "<Directory Name=\"Acoustic\"/><preset name=\"Init\"/>";
} // namespace

using PresetFolderTree = PresetTreeWindow;

TEST_F(PresetFolderTree, ShowsTheWindowsFoldersSortedBelowTheRoot)
{
    OpenDatabase(Folders);
    EXPECT_EQ(RowNames(), (Rows{"Root", "Acoustic", "bass", "Deep", "Drums"}));
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    EXPECT_EQ(ListNames(), (Rows{"Init"}));
}

TEST_F(PresetFolderTree, ARootWithoutFoldersIsOneRowThatDoesNotOpen)
{
    OpenDatabase("<preset name=\"Init\"/>");
    TreeLog<YPresetFolderTree> log(*tree);
    EXPECT_EQ(RowNames(), (Rows{"Root"}));
    YControlEvent enter;
    enter.Control = tree;
    enter.Type = YControlEventType::KeyDown;
    enter.Key = VK_RETURN;
    EXPECT_EQ(tree->ProcessEvent(enter), 1);
    EXPECT_EQ(RowNames(), (Rows{"Root"}));
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(PresetFolderTree, FolderNamesShowAsTextNotAsMarkup)
{
    OpenDatabase("<Directory Name=\"&lt;b&gt;Bold &amp; co\"/>");
    ASSERT_EQ(RowNames(), (Rows{"Root", "<b>Bold & co"}));
    const std::string caption = tree->GetNodeContent(*tree->GetRowNode(1), 0).GetText().ToUtf8();
    EXPECT_NE(caption.find("&lt;b&gt;Bold &amp; co"), std::string::npos) << caption;
    EXPECT_EQ(caption.find("<b>"), std::string::npos) << caption;
}

TEST_F(PresetFolderTree, StateKeepsOpenFoldersAndTheSelectionByName)
{
    OpenDatabase(Folders);
    YPresetFolderItem& bass = *tree->GetRowNode(2);
    ASSERT_EQ(bass.Name.ToUtf8(), "bass");
    tree->ToggleOpen(*tree->GetRowNode(1)); // Acoustic has no folders: stays as it is
    tree->SelectNode(bass.GetFirstChild(), false);
    YDataNode state;
    tree->StoreState(state);

    tree->SetAllOpen(nullptr, false, false);
    tree->Actualise();
    tree->SelectRow(0, false);
    ASSERT_EQ(RowNames(), (Rows{"Root", "Acoustic", "bass", "Drums"}));
    tree->LoadState(state);
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "Deep");
    EXPECT_EQ(RowNames(), (Rows{"Root", "Acoustic", "bass", "Deep", "Drums"}));

    // Without Deep the selection goes to the deepest folder of the path that is left.
    folder.WriteFile("w.presets", "<wpresets><Directory Name=\"bass\"/><Directory Name=\"Drums\"/></wpresets>");
    manager.ReloadXML();
    logic->RebuildFolderTree();
    tree->ShowFolders();
    tree->LoadState(state);
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "bass");
}

TEST_F(PresetFolderTree, AfterTheWindowRebuiltItsFoldersTheTreeShowsTheNewOnes)
{
    OpenDatabase(Folders);
    tree->SelectRow(4, false);
    logic->AddFolder(Text("Keys"));
    logic->RebuildFolderTree();
    tree->ShowFolders();
    Repaint();
    EXPECT_EQ(RowNames(), (Rows{"Root", "Acoustic", "bass", "Deep", "Drums", "Keys"}));
    EXPECT_EQ(tree->GetCurrent(), logic->GetSelectedItem());

    // The tree never deletes the window's folders.
    YPresetFolderItem* root = &logic->GetRootItem();
    delete tree;
    tree = nullptr;
    EXPECT_EQ(root->Children.size(), 4u);
}
