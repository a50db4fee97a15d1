#include "controls/YListBox.h"
#include "graphics/YListItemSource.h"
#include "gui/YLinearLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include "ListBoxTestSupport.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Flag = YControl::Flag;

// A window of the X11 layer holding a list box of 40 rows with check boxes in three
// columns, scrolled a little, under the list test style.
class ListBoxScreenshotX11 : public X11ScreenshotFixture<ListBoxTestStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        MakeWindow("Presets");
        window->SetFlag(Flag::MoveToScreenCenter, true);
        window->SetSize(420, 200);
        list = new YListBox(window.get(), YString("List"));
        YLayout::Create<YStackLayout>(*window, int32_t(YStackLayout::Vertical)).Append(*list);
        auto* source = new YListItemSource(true);
        for (int32_t index = 0; index < 40; ++index)
        {
            auto* item = new TextTestItem("Preset " + std::to_string(index + 1));
            item->SetCheck(index % 3 == 0 ? 1 : 0);
            item->SetEnabled(index % 7 != 6);
            source->Add(item);
        }
        list->SetItemSource(source, true);
        list->SetItemChecks(true);
        list->SetItemHeight(22, true);
        list->SetColumnCount(3);
        list->SetSelection(7, false);
        window->CreateWindow(nullptr, YString("Presets"), true, YPoint{}, 0, 0, false);
    }

    // The pixel at a point of the list (control coordinates).
    YColor At(const YBitmap& picture, int32_t x, int32_t y) const
    {
        return picture.GetPixel(list->GetWindowX() + x, list->GetWindowY() + y);
    }
    // The middle of an item's check box, in list coordinates.
    YPoint BoxMiddle(int32_t index) const
    {
        const YRect square = list->GetCheckBoxRect(list->GetItemRect(index));
        return YPoint{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    }

    YListBox* list = nullptr;
};
} // namespace

// The server shows the rows in three columns with their check boxes and the current
// item; every row is painted under a clip inside its cell and the list's rows area. The
// picture goes as PNG into the build tree.
TEST_F(ListBoxScreenshotX11, ShowsRowsInColumnsInsideTheClip)
{
    YBitmap shown;
    bool scrolled = false;
    const int32_t ended = RunModally([&] {
        if (!scrolled)
        {
            // Part of a row hangs over the top edge.
            style.recordRows = true;
            list->GetScrollBar().SetPosition(9, true);
            window->FlushInvalidRect();
            scrolled = true;
            return;
        }
        YBitmap picture;
        if (Capture(picture) && At(picture, BoxMiddle(9).x, BoxMiddle(9).y) == ListBoxTestStyle::Checked)
        {
            shown.Copy(picture);
            window->EndModal(1);
        }
    });
    ASSERT_EQ(ended, 1) << "the server showed the scrolled list";
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/ListBoxX11.png"));

    ASSERT_EQ(list->GetColumnCount(), 3);
    const YRect client = list->GetClientRect();
    ASSERT_FALSE(style.rows.empty());
    for (const ListBoxTestStyle::PaintedRow& row : style.rows)
    {
        EXPECT_GE(row.clip.left, std::max(client.left, row.row.left));
        EXPECT_LE(row.clip.right, std::min(client.right, row.row.right));
        EXPECT_GE(row.clip.top, std::max(client.top, row.row.top));
        EXPECT_LE(row.clip.bottom, std::min(client.bottom, row.row.bottom));
    }
    // Check boxes in their state's colour, the current item filled, in its column.
    EXPECT_EQ(At(shown, BoxMiddle(10).x, BoxMiddle(10).y), ListBoxTestStyle::Unchecked);
    EXPECT_EQ(At(shown, BoxMiddle(12).x, BoxMiddle(12).y), ListBoxTestStyle::Checked);
    const YRect current = list->GetItemRect(7);
    EXPECT_EQ(current.left, client.left + list->GetColumnWidth());
    EXPECT_EQ(At(shown, current.right - 2, current.top + 3), ListBoxTestStyle::Selected);
    // Nothing of the rows is painted over the bar.
    const YScrollBar& bar = list->GetScrollBar();
    for (int32_t y = 0; y < bar.GetHeight(); y += 7)
    {
        const YColor pixel = At(shown, bar.GetX() + bar.GetWidth() / 2, bar.GetY() + y);
        EXPECT_TRUE(pixel == ListTestStyle::Track || pixel == ListTestStyle::Thumb) << y;
    }
}
