#include "gui/YControl.h"

#include "ControlPaintSupport.h"
#include "NestedLayoutWindow.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

namespace
{
struct ControlScreenshot : ControlPaintFixture
{
    NestedLayoutWindow nested;
};
} // namespace

// The window of nested layouts painted on the in-memory layer: every control paints
// inside its rectangle and clip; the picture goes as PNG into the build tree.
TEST_F(ControlScreenshot, EveryControlPaintsInsideItsRectangleAndClip)
{
    Open(nested.window);
    SaveScreenshot(BackBuffer(nested.window), "YControlScreenshotTest.png");
    nested.ExpectEveryControlInsideItsClip(BackBuffer(nested.window));
    // The layouts placed what the picture shows.
    EXPECT_EQ(NestedLayoutWindow::VisibleInWindow(*nested.controls[6]), (YRect{4, 124, 79, 159}))
        << "button2, cut by the sidebar";
    EXPECT_EQ(NestedLayoutWindow::VisibleInWindow(*nested.controls[8]), (YRect{96, 56, 143, 103}))
        << "knob0, in its grid cell inside the content's margin";
    EXPECT_EQ(NestedLayoutWindow::VisibleInWindow(*nested.controls[9]), (YRect{126, 86, 143, 103}))
        << "dot0, cut by its knob";
}

// A partial repaint changes the dirty rectangle only: with every colour changed, the
// pixels outside it stay as they were, those inside show the new colours.
TEST_F(ControlScreenshot, APartialRepaintChangesNothingOutsideTheDirtyRectangle)
{
    Open(nested.window);
    YBitmap before;
    before.Copy(BackBuffer(nested.window));
    nested.ChangeColours();
    nested.controls[10]->InvalidateRect(YRect{10, 10, 39, 29}); // knob1
    nested.controls[4]->InvalidateRect(YRect{0, 0, 5, 5});      // button0
    const YRect dirty = nested.window.GetWindowDirtyRect();
    EXPECT_EQ(dirty, (YRect{4, 42, 192, 86})) << "the union of both, window coordinates";
    nested.window.FlushInvalidRect();
    ASSERT_TRUE(PaintPending(nested.window));
    SaveScreenshot(BackBuffer(nested.window), "YControlScreenshotTest-partial.png");
    NestedLayoutWindow::ExpectOnlyTheDirtyRectangleChanged(before, BackBuffer(nested.window), dirty);
}
