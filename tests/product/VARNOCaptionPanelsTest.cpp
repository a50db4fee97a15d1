// The windows VARNO's editor opens carry their captions as the style lays them out: the
// caption text and the window's buttons, seen on the display through the built bundle.

#include "BundleEditorSession.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace
{
// The preset name display at the top of the editor.
constexpr int PresetNameX = 130;
constexpr int PresetNameY = 12;

// The rows of a window's caption bar, below the frame's top edge.
constexpr int CaptionTop = 4;
constexpr int CaptionBottom = 24;

// The pixels of the part of the picture (right and bottom exclusive) that are brighter in
// every channel than the threshold: the caption's text and button icons, never its bar.
int CountBright(const BundleEditorSession::Picture& picture, int left, int top, int right, int bottom,
                uint32_t threshold = 150)
{
    int count = 0;
    for (int y = top; y < bottom && y < picture.Height; ++y)
        for (int x = left; x < right && x < picture.Width; ++x)
        {
            const uint32_t pixel = picture.At(x, y);
            if (((pixel >> 16) & 0xFF) > threshold && ((pixel >> 8) & 0xFF) > threshold && (pixel & 0xFF) > threshold)
                ++count;
        }
    return count;
}

struct VARNOCaptionPanels : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(Session.Open()) << Session.GetError(); }
    BundleEditorSession Session{YLIB_VARNO_BUNDLE};
};

// A click on the preset name opens the preset browser: its caption bar shows the window's
// title in its middle and the window buttons at its right end.
TEST_F(VARNOCaptionPanels, ThePresetBrowserShowsItsCaptionTextAndButtons)
{
    BundleEditorSession::ShownWindow browser;
    BundleEditorSession::Picture picture;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("click the preset name");
        Session.Click(PresetNameX, PresetNameY);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        picture = Session.CaptureSettled(browser);
        Session.Step("close the preset browser by Escape");
        Session.Require(Session.WaitForFocus(browser), "the browser has the keyboard");
        Session.Type(XK_Escape);
        Session.Require(Session.WaitForWindowsBelow(1), "the browser closes");
    })) << Session.GetError();
    picture.Save("screenshots/varno-preset-browser.png");
    ASSERT_GT(picture.Width, 200);
    const int buttonsLeft = picture.Width * 3 / 4;
    EXPECT_GT(CountBright(picture, picture.Width / 4, CaptionTop, buttonsLeft, CaptionBottom), 20)
        << "the caption text";
    EXPECT_GT(CountBright(picture, buttonsLeft, CaptionTop, picture.Width - 4, CaptionBottom), 20)
        << "the window buttons";
}
} // namespace
