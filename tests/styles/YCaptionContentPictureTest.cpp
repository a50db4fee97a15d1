// The caption panel of the built-in style shows what a caption description asks of its
// button: the switched content while a switchable button is on, the wide content where the
// button has room for it. Painted as the window shows it and written as PNG into
// "screenshots/" of the build tree.
#include "graphics/YBitmap.h"
#include "graphics/YContentBitmap.h"
#include "gui/YCaptionButton.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanelButton.h"

#include "gui/StyledWindowFixture.h"
#include "support/PixelCount.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Flag = YControl::Flag;
using CaptionContentPicture = StyledWindowTest;

const YColor SwitchedColour(0xFFD02040u);
const YColor WideColour(0xFF20A0D0u);

YItemContentRef ColourContent(YColor colour, int32_t width, int32_t height)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    YContentBitmap::Show(content, width, height).Fill(colour);
    return content;
}
} // namespace

// A switchable description with a switched content shows it while it is on and its caption
// while it is off; a description with a wide content shows it on a button wide enough,
// one without the flag keeps its caption.
TEST_F(CaptionContentPicture, TheButtonsShowTheSwitchedAndWideContentsOfTheirDescriptions)
{
    YControl window(opener, YString("Captioned"));
    window.SetFlag(Flag::AutoSaveState, false);
    window.CreateWindow(opener, YString("Captioned"), true, YPoint{60, 60}, 320, 120, false);
    window.SetCaptionType(2);
    window.SetFixedSize(320, 120);

    uint8_t on = 1;
    struct Entry
    {
        const char* name;
        bool toggle;
        uint8_t flags;
        YColor colour;
        YCaptionButton* item = nullptr;
    };
    Entry entries[] = {
        {"Switched", true, YCaptionButton::ShowSwitchedContent, SwitchedColour},
        {"Wide", false, YCaptionButton::ShowWideContent, WideColour},
        {"Plain", false, 0, WideColour}, // the wide content without the flag
    };
    for (Entry& entry : entries)
    {
        auto made = std::make_unique<YCaptionButton>(YString(entry.name), YItemContentRef::MakeText(YString(entry.name)),
                                                     entry.toggle, YValueBinding<uint8_t>::Bind(&on));
        // Opaque, so that the pictures keep their exact colours.
        made->Flags2 |= entry.flags | YCaptionButton::OpaqueText;
        made->MinWidth = 48;
        (entry.toggle ? made->SwitchedContent : made->WideContent) = ColourContent(entry.colour, 12, 10);
        entry.item = &YCaptionItems::Add(window, std::move(made));
    }

    YBitmap pictures[2];
    YRect rects[3];
    window.ShowWindow();
    for (int32_t shot = 0; shot < 2; ++shot)
    {
        SCOPED_TRACE(shot);
        whenIdle = [&] {
            ASSERT_TRUE(window.TakeScreenshot(pictures[shot]));
            for (int32_t i = 0; i < 3; ++i)
            {
                const YCaptionPanelButton* button = YCaptionButtons::GetItemButton(window, *entries[i].item);
                ASSERT_NE(button, nullptr) << entries[i].name;
                rects[i] = RectInWindow(*button);
            }
            window.EndModal(1);
        };
        ASSERT_EQ(window.ExecuteModal(), 1);
        ASSERT_GT(pictures[shot].GetWidth(), 0);
        // The user switches the toggle off.
        on = 0;
        YCaptionButtons::GetItemButton(window, *entries[0].item)->Invalidate();
    }
    SaveScreenshot(pictures[0], "CaptionSwitchedAndWideContents.png");
    SaveScreenshot(pictures[1], "CaptionSwitchedContentOff.png");

    const int32_t full = 12 * 10;
    EXPECT_EQ(CountColour(pictures[0], rects[0], SwitchedColour), full) << "switched on: its switched content";
    EXPECT_EQ(CountColour(pictures[1], rects[0], SwitchedColour), 0) << "switched off: its caption";
    EXPECT_EQ(CountColour(pictures[0], rects[1], WideColour), full) << "room enough: the wide content";
    EXPECT_EQ(CountColour(pictures[0], rects[2], WideColour), 0) << "not asked for: the caption";
}
