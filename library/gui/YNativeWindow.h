#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"
#include "gui/YAttachedValue.h"
#include "gui/YDrawerCPUEmulated.h"
#include "gui/YRepaintRequests.h"
#include "platform/YNativeLayer.h"

#include <cstdint>
#include <memory>

class YControl;
class YDrawer;
class YWin32WindowSystem;

// The OpenGL side of a native window: its drawer on a rendering context of the window.
// Destroying it releases the context.
class YNativeWindowOpenGL
{
public:
    virtual ~YNativeWindowOpenGL() = default;

    virtual YDrawer& GetDrawer() = 0;
    // One frame of the window's surface; the control tree paints between the two. The
    // window control's full-repaint mode is on for a frame that has to be painted whole;
    // otherwise the frame keeps the last picture and only the painted area (window
    // coordinates, inclusive edges) is shown anew.
    virtual void BeginFrame(int32_t width, int32_t height) = 0;
    virtual void EndFrame(const YRect& painted) = 0;
    // The window's current picture.
    virtual void GetScreenShot(YBitmap& bitmap) = 0;
};

// Makes the OpenGL side of a new window (and gets the window control ready for it); null
// when OpenGL here is a software rasteriser, which the CPU drawer outpaints; throws
// YException with the drawer's error text when the context cannot be made.
using YOpenGLWindowFactory = std::unique_ptr<YNativeWindowOpenGL> (*)(YNativeWindowHandle window,
                                                                       YControl& windowControl);
// The OpenGL drawer installs its factory here. Without one no window tries OpenGL: every
// window paints through its CPU drawer.
void SetOpenGLWindowFactory(YOpenGLWindowFactory factory);
YOpenGLWindowFactory GetOpenGLWindowFactory();

// What ties a window control to its native window: the window handle, the window's two
// drawers (OpenGL when its context came up, else the CPU drawer on the back buffer), its
// DPI scale, the emulated maximisation and the touch state of the window procedure. The
// window-system service makes it in CreateNativeWindow and keeps it in the window control's
// attachment table under "W3WD" (YWin32WindowSystem::FindNativeWindow), which owns it.
class YNativeWindow : public YAttachedObject
{
public:
    static constexpr int32_t TouchSlotCount = 15;

    YNativeWindow();
    ~YNativeWindow() override;
    YNativeWindow(const YNativeWindow&) = delete;
    YNativeWindow& operator=(const YNativeWindow&) = delete;

    // 0 until the window exists (and for good when it could not be made).
    YNativeWindowHandle GetHandle() const { return handle; }
    // The service that made the window.
    YWin32WindowSystem* GetSystem() const { return system; }

    // The software back buffer (empty until the first CPU paint) and its drawer.
    YBitmap& GetBackBuffer() { return backBuffer; }
    YDrawerCPUEmulated& GetCPUDrawer() { return cpuDrawer; }
    // Readies the back buffer at the size for drawing: the window's surface where the
    // window layer keeps one (the picture is drawn where the system shows it from), else
    // pixels of the record's own. True when its pixels are new (opaque white), so that the
    // whole window is to be painted.
    bool PrepareBackBuffer(int32_t width, int32_t height);
    // Shows the area of the back buffer (inside it) at the same place of the window.
    void PresentBackBuffer(const YNativeRect& area);
    // The OpenGL side; null when the window paints through the CPU drawer.
    YNativeWindowOpenGL* GetOpenGL() const { return openGL.get(); }

    // Set by SetNativeParent for a window placed in a host's window; 0 otherwise.
    YNativeWindowHandle nativeParent = 0;
    // The DPI scale: the primary scale at creation, then kept by UpdateDpiScale.
    double scale = 1.0;
    // The window's screen rectangle before Maximize; empty when none was saved.
    YRect savedRect;
    bool maximized = false;
    // An embedded window sits at (0, 0) of its parent and is only ever sized.
    bool embedded = false;

    // --- Touch state of the window procedure ---------------------------------------------
    // The pointer identifier of each contact slot (-1: free) and the control it touches,
    // held by its weak repaint handle: a control that dies under a finger is forgotten.
    int64_t pointerIds[TouchSlotCount];
    YRepaintHandle contactTargets[TouchSlotCount];
    YPoint lastTapPosition;
    uint32_t lastTapTime = 0;
    int64_t lastTapPointerId = -1;
    // A second finger turned the touch into a right click.
    bool rightClick = false;

private:
    friend class YWin32WindowSystem;

    YNativeWindowHandle handle = 0;
    YWin32WindowSystem* system = nullptr;
    YBitmap backBuffer;
    bool onSurface = false; // the back buffer's pixels are the window's surface
    YDrawerCPUEmulated cpuDrawer{&backBuffer};
    std::unique_ptr<YNativeWindowOpenGL> openGL;
};
