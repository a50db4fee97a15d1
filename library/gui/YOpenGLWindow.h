#pragma once

#include "gui/YDrawerOpenGL.h"
#include "gui/YNativeWindow.h"

#include <memory>

// The OpenGL side of a native window: the OpenGL drawer on the window's own context. A
// frame ends with the painted area read back and presented through the window layer, as
// the CPU path presents its back buffer.
class YOpenGLWindow final : public YNativeWindowOpenGL
{
public:
    explicit YOpenGLWindow(YNativeWindowHandle window);

    // The window factory: the context made and the device set up for the window control;
    // null where the renderer is a software rasteriser (YDrawerOpenGL::UsesHardwareRenderer);
    // throws YException with the drawer's error text when the context cannot be made.
    static std::unique_ptr<YNativeWindowOpenGL> Create(YNativeWindowHandle window, YControl& windowControl);
    // Lets new windows try OpenGL (SetOpenGLWindowFactory with Create).
    static void Install();

    YDrawerOpenGL& GetOpenGLDrawer() { return drawer; }

    YDrawer& GetDrawer() override { return drawer; }
    void BeginFrame(int32_t width, int32_t height) override;
    // Veils the frame in the overlay colour of the window's look while the window is not
    // live for the pointer (inactive, unless it stays live while inactive and plug-in
    // windows take no keyboard focus) or waits for a modal window it owns.
    void EndFrame(const YRect& painted) override;
    void GetScreenShot(YBitmap& bitmap) override;

private:
    YNativeWindowHandle window;
    YControl* windowControl = nullptr;
    YDrawerOpenGL drawer;
};
