#include "platform/YX11Presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>

struct YX11Presenter::SharedImage
{
    Display* display = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};

    ~SharedImage()
    {
        if (segment.shmaddr)
        {
            XShmDetach(display, &segment);
            XSync(display, False);
            shmdt(segment.shmaddr);
        }
        if (image)
        {
            image->data = nullptr;
            XDestroyImage(image);
        }
    }
};

namespace
{
// The part of the rectangle that lies on the pixels.
YNativeRect ClipToPixels(const YNativeRect& rect, const YNativePixels& pixels)
{
    return YNativeRect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, pixels.width),
                       std::min(rect.bottom, pixels.height)};
}
}

YX11Presenter::YX11Presenter(const YX11Connection& connection)
    : m_Connection(connection)
    , m_SharedMemoryOffered(XShmQueryExtension(connection.GetDisplay()))
{
}

YX11Presenter::~YX11Presenter()
{
    // After a lost connection as well: the image, the shared segment and the context's
    // memory are ours (Xlib sends nothing on a lost connection).
    std::optional<YX11ErrorTrap> trap;
    if (!m_Connection.IsBroken())
        trap.emplace(m_Connection);
    m_SharedImage.reset();
    if (m_Context)
        XFreeGC(m_Connection.GetDisplay(), static_cast<GC>(m_Context));
}

void YX11Presenter::SetSharedMemoryAllowed(bool allowed)
{
    m_SharedMemoryAllowed = allowed;
}

bool YX11Presenter::IsUsingSharedMemory() const
{
    return m_SharedMemoryOffered && m_SharedMemoryAllowed && !m_SharedMemoryFailed;
}

bool YX11Presenter::Present(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect)
{
    const YNativeRect clipped = ClipToPixels(rect, pixels);
    if (clipped.IsEmpty() || !pixels.data || m_Connection.IsBroken())
        return !m_Connection.IsBroken();
    YX11ErrorTrap trap(m_Connection);
    EnsureContext(window);
    if (IsUsingSharedMemory() && PresentShared(window, pixels, clipped))
        return !trap.Failed();
    return PresentPlain(window, pixels, clipped) && !trap.Failed();
}

void YX11Presenter::ReleaseSharedImage()
{
    std::optional<YX11ErrorTrap> trap;
    if (!m_Connection.IsBroken())
        trap.emplace(m_Connection);
    m_SharedImage.reset();
}

int64_t YX11Presenter::GetSharedImageBytes() const
{
    return m_SharedImage ? int64_t(m_SharedImage->image->bytes_per_line) * m_SharedImage->image->height : 0;
}

void YX11Presenter::EnsureContext(YX11Id window)
{
    if (!m_Context)
        m_Context = XCreateGC(m_Connection.GetDisplay(), window, 0, nullptr);
}

bool YX11Presenter::PresentShared(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect)
{
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    SharedImage* shared = SharedImageOfSize(width, height);
    if (!shared)
        return false;
    XImage* image = shared->image;
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(image->data + size_t(row) * size_t(image->bytes_per_line),
                    pixels.data + size_t(rect.top + row) * size_t(pixels.stride) + size_t(rect.left),
                    size_t(width) * sizeof(uint32_t));
    XShmPutImage(m_Connection.GetDisplay(), window, static_cast<GC>(m_Context), image, 0, 0, rect.left, rect.top,
                 unsigned(width), unsigned(height), False);
    return true;
}

YX11Presenter::SharedImage* YX11Presenter::SharedImageOfSize(int32_t width, int32_t height)
{
    if (m_SharedImage && m_SharedImage->image->width >= width && m_SharedImage->image->height >= height)
        return m_SharedImage.get();
    if (m_SharedImage)
    {
        width = std::max(width, m_SharedImage->image->width);
        height = std::max(height, m_SharedImage->image->height);
    }
    m_SharedImage.reset();
    Display* display = m_Connection.GetDisplay();
    auto shared = std::make_unique<SharedImage>();
    shared->display = display;
    shared->image = XShmCreateImage(display, static_cast<Visual*>(m_Connection.GetVisual()),
                                    unsigned(m_Connection.GetDepth()), ZPixmap, nullptr, &shared->segment,
                                    unsigned(width), unsigned(height));
    if (!shared->image || shared->image->bits_per_pixel != 32)
    {
        m_SharedMemoryFailed = true;
        return nullptr;
    }
    shared->segment.shmid =
        shmget(IPC_PRIVATE, size_t(shared->image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (shared->segment.shmid < 0)
    {
        m_SharedMemoryFailed = true;
        return nullptr;
    }
    void* address = shmat(shared->segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1))
    {
        shmctl(shared->segment.shmid, IPC_RMID, nullptr);
        m_SharedMemoryFailed = true;
        return nullptr;
    }
    shared->segment.shmaddr = shared->image->data = static_cast<char*>(address);
    shared->segment.readOnly = False;
    // A server on another machine offers the extension yet cannot attach.
    YX11ErrorTrap trap(m_Connection);
    const bool attached = XShmAttach(display, &shared->segment) && !trap.Failed();
    // The segment goes away once both sides have detached.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (!attached)
    {
        shmdt(shared->segment.shmaddr);
        shared->segment.shmaddr = nullptr;
        m_SharedMemoryFailed = true;
        return nullptr;
    }
    m_SharedImage = std::move(shared);
    return m_SharedImage.get();
}

bool YX11Presenter::PresentPlain(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect)
{
    XImage* image = XCreateImage(m_Connection.GetDisplay(), static_cast<Visual*>(m_Connection.GetVisual()),
                                 unsigned(m_Connection.GetDepth()), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.data)), unsigned(pixels.width),
                                 unsigned(pixels.height), 32, pixels.stride * int(sizeof(uint32_t)));
    if (!image)
        return false;
    XPutImage(m_Connection.GetDisplay(), window, static_cast<GC>(m_Context), image, rect.left, rect.top, rect.left,
              rect.top, unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
    image->data = nullptr; // the pixels are the caller's
    XDestroyImage(image);
    return true;
}

bool YX11Presenter::Capture(YX11Id window, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const
{
    if (m_Connection.IsBroken())
        return false;
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    width = attributes.width;
    height = attributes.height;
    pixels.resize(size_t(width) * size_t(height));
    constexpr uint32_t Opaque = 0xFF000000;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) | Opaque;
    XDestroyImage(image);
    return true;
}
