#include "controls/YTreeControl.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include "TreeTestStyle.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A dialog of the X11 layer filled by a tree with lines, expanders and check boxes,
// scrolled by half a row so that the top row is cut by the client area.
class TreeScreenshotX11 : public X11ScreenshotFixture<TreeTestStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        MakeWindow("Folders");
        window->SetSize(260, 110);
        YLayout& column = YLayout::Create<YStackLayout>(*window, int32_t(YStackLayout::Vertical));
        tree = new YTreeControl(window.get(), YString("Tree"));
        tree->SetItemChecks(true);
        column.Append(*tree);
        YTreeNode& root = tree->CreateRoot();
        root.SetCaption(YItemContentRef::MakeText(YString("Presets")));
        const char* banks[] = {"Bass", "Guitar", "Keys", "Drums"};
        for (const char* bank : banks)
        {
            YTreeNode& node = root.AddChild(YString(bank));
            for (int32_t i = 1; i <= 3; ++i)
                node.AddChild(YString(bank) + YString(" ") + YString(std::to_string(i).c_str()));
            node.SetOpen(bank[0] == 'G');
        }
        root.GetChild(1)->GetChild(1)->SetCheckState(1);
        root.GetChild(1)->GetChild(1)->AddChild(YString("Takes"));
        root.GetChild(1)->GetChild(1)->SetOpen(false);
        window->CreateWindow(nullptr, YString("Tree"), true, YPoint{}, 0, 0, false);
    }

    // The tree's client area in window coordinates.
    YRect ClientInWindow() const
    {
        const YRect client = tree->GetClientRect();
        return YRect{tree->GetWindowX() + client.left, tree->GetWindowY() + client.top,
                     tree->GetWindowX() + client.right, tree->GetWindowY() + client.bottom};
    }
    static bool IsTreeInk(YColor pixel)
    {
        return pixel == TreeTestStyle::CurrentRow || pixel == TreeTestStyle::Line || pixel == TreeTestStyle::Mark;
    }

    YTreeControl* tree = nullptr;
};
} // namespace

// The server shows the tree's rows only inside its client area, with its lines, the
// current row and the check mark; the picture goes as PNG into the build tree.
TEST_F(TreeScreenshotX11, RowsWithLinesStayInsideTheClientArea)
{
    style.recording = false;
    YBitmap shown;
    bool scrolled = false;
    const int32_t ended = RunModally([&] {
        if (!scrolled)
        {
            // Guitar 2 current, the view half a row down.
            tree->SelectRow(4, false);
            tree->GetScrollBar().SetPosition(tree->GetRowHeight() / 2, true);
            window->FlushInvalidRect();
            scrolled = true;
            return;
        }
        YBitmap picture;
        const int32_t currentTop = tree->GetWindowY() + tree->GetRowRect(4).top;
        if (Capture(picture) && picture.GetPixel(ClientInWindow().left + 40, currentTop + 2) == TreeTestStyle::CurrentRow)
        {
            shown.Copy(picture);
            window->EndModal(1);
        }
    });
    EXPECT_EQ(ended, 1) << "the server showed the scrolled tree";
    ASSERT_GT(shown.GetWidth(), 0);
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/TreeX11.png"));

    const YRect client = ClientInWindow();
    ASSERT_GT(tree->GetScrollPosition(), 0);
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < shown.GetHeight(); ++y)
        for (int32_t x = 0; x < shown.GetWidth(); ++x)
        {
            if (!IsTreeInk(shown.GetPixel(x, y)))
                continue;
            const bool in = x >= client.left && x <= client.right && y >= client.top && y <= client.bottom;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 200) << "lines, the current row and the check mark are shown";
    EXPECT_EQ(outside, 0) << "nothing of the rows lies outside the client area";
    // Guitar's sibling Keys carries the line of the root's children through the row of
    // Guitar 1.
    const int32_t lineX = client.left + tree->rowLayout.leftMargin + tree->rowLayout.indent + tree->rowLayout.lineOffset;
    const YRect guitar1 = tree->GetRowRect(3);
    for (int32_t y = guitar1.top; y <= guitar1.bottom; ++y)
        EXPECT_EQ(shown.GetPixel(lineX, tree->GetWindowY() + y), TreeTestStyle::Line) << y;
    // The check mark of Guitar 2 lies inside its row.
    const YRect row = tree->GetRowRect(4);
    int32_t marks = 0;
    for (int32_t y = tree->GetWindowY() + row.top; y <= tree->GetWindowY() + row.bottom; ++y)
        for (int32_t x = client.left; x <= client.right; ++x)
            marks += shown.GetPixel(x, y) == TreeTestStyle::Mark ? 1 : 0;
    EXPECT_GT(marks, 10);
}
