#include "toolwindows/YPresetListBox.h"

#include "gui/YWindows.h"
#include "PresetWindowTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::vector<std::string>;
using Type = YControlEventType;

struct RefreshCounter : YEventSubscriber
{
    void Refreshed(YControlEventArgs& args)
    {
        ++count;
        control = args.Control;
    }
    int32_t count = 0;
    YControl* control = nullptr;
};

struct PresetList : PresetTreeWindow
{
    PresetList() { YWindows::AcquireGlobal(); }
    ~PresetList() override
    {
        YWindows::GetGlobal()->SetDragSource(nullptr);
        YWindows::ReleaseGlobal();
    }
    YPoint RowCentre(int32_t index) const
    {
        const YRect cell = list->GetItemRect(index);
        return YPoint{list->GetWindowX() + (cell.left + cell.right) / 2, list->GetWindowY() + (cell.top + cell.bottom) / 2};
    }
};
} // namespace

TEST_F(PresetList, RowsFollowTheWindowsListingAndItsSelectedRow)
{
    OpenDatabase("<Directory Name=\"Bass\"><preset name=\"Deep\"/></Directory><preset name=\"b\"/><preset name=\"A\"/>");
    EXPECT_EQ(ListNames(), (Names{"b", "A"}));
    EXPECT_EQ(list->GetRowPreset(2), nullptr);
    EXPECT_EQ(list->GetRowPreset(-1), nullptr);
    // Rows compare by their captions, without regard to case.
    EXPECT_GT(list->GetItem(0)->Compare(*list->GetItem(1)), 0);

    RefreshCounter refreshed;
    list->OnRefreshed.Subscribe(&refreshed, &RefreshCounter::Refreshed);
    logic->SelectFolder(logic->GetRootItem().Children.front().get());
    logic->SetSelectedRow(0);
    list->RefreshWindow();
    EXPECT_EQ(ListNames(), (Names{"Deep"}));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(refreshed.count, 1);
    EXPECT_EQ(refreshed.control, list);
}

TEST_F(PresetList, OnlyAPressThatLeavesTheListStartsADrag)
{
    OpenDatabase("<preset name=\"A\"/><preset name=\"B\"/>");
    const YPoint row = RowCentre(1);
    const YPoint outside{tree->GetWindowX() + 20, tree->GetWindowY() + 20};

    Send(Type::MouseMove, outside.x, outside.y);
    EXPECT_EQ(YControl::GetDragSource(), nullptr) << "no press";

    Send(Type::LeftDoubleClick, row.x, row.y);
    Send(Type::MouseMove, outside.x, outside.y);
    EXPECT_EQ(YControl::GetDragSource(), nullptr) << "a double-click drags nothing";
    Send(Type::LeftButtonUp, outside.x, outside.y);

    Send(Type::LeftButtonDown, row.x, row.y);
    Send(Type::MouseMove, row.x, row.y + 1);
    EXPECT_EQ(YControl::GetDragSource(), nullptr) << "inside the list";
    Send(Type::MouseMove, outside.x, outside.y);
    EXPECT_EQ(YControl::GetDragSource(), list);
    EXPECT_EQ(logic->GetSelectedRow(), 1) << "the window moves the dragged preset";
}

TEST_F(PresetList, APresetTheWindowNoLongerListsIsNotDragged)
{
    OpenDatabase("<Directory Name=\"Bass\"><preset name=\"Deep\"/></Directory><preset name=\"A\"/>");
    logic->SelectFolder(logic->GetRootItem().Children.front().get()); // the list is not filled again
    const YPoint row = RowCentre(0);
    Send(Type::LeftButtonDown, row.x, row.y);
    Send(Type::MouseMove, tree->GetWindowX() + 20, tree->GetWindowY() + 20);
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
}
