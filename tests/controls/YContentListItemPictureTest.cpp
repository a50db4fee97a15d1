// Rows of rich content in a list box of the built-in style, as the window draws them,
// written as PNG into "screenshots/" of the build tree while its modal run waits.
#include "controls/YContentListItem.h"
#include "controls/YListBox.h"
#include "graphics/YBitmap.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YListItemSource.h"
#include "gui/YLinearLayout.h"

#include "gui/StyledWindowFixture.h"
#include "support/PixelCount.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

namespace
{
using Flag = YControl::Flag;
using ContentListItemPicture = StyledWindowTest;
} // namespace

// A caption that owns its picture (a preset's preview) keeps it in the row made from it:
// the row shows the picture's pixels, while the caption outside the list keeps its own.
TEST_F(ContentListItemPicture, ARowShowsThePictureItsCaptionOwns)
{
    YControl window(opener, YString("Rows"));
    window.SetFlag(Flag::AutoSaveState, false);
    window.CreateWindow(opener, YString("Rows"), true, YPoint{60, 60}, 240, 120, false);
    auto* list = new YListBox(&window, YString("List"));
    list->SetMinClientSize(200, 80);
    YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Top)).Append(*list);
    auto* items = new YListItemSource(true);
    list->SetItemSource(items, true);
    list->SetItemHeight(0, true);
    const YColor colours[] = {YColor(0xFFD02040u), YColor(0xFF20A0D0u)};
    YItemContentRef captions[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        captions[i] = YItemContentRef::MakeText(YString(i == 0 ? "Red" : "Blue"));
        YContentBitmap::Show(captions[i], 30, 20).Fill(colours[i]);
        items->Add(new YContentListItem(captions[i]));
    }
    list->Actualise();

    YBitmap picture;
    YRect rows[2];
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(picture));
        for (int32_t i = 0; i < 2; ++i)
            rows[i] = YRectOffset(list->GetItemRect(i), list->GetWindowX(), list->GetWindowY());
        window.EndModal(1);
    };
    window.ShowWindow();
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "ContentListItemRows.png");
    for (int32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(rows[i].GetHeight(), 20) << "the row holds its picture";
        EXPECT_GE(CountColour(picture, rows[i], colours[i]), 30 * 20 * 9 / 10);
        EXPECT_EQ(CountColour(picture, rows[i], colours[1 - i]), 0) << "only its own picture";
        EXPECT_NE(YContentBitmap::Find(captions[i]), nullptr) << "the caption keeps its own";
    }
}
