// VARNO's editor through the built bundle in the test host, clicked as a musician clicks:
// what the editor opens beyond its knobs (its context menu, dialogs, the preset browser)
// must be real, styled windows of the display.

#include "BundleEditorSession.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace
{
// A point of the editor's background, away from every control.
constexpr int BackgroundX = 300;
constexpr int BackgroundY = 560;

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
    bool shown = false;
    ASSERT_TRUE(Session.Play(
        [&] {
            Session.Click(BackgroundX, BackgroundY, 3);
            shown = Session.WaitForNewWindow(menu, 3000);
            if (shown)
                picture = Session.CaptureSettled(menu);
            Session.Type(XK_Escape);
            Session.WaitForWindowsBelow(1, 2000);
        },
        10000));
    ASSERT_TRUE(shown);
    picture.Save("screenshots/varno-context-menu.png");
    EXPECT_GT(menu.Width, 100);
    EXPECT_GT(menu.Height, 17 * 12);
    EXPECT_GT(picture.CountColours(), 8u);
    EXPECT_TRUE(Session.NewWindows().empty());
}
} // namespace
