#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <map>
#include <memory>
#include <vector>

// Shows 32-bit pixels (blue, green, red, pad in memory: the layout of our 24-bit TrueColor
// visual, so nothing is converted) in X windows. Each window may have a surface that its
// back buffer is drawn into and shown from without a copy: a shared memory image (MIT-SHM)
// when the server offers it, else memory of ours sent through the connection (XPutImage).
// Every present ends when the server has drawn it (a round trip), so the pixels may be
// drawn into again at once.
class YX11Presenter
{
public:
    explicit YX11Presenter(const YX11Connection& connection);
    ~YX11Presenter();
    YX11Presenter(const YX11Presenter&) = delete;
    YX11Presenter& operator=(const YX11Presenter&) = delete;

    // false keeps to the plain path even where the server offers MIT-SHM.
    void SetSharedMemoryAllowed(bool allowed);
    // Whether presents go through MIT-SHM now (offered, allowed and not failed).
    bool IsUsingSharedMemory() const;

    // The window's surface at the size (see YNativeLayer::AcquireSurface): on shared memory
    // while MIT-SHM serves, else in memory of ours; a surface of the other kind than the
    // one that serves now is made afresh. After a lost connection the surface stays to be
    // drawn into, and nothing is shown.
    YNativeSurface AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height);
    // Draws the rectangle of the window's surface (clipped to it) at the same place of its X
    // window; false when the window has no surface or the server refused (the window is gone).
    bool PresentSurface(YNativeWindowHandle window, YX11Id xWindow, const YNativeRect& rect);
    // Draws the rectangle of the pixels (clipped to them) at the same place of the window:
    // copied into the window's surface while MIT-SHM serves, else sent from the pixels.
    bool Present(YNativeWindowHandle window, YX11Id xWindow, const YNativePixels& pixels, const YNativeRect& rect);
    // Frees the window's surface (the window is gone).
    void ForgetWindow(YNativeWindowHandle window);
    // The bytes of the shared memory images the windows' surfaces are on now.
    int64_t GetSharedImageBytes() const;
    // After the connection was lost and a new one made: the lost presenter's surfaces come
    // here without their server, their pixels kept for the back buffers drawn into them;
    // each is replaced by a fresh surface when its window asks for one again.
    void TakeOverSurfaces(YX11Presenter& lost);
    // Reads back what the window shows (opaque pixels); false when the window is gone or
    // not viewable.
    bool Capture(YX11Id window, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const;

private:
    class Surface;

    // The window's surface of the size and kind (shared: on a segment the server attached),
    // made afresh (fresh set) unless it is there; nullptr when a shared one cannot be made.
    Surface* Prepare(YNativeWindowHandle window, int32_t width, int32_t height, bool shared, bool& fresh);
    bool PresentPlain(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect);
    void EnsureContext(YX11Id window);

    const YX11Connection& m_Connection;
    void* m_Context = nullptr; // Xlib's GC, made on the first present
    bool m_SharedMemoryOffered = false;
    bool m_SharedMemoryAllowed = true;
    bool m_SharedMemoryFailed = false;
    std::map<YNativeWindowHandle, std::unique_ptr<Surface>> m_Surfaces;
};
