// VARNO's editor through the built bundle in the test host, clicked as a musician clicks:
// what the editor opens beyond its knobs (its context menu, dialogs, the preset browser)
// must be real, styled windows of the display.

#include "BundleEditorSession.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
// The rows of a menu picture that hold text: pixels much brighter than the menu's
// background (its most common colour), in runs of rows at least a glyph's height apart.
int CountTextRows(const BundleEditorSession::Picture& menu)
{
    std::map<uint32_t, int> counts;
    for (uint32_t pixel : menu.Pixels)
        ++counts[pixel];
    const uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const auto brightness = [](uint32_t c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); };
    int rows = 0;
    bool inText = false;
    for (int y = 0; y < menu.Height; ++y)
    {
        int bright = 0;
        for (int x = 0; x < menu.Width; ++x)
            bright += brightness(menu.At(x, y)) > brightness(background) + 300;
        const bool text = bright >= 2;
        rows += text && !inText;
        inText = text;
    }
    return rows;
}

// A point of the editor's background, away from every control.
constexpr int BackgroundX = 300;
constexpr int BackgroundY = 560;

// The user right-clicks the editor's background: the context menu's picture, closed again.
bool ShowContextMenu(BundleEditorSession& session, BundleEditorSession::Picture& picture,
                     BundleEditorSession::ShownWindow& menu)
{
    bool shown = false;
    const bool played = session.Play(
        [&] {
            session.Click(BackgroundX, BackgroundY, 3);
            shown = session.WaitForNewWindow(menu, 3000);
            if (shown)
                picture = session.CaptureSettled(menu);
            session.Type(XK_Escape);
            session.WaitForWindowsBelow(1, 2000);
        },
        10000);
    return played && shown;
}

struct VARNOBundleEditor : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(Session.Open()) << Session.GetError(); }
    BundleEditorSession Session{YLIB_VARNO_BUNDLE};
};

// A right-click on the background opens the editor's context menu as a window of its own,
// drawn in the style: item texts in the style's colours over its background.
TEST_F(VARNOBundleEditor, RightClickShowsTheStyledContextMenu)
{
    BundleEditorSession::ShownWindow menu;
    BundleEditorSession::Picture picture;
    ASSERT_TRUE(ShowContextMenu(Session, picture, menu));
    picture.Save("screenshots/varno-context-menu.png");
    EXPECT_GT(menu.Width, 100);
    EXPECT_GT(menu.Height, 17 * 12);
    EXPECT_GT(picture.CountColours(), 8u);
    // Sizes, copy, paste, screenshot, the vendor's pages, the version and the switches.
    EXPECT_GE(CountTextRows(picture), 15);
    EXPECT_TRUE(Session.NewWindows().empty());
}

// Two instances' editors share the product's GUI module: the one that goes first takes
// nothing of the other's with it, and an editor closed and opened again is whole.
TEST(VARNOBundleEditors, EitherOfTwoInstancesMayGoFirst)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    auto first = std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display);
    ASSERT_TRUE(first->Open()) << first->GetError();
    BundleEditorSession second(YLIB_VARNO_BUNDLE, display);
    second.SetHostPosition(660, 40);
    ASSERT_TRUE(second.Open()) << second.GetError();
    first.reset();

    BundleEditorSession::ShownWindow menu;
    BundleEditorSession::Picture picture;
    ASSERT_TRUE(ShowContextMenu(second, picture, menu));
    EXPECT_GE(CountTextRows(picture), 15);
    second.CloseEditor();
    ASSERT_TRUE(second.Open()) << second.GetError();
    ASSERT_TRUE(ShowContextMenu(second, picture, menu));
    EXPECT_GE(CountTextRows(picture), 15);
}
} // namespace
