#include "toolwindows/YPresetDrag.h"

#include "gui/YWindows.h"
#include "PresetWindowTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using Names = std::vector<std::string>;
using Type = YControlEventType;

const char* const Database = "<Directory Name=\"Drums\"><preset name=\"Kick\"/></Directory>"
                             "<Directory Name=\"bass\"/><Directory Name=\"Acoustic\"/>"
                             "<preset name=\"Init\"/><preset name=\"Lead\"/>";

// The preset window's tree and list with the process-wide window manager, which keeps
// the running drag; presets are dragged with the pointer from the list onto the tree.
struct PresetDrag : PresetTreeWindow
{
    PresetDrag() { YWindows::AcquireGlobal(); }
    ~PresetDrag() override
    {
        YWindows::GetGlobal()->SetDragSource(nullptr);
        YWindows::ReleaseGlobal();
    }

    int32_t Row(const std::string& name) const
    {
        const Names names = RowNames();
        for (size_t row = 0; row < names.size(); ++row)
            if (names[row] == name)
                return int32_t(row);
        return -1;
    }
    YPoint ListRowCentre(int32_t index) const
    {
        const YRect cell = list->GetItemRect(index);
        return YPoint{list->GetWindowX() + (cell.left + cell.right) / 2, list->GetWindowY() + (cell.top + cell.bottom) / 2};
    }
    YPoint TreePoint(int32_t y) const { return YPoint{tree->GetWindowX() + 40, tree->GetWindowY() + y}; }
    // Presses on the list's row and moves the pointer to the point (window coordinates).
    void DragTo(int32_t listIndex, YPoint over)
    {
        const YPoint start = ListRowCentre(listIndex);
        Send(Type::LeftButtonDown, start.x, start.y);
        Send(Type::MouseMove, start.x, start.y + 1);
        // The first move outside the list starts the drag, the next one hovers.
        Send(Type::MouseMove, over.x, over.y);
        Send(Type::MouseMove, over.x, over.y + 1);
    }
    void Drop(YPoint at) { Send(Type::LeftButtonUp, at.x, at.y); }
    // The presets and folders of the saved file's root and of the folder element named.
    std::string Saved(const char* folderName = nullptr)
    {
        YDataNode file;
        file.LoadFromFile(folder.Path("w.presets"));
        YDataNode& root = file;
        if (!folderName)
            return ChildNames(root);
        for (YDataNode* child = root.GetFirstSubItem(); child; child = child->GetNext())
            if (AttributeOf(*child, "Name") == folderName)
                return ChildNames(*child);
        return "?";
    }
};
} // namespace

TEST_F(PresetDrag, APresetDroppedOnAFolderMovesThereAndTheTreeShowsTheListedFolderAgain)
{
    OpenDatabase(Database);
    ASSERT_EQ(ListNames(), (Names{"Init", "Lead"}));
    const YPoint drums = TreePoint(RowMiddle(Row("Drums")));
    DragTo(1, drums);
    ASSERT_EQ(YControl::GetDragSource(), list);
    EXPECT_EQ(YControl::GetDragText().ToUtf8(), "preset");
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "Drums") << "hovering selects the folder";

    Drop(YPoint{drums.x, drums.y + 1});
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
    EXPECT_EQ(Saved("Drums"), "Kick,Lead");
    EXPECT_EQ(ListNames(), (Names{"Init"}));
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
}

TEST_F(PresetDrag, ADropOnTheFolderThatHoldsThePresetMovesItToTheEnd)
{
    OpenDatabase(Database);
    const YPoint root = TreePoint(RowMiddle(Row("Root")));
    DragTo(0, root);
    Drop(root);
    EXPECT_EQ(Saved(), "[Drums],[bass],[Acoustic],Lead,Init");
    EXPECT_EQ(ListNames(), (Names{"Lead", "Init"}));
}

TEST_F(PresetDrag, BelowTheLastRowNothingMovesAndTheSelectionStays)
{
    OpenDatabase(Database);
    const int32_t below = tree->GetRowRect(tree->GetRowCount() - 1).bottom + 10;
    ASSERT_LT(below, tree->GetClientRect().bottom);
    DragTo(1, TreePoint(below));
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    Drop(TreePoint(below));
    EXPECT_EQ(Saved(), "[Drums],[bass],[Acoustic],Init,Lead");
    EXPECT_FALSE(DropPreset(*tree, YPoint{40, below}));
}

TEST_F(PresetDrag, DroppedBackOnTheListTheTreeShowsTheFolderItShowedBefore)
{
    OpenDatabase(Database);
    DragTo(1, TreePoint(RowMiddle(Row("bass"))));
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "bass");
    const YPoint back = ListRowCentre(0);
    Send(Type::MouseMove, back.x, back.y);
    Drop(back);
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    EXPECT_EQ(Saved(), "[Drums],[bass],[Acoustic],Init,Lead");
    EXPECT_EQ(ListNames(), (Names{"Init", "Lead"}));
}

TEST_F(PresetDrag, OnlyPresetDragsAreTakenAndSelectingARowAnnouncesItWhenAsked)
{
    OpenDatabase(Database);
    TreeLog<YPresetFolderTree> log(*tree);
    const int32_t drums = Row("Drums");
    EXPECT_FALSE(AcceptPresetDrag(*tree, YString("file"), YPoint{40, RowMiddle(drums)}));
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    EXPECT_TRUE(AcceptPresetDrag(*tree, YString("PRESET"), YPoint{40, RowMiddle(drums)}));
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "Drums");
    EXPECT_TRUE(log.Take().empty()) << "hovering announces nothing";

    SelectFolderRow(*tree, 0, true);
    EXPECT_EQ(log.Take(), (Names{"select"}));
    SelectFolderRow(*tree, 0, true);
    SelectFolderRow(*tree, tree->GetRowCount(), true);
    EXPECT_TRUE(log.Take().empty()) << "the current row and rows outside change nothing";
    SelectFolderRow(*tree, drums, false);
    EXPECT_EQ(tree->GetCurrent()->Name.ToUtf8(), "Drums");
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(PresetDrag, AFailingSaveShowsTheErrorAndLeavesTreeAndListOnTheReloadedDatabase)
{
    OpenDatabase(Database);
    // A read-only folder and file: the save fails, even for a privileged user.
    ASSERT_EQ(::chmod(folder.Native("w.presets").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.Native().c_str(), 0555), 0);
    const YPoint drums = TreePoint(RowMiddle(Row("Drums")));
    DragTo(1, drums);
    Drop(drums);
    ::chmod(folder.Native().c_str(), 0755);
    ::chmod(folder.Native("w.presets").c_str(), 0644);

    EXPECT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(tree->GetRoot(), &logic->GetRootItem());
    EXPECT_EQ(RowNames(), (Names{"Root", "Acoustic", "bass", "Drums"}));
    EXPECT_EQ(ListNames(), (Names{"Init", "Lead"}));
    Repaint();
    EXPECT_EQ(Saved(), "[Drums],[bass],[Acoustic],Init,Lead");
}

TEST_F(PresetDrag, EscapeEndsTheDragWithoutMovingAndTheTreeShowsTheListedFolder)
{
    OpenDatabase(Database);
    DragTo(1, TreePoint(RowMiddle(Row("bass"))));
    ASSERT_EQ(tree->GetCurrent()->Name.ToUtf8(), "bass");
    Send(Type::KeyDown, 0, 0, 0, VK_ESCAPE);
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    EXPECT_EQ(Saved(), "[Drums],[bass],[Acoustic],Init,Lead");
}
