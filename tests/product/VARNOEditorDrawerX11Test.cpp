// VARNO's editor through the built bundle on the test display, whose OpenGL is Mesa's
// llvmpipe (LIBGL_ALWAYS_SOFTWARE makes it so on any machine): with "GPU acceleration" on
// the editor paints through the software drawer, pixel for pixel the picture it paints with
// the setting off, and the setting stays as the user chose it (the context menu ticks it).
// The pictures go to the build tree's screenshots folder.

#include "BundleEditorSession.h"
#include "ContextMenuPicture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Picture = BundleEditorSession::Picture;

// A point of the editor's background, away from every control.
constexpr int BackgroundX = 300;
constexpr int BackgroundY = 560;
// The context menu's "GPU acceleration" row, counted from the last item ("Tablet mode" lies
// below it).
constexpr size_t GPUItemFromLast = 1;

struct ShownEditor
{
    Picture Editor;
    Picture Menu;
    size_t OtherWindows = 0; // a message about the GPU would be one
};

// The editor opened with "GPU.xml" holding the setting, optionally with OpenGL let draw on
// the software rasteriser; its picture and its context menu's.
ShownEditor OpenWith(int enable, bool openGLOnSoftware)
{
    if (openGLOnSoftware)
        setenv("YLIB_GL_SOFTWARE_RENDERER", "1", 1);
    else
        unsetenv("YLIB_GL_SOFTWARE_RENDERER");
    ShownEditor shown;
    BundleEditorSession session(YLIB_VARNO_BUNDLE);
    BundleEditorSession::GetDataRoot().WriteFile("data/Tollerwick/GPU.xml",
                                                 "<GPU Enable=\"" + std::to_string(enable) + "\"/>");
    if (!session.Open())
    {
        ADD_FAILURE() << session.GetError();
        return shown;
    }
    shown.Editor = session.CaptureEditorSettled();
    shown.OtherWindows = session.NewWindows().size();
    EXPECT_TRUE(session.Play([&] {
        BundleEditorSession::ShownWindow menu;
        session.Step("right-click the editor's background");
        session.Click(BackgroundX, BackgroundY, 3);
        session.Require(session.WaitForNewWindow(menu), "the context menu shows");
        shown.Menu = session.CaptureSettled(menu);
        session.Step("close the context menu by Escape");
        session.Require(session.WaitForFocus(menu), "the menu has the keyboard");
        session.Type(XK_Escape);
        session.Require(session.WaitForWindowsBelow(1), "the menu closes");
    })) << session.GetError();
    unsetenv("YLIB_GL_SOFTWARE_RENDERER");
    return shown;
}

size_t CountDifferent(const Picture& a, const Picture& b)
{
    if (a.Width != b.Width || a.Height != b.Height)
        return a.Pixels.size() + b.Pixels.size();
    size_t count = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        count += a.Pixels[i] != b.Pixels[i];
    return count;
}
} // namespace

TEST(VARNOEditorDrawerX11, WithGPUAccelerationOnASoftwareRasteriserTheEditorPaintsThroughTheSoftwareDrawer)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const ShownEditor off = OpenWith(0, false);
    const ShownEditor on = OpenWith(1, false);
    const ShownEditor openGL = OpenWith(1, true);
    off.Editor.Save("screenshots/varno-drawer-setting-off.png");
    on.Editor.Save("screenshots/varno-drawer-setting-on.png");
    openGL.Editor.Save("screenshots/varno-drawer-opengl-llvmpipe.png");
    on.Menu.Save("screenshots/varno-drawer-menu-setting-on.png");
    off.Menu.Save("screenshots/varno-drawer-menu-setting-off.png");

    ASSERT_GT(off.Editor.CountColours(), 100u) << "the editor painted";
    EXPECT_EQ(CountDifferent(on.Editor, off.Editor), 0u);
    EXPECT_GT(CountDifferent(openGL.Editor, off.Editor), 0u) << "the comparison tells the drawers apart";
    EXPECT_EQ(on.OtherWindows, 0u) << "no message: nothing failed";
    ASSERT_GT(on.Menu.Width, 100);
    EXPECT_EQ(on.Menu.Width, off.Menu.Width);
}

// The bundle stays loaded in the test program, as hosts keep it, and reads "GPU.xml" once:
// the user's choice is the menu's. Its item's tick follows each click, whichever drawer
// paints.
TEST(VARNOEditorDrawerX11, TheGPUAccelerationItemShowsTheUsersChoice)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    BundleEditorSession session(YLIB_VARNO_BUNDLE);
    ASSERT_TRUE(session.Open()) << session.GetError();
    Picture menus[3];
    ASSERT_TRUE(session.Play([&] {
        for (int i = 0; i < 3; ++i)
        {
            BundleEditorSession::ShownWindow menu;
            session.Step("right-click the editor's background, time " + std::to_string(i + 1));
            session.Click(BackgroundX, BackgroundY, 3);
            session.Require(session.WaitForNewWindow(menu), "the context menu shows");
            menus[i] = session.CaptureSettled(menu);
            if (i == 2)
            {
                session.Require(session.WaitForFocus(menu), "the menu has the keyboard");
                session.Type(XK_Escape);
            }
            else
            {
                const std::vector<menupicture::Band> rows = menupicture::ItemIcons(menus[i]);
                session.Require(rows.size() > GPUItemFromLast, "the menu shows its rows");
                session.ClickIn(menu, menu.Width / 2, int(rows[rows.size() - 1 - GPUItemFromLast].Centre()));
            }
            session.Require(session.WaitForWindowsBelow(1), "the menu closes");
        }
    })) << session.GetError();
    menus[0].Save("screenshots/varno-drawer-menu-before.png");
    menus[1].Save("screenshots/varno-drawer-menu-clicked.png");
    ASSERT_GT(menus[2].Width, 100) << "the menu opened three times";
    EXPECT_GT(CountDifferent(menus[0], menus[1]), 0u) << "the click changed the tick";
    EXPECT_EQ(CountDifferent(menus[0], menus[2]), 0u) << "the second click gave the first choice back";
}
