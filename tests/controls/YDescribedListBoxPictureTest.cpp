// A list box made from its GUI description element in a window of the built-in style,
// written as PNG into "screenshots/" of the build tree while its modal run waits.
#include "controls/YListBox.h"
#include "graphics/YListItem.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "gui/YControlFactory.h"
#include "gui/YLinearLayout.h"

#include "gui/StyledWindowFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>


namespace
{
using Flag = YControl::Flag;
using DescribedListBoxPicture = StyledWindowTest;

void Set(YDataNode& node, const char* key, const char* value)
{
    node.SetAttribute(YHashedString(key), YVariant(YString(value)));
}

// The rows of the rectangle that hold pixels far from the background's colour.
int32_t InkedRows(const YBitmap& picture, const YRect& area)
{
    const YColor background = picture.GetPixel(area.right - 2, area.bottom - 2);
    int32_t rows = 0;
    for (int32_t y = area.top; y <= area.bottom; ++y)
    {
        bool inked = false;
        for (int32_t x = area.left; x <= area.right && !inked; ++x)
        {
            const YColor pixel = picture.GetPixel(x, y);
            inked = std::abs(pixel.GetRed() - background.GetRed()) + std::abs(pixel.GetGreen() - background.GetGreen()) +
                        std::abs(pixel.GetBlue() - background.GetBlue()) >
                    180;
        }
        rows += inked;
    }
    return rows;
}
} // namespace

// The element "listbox" with three "item" rows, "selected" = 1 and "checkboxes" = 1 shows
// the three rows with their check boxes and row 1 current.
TEST_F(DescribedListBoxPicture, TheDescribedRowsShow)
{
    YControl window(opener, YString("Lists"));
    window.SetFlag(Flag::AutoSaveState, false);
    window.CreateWindow(opener, YString("Lists"), true, YPoint{60, 60}, 220, 140, false);
    YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Top));
    YDataNode element(YString("listbox"));
    Set(element, "selected", "1");
    Set(element, "checkboxes", "1");
    Set(element, "minclientsizex", "160");
    Set(element, "minclientsizey", "72");
    for (const char* text : {"Bass", "Guitar", "Keys"})
        Set(*element.AddSubItem(YString("item")), "text", text);
    YElementCreator* creator = YControlFactory::Get().FindCreator(YString("listbox"));
    ASSERT_NE(creator, nullptr);
    creator->Create(window, element, true);
    ASSERT_EQ(window.GetChildCount(), 1);
    auto* list = dynamic_cast<YListBox*>(window.GetChild(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItem(2)->GetText().ToUtf8(), "Keys");
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_TRUE(list->HasItemChecks());

    YBitmap picture;
    YRect area;
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(picture));
        area = RectInWindow(*list);
        window.EndModal(1);
    };
    window.ShowWindow();
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "DescribedListBox.png");

    const int32_t rowHeight = list->GetRowHeight();
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(InkedRows(picture, area), rowHeight * 3 / 2) << "the three rows paint their text and boxes";
}
