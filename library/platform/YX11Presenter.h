#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <memory>
#include <vector>

// Copies rectangles of 32-bit pixel buffers (blue, green, red, pad in memory: the layout of
// our 24-bit TrueColor visual, so nothing is converted) into X windows: through a shared
// memory segment (MIT-SHM) when the server offers it, else through the connection
// (XPutImage). Each present ends when the server has drawn it, so the buffer and the
// segment may be reused at once.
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

    // Draws the rectangle of the pixels (clipped to them) at the same place of the window;
    // false when the server refused (the window is gone).
    bool Present(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect);
    // Frees the shared memory image (a window went, maybe the one it was made for); the
    // next present through MIT-SHM makes one of the size it needs.
    void ReleaseSharedImage();
    // The bytes of the shared memory image that presents go through now, 0 without one.
    int64_t GetSharedImageBytes() const;
    // Reads back what the window shows (opaque pixels); false when the window is gone or
    // not viewable.
    bool Capture(YX11Id window, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const;

private:
    struct SharedImage;

    bool PresentShared(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect);
    bool PresentPlain(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect);
    // A segment image of at least the size; nullptr when the server cannot attach one.
    SharedImage* SharedImageOfSize(int32_t width, int32_t height);
    void EnsureContext(YX11Id window);

    const YX11Connection& m_Connection;
    void* m_Context = nullptr; // Xlib's GC, made on the first present
    bool m_SharedMemoryOffered = false;
    bool m_SharedMemoryAllowed = true;
    bool m_SharedMemoryFailed = false;
    std::unique_ptr<SharedImage> m_SharedImage;
};
