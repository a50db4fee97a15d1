/*
 * Ends each OpenGL frame of a native window as a picture presented through the native layer.
 * Install registers Create as the window factory; Create makes the context and binds the control,
 * BeginFrame opens the drawer's frame, and EndFrame closes it with the veil colour and presents
 * the pixels read back. The context has to exist before InitializeDevice runs, and windowControl
 * stays null until Create has set it.
 */
#include "gui/YOpenGLWindow.h"

#include "core/YException.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"
#include "window/YWindowConfiguration.h"

namespace
{
bool IsLiveForPointer(const YControl& window)
{
    return window.HasFlag(YControl::Flag::WindowActive) ||
           (!YWindowConfiguration::IsOn(YWindowConfiguration::EnablePluginKeyboardInput) &&
            window.HasFlag(YControl::Flag::LiveWhileInactive));
}

// The overlay colour of the window's look when the window is veiled; alpha 0 otherwise.
YColor InactiveOverlay(YControl* window)
{
    // A live window is still veiled while FindModalWindow finds a modal window; without a window
    // there is no veil.
    if (!window || (IsLiveForPointer(*window) && !window->FindModalWindow()))
        return YColor();
    YStyleInterface* style = window->GetStyle();
    YStyleInterface* look = style ? style->GetWindowLook(*window) : nullptr;
    return look ? look->GetOverlayColor() : YColor();
}
} // namespace

YOpenGLWindow::YOpenGLWindow(YNativeWindowHandle window_) : window(window_)
{
}

std::unique_ptr<YNativeWindowOpenGL> YOpenGLWindow::Create(YNativeWindowHandle window, YControl& windowControl)
{
    if (!YDrawerOpenGL::UsesHardwareRenderer())
        return nullptr;
    auto side = std::make_unique<YOpenGLWindow>(window);
    if (!side->drawer.CreateContext(window))
        throw YException(side->drawer.GetErrorText());
    side->drawer.InitializeDevice(&windowControl);
    side->windowControl = &windowControl;
    return side;
}

void YOpenGLWindow::Install()
{
    SetOpenGLWindowFactory(&YOpenGLWindow::Create);
}

void YOpenGLWindow::BeginFrame(int32_t width, int32_t height)
{
    drawer.BeginFrame(width, height, 1.0, 1.0);
}

void YOpenGLWindow::EndFrame(const YRect& painted)
{
    drawer.EndFrame(painted, InactiveOverlay(windowControl));
    const YBitmap& frame = drawer.GetFrame();
    // An empty frame or read area leaves no pixels to present, so the window keeps what it showed.
    if (frame.IsEmpty() || drawer.GetReadArea().IsEmpty())
        return;
    const YNativePixels pixels{reinterpret_cast<const uint32_t*>(frame.GetPixels()), frame.GetWidth(),
                               frame.GetHeight(), frame.GetWidth()};
    YNativeLayer::Get().Present(window, pixels, drawer.GetReadArea());
}

void YOpenGLWindow::GetScreenShot(YBitmap& bitmap)
{
    drawer.GetScreenShot(bitmap);
}
