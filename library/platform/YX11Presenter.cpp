/*
 * Puts 32-bit pixels into X windows and reads them back. AcquireSurface hands out the memory a
 * back buffer is drawn into and PresentSurface shows it; Present instead takes pixels from the
 * caller's memory, through the window's shared surface or straight over the connection. Prepare
 * decides whether the surface held in m_Surfaces still serves, by kind, size and whether it is an
 * orphan. Drawing requests run under a YX11ErrorTrap, whose Failed both waits for the server and
 * tells whether it refused. After a lost connection, TakeOverSurfaces moves the surfaces to a new
 * presenter as orphans.
 */
#include "platform/YX11Presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>

// A window's pixels: an image on a shared memory segment that the server attached, or
// memory of ours. An orphan has lost its server: only its memory is left.
class YX11Presenter::Surface
{
public:
    // nullptr when the server offers no image of our pixels or cannot attach a segment.
    static std::unique_ptr<Surface> MakeShared(const YX11Connection& connection, int32_t width, int32_t height);
    static std::unique_ptr<Surface> MakePlain(int32_t width, int32_t height);
    // Detaches from the server (while it is there), then frees the memory.
    ~Surface();

    uint32_t* GetPixels() const { return pixels; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    bool IsShared() const { return image != nullptr; }
    bool IsOrphan() const { return orphan; }
    XImage* GetImage() const { return image; }
    // Forgets the server (its connection is lost and going); the pixels stay.
    void Orphan();

private:
    Surface(int32_t width, int32_t height) : width(width), height(height) {}

    int32_t width;
    int32_t height;
    // Points into the mapped segment or into own, whichever this surface has, and stays valid
    // until the surface is destroyed, also through Orphan.
    uint32_t* pixels = nullptr;
    const YX11Connection* connection = nullptr; // of the attached segment
    // Doubles as the mark of a shared surface: it stays null for plain memory, and Orphan clears
    // it.
    XImage* image = nullptr;
    // Zeroed at the start, so a null shmaddr tells the destructor that nothing was mapped.
    XShmSegmentInfo segment{};
    std::unique_ptr<uint32_t[]> own;
    bool orphan = false;
};

std::unique_ptr<YX11Presenter::Surface> YX11Presenter::Surface::MakeShared(const YX11Connection& connection,
                                                                           int32_t width, int32_t height)
{
    Display* display = connection.GetDisplay();
    // Owned from here on, so each early return below runs the destructor, which frees just what
    // has been set by then.
    std::unique_ptr<Surface> surface(new Surface(width, height));
    surface->image = XShmCreateImage(display, static_cast<Visual*>(connection.GetVisual()),
                                     unsigned(connection.GetDepth()), ZPixmap, nullptr, &surface->segment,
                                     unsigned(width), unsigned(height));
    // Rows of whole pixels without padding, as a back buffer has them.
    if (!surface->image || surface->image->bits_per_pixel != 32 ||
        surface->image->bytes_per_line != width * int(sizeof(uint32_t)))
        return nullptr;
    surface->segment.shmid = shmget(IPC_PRIVATE, size_t(width) * size_t(height) * sizeof(uint32_t), IPC_CREAT | 0600);
    if (surface->segment.shmid < 0)
        return nullptr;
    void* address = shmat(surface->segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1))
    {
        // With no mapping on either side nothing else would remove the segment, and System V
        // segments outlive their process.
        shmctl(surface->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    // XShmPutImage tells the server where the pixels lie as the distance of data from shmaddr, so
    // both start at the same address.
    surface->segment.shmaddr = surface->image->data = static_cast<char*>(address);
    surface->segment.readOnly = False;
    surface->pixels = static_cast<uint32_t*>(address);
    // A server on another machine offers the extension yet cannot attach.
    YX11ErrorTrap trap(connection);
    // XShmAttach only queues the request; a refusal shows in trap.Failed. That wait also has to
    // come before the IPC_RMID below, or the server might look for a segment already removed.
    const bool attached = XShmAttach(display, &surface->segment) && !trap.Failed();
    // The segment goes away once both sides have detached.
    shmctl(surface->segment.shmid, IPC_RMID, nullptr);
    if (!attached)
        return nullptr;
    // Set only once the attach succeeded, so the destructor never asks the server to detach a
    // segment it does not have.
    surface->connection = &connection;
    return surface;
}

std::unique_ptr<YX11Presenter::Surface> YX11Presenter::Surface::MakePlain(int32_t width, int32_t height)
{
    std::unique_ptr<Surface> surface(new Surface(width, height));
    // make_unique zeroes the array, so a new plain surface starts with all pixels 0.
    surface->own = std::make_unique<uint32_t[]>(size_t(width) * size_t(height));
    surface->pixels = surface->own.get();
    return surface;
}

YX11Presenter::Surface::~Surface()
{
    // Null for plain, orphaned and never attached surfaces: these have nothing to detach on the
    // server.
    if (connection && !connection->IsBroken())
    {
        YX11ErrorTrap trap(*connection);
        XShmDetach(connection->GetDisplay(), &segment);
    }
    if (image)
    {
        image->data = nullptr; // the segment's
        XDestroyImage(image);
    }
    if (segment.shmaddr)
        shmdt(segment.shmaddr);
}

void YX11Presenter::Surface::Orphan()
{
    // The server side went with the lost connection: nothing is sent for it.
    connection = nullptr;
    if (image)
    {
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
    orphan = true;
}

namespace
{
// The part of the rectangle that lies on pixels of the size.
YNativeRect ClipToSize(const YNativeRect& rect, int32_t width, int32_t height)
{
    // On 800 x 600, {-10, 5, 900, 700} becomes {0, 5, 800, 600}. A rectangle wholly outside comes
    // back inverted (left 850, right 900 gives 850 to 800), so callers ask IsEmpty before they
    // turn the edges into unsigned sizes.
    return YNativeRect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                       std::min(rect.bottom, height)};
}
} // namespace

// The query tells only that the server has the extension. Whether it can attach our segments shows
// when Prepare makes a shared surface. The connection is kept by reference and must outlive the
// presenter.
YX11Presenter::YX11Presenter(const YX11Connection& connection)
    : m_Connection(connection)
    , m_SharedMemoryOffered(XShmQueryExtension(connection.GetDisplay()))
{
}

YX11Presenter::~YX11Presenter()
{
    // After a lost connection as well: the images, the shared segments and the context's
    // memory are ours (Xlib sends nothing on a lost connection).
    std::optional<YX11ErrorTrap> trap;
    if (!m_Connection.IsBroken())
        trap.emplace(m_Connection);
    // Cleared here rather than left to member destruction, which would run after the trap has
    // ended.
    m_Surfaces.clear();
    if (m_Context)
        XFreeGC(m_Connection.GetDisplay(), static_cast<GC>(m_Context));
}

void YX11Presenter::SetSharedMemoryAllowed(bool allowed)
{
    // Surfaces already held are not touched: one of the other kind is replaced when AcquireSurface
    // next asks for it, and until then PresentSurface still shows it.
    m_SharedMemoryAllowed = allowed;
}

bool YX11Presenter::IsUsingSharedMemory() const
{
    // Nothing resets a failure, so allowing shared memory again does not bring it back for this
    // presenter.
    return m_SharedMemoryOffered && m_SharedMemoryAllowed && !m_SharedMemoryFailed;
}

YNativeSurface YX11Presenter::AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return {};
    bool fresh = false;
    Surface* surface = IsUsingSharedMemory() ? Prepare(window, width, height, true, fresh) : nullptr;
    if (!surface)
        surface = Prepare(window, width, height, false, fresh);
    return YNativeSurface{surface->GetPixels(), width, height, fresh};
}

YX11Presenter::Surface* YX11Presenter::Prepare(YNativeWindowHandle window, int32_t width, int32_t height,
                                               bool shared, bool& fresh)
{
    std::unique_ptr<Surface>& held = m_Surfaces[window];
    // Without a server the pixels stay as they are, to be drawn into and never shown.
    const bool kindServes = held && (held->IsShared() == shared || m_Connection.IsBroken());
    // An orphan has no image and so reads as plain; the kind test alone could keep it, hence the
    // separate test that forces a fresh surface.
    if (kindServes && !held->IsOrphan() && held->GetWidth() == width && held->GetHeight() == height)
    {
        fresh = false;
        return held.get();
    }
    // The old memory goes before the new is made, so the two are not held at once. Pixel pointers
    // handed out earlier for this window end here.
    held.reset();
    fresh = true;
    if (!shared)
        held = Surface::MakePlain(width, height);
    else if (!m_Connection.IsBroken() && !(held = Surface::MakeShared(m_Connection, width, height)))
        m_SharedMemoryFailed = true;
    if (!held)
        m_Surfaces.erase(window);
    return held.get();
}

bool YX11Presenter::PresentSurface(YNativeWindowHandle window, YX11Id xWindow, const YNativeRect& rect)
{
    const auto found = m_Surfaces.find(window);
    if (found == m_Surfaces.end() || found->second->IsOrphan())
        return false;
    const Surface& surface = *found->second;
    const YNativeRect clipped = ClipToSize(rect, surface.GetWidth(), surface.GetHeight());
    // An empty rectangle counts as shown while the connection lives; on a lost one the answer is
    // false either way.
    if (clipped.IsEmpty() || m_Connection.IsBroken())
        return !m_Connection.IsBroken();
    // Set before EnsureContext, because creating the context names the window too and fails if
    // that is gone.
    YX11ErrorTrap trap(m_Connection);
    EnsureContext(xWindow);
    if (!surface.IsShared())
        return PresentPlain(xWindow, {surface.GetPixels(), surface.GetWidth(), surface.GetHeight(), surface.GetWidth()},
                            clipped) &&
               !trap.Failed();
    // The last argument asks for no completion event, since the trap's round trip does the
    // waiting. The server reads the segment itself, so drawing into it earlier could change what
    // is shown.
    XShmPutImage(m_Connection.GetDisplay(), xWindow, static_cast<GC>(m_Context), surface.GetImage(), clipped.left,
                 clipped.top, clipped.left, clipped.top, unsigned(clipped.right - clipped.left),
                 unsigned(clipped.bottom - clipped.top), False);
    // The round trip: once the server answers, it has drawn the image and is done with it.
    return !trap.Failed();
}

bool YX11Presenter::Present(YNativeWindowHandle window, YX11Id xWindow, const YNativePixels& pixels,
                            const YNativeRect& rect)
{
    const YNativeRect clipped = ClipToSize(rect, pixels.width, pixels.height);
    if (clipped.IsEmpty() || !pixels.data || m_Connection.IsBroken())
        return !m_Connection.IsBroken();
    bool fresh = false;
    // Takes the size of the pixels, so a held surface of another size is replaced. fresh needs no
    // look: only the rectangle copied below is shown.
    if (Surface* surface = IsUsingSharedMemory() ? Prepare(window, pixels.width, pixels.height, true, fresh) : nullptr)
    {
        const size_t rowPixels = size_t(clipped.right - clipped.left);
        // The surface has no padding while the source may have: with width 800 and stride 1024,
        // row 2 at left 10 is copied from index 2058 to 1610.
        for (int32_t row = clipped.top; row < clipped.bottom; ++row)
            std::memcpy(surface->GetPixels() + size_t(row) * size_t(pixels.width) + size_t(clipped.left),
                        pixels.data + size_t(row) * size_t(pixels.stride) + size_t(clipped.left),
                        rowPixels * sizeof(uint32_t));
        return PresentSurface(window, xWindow, clipped);
    }
    YX11ErrorTrap trap(m_Connection);
    EnsureContext(xWindow);
    return PresentPlain(xWindow, pixels, clipped) && !trap.Failed();
}

void YX11Presenter::ForgetWindow(YNativeWindowHandle window)
{
    m_Surfaces.erase(window);
}

int64_t YX11Presenter::GetSharedImageBytes() const
{
    int64_t bytes = 0;
    // Orphans count as 0, even where their old segment is still mapped. The first factor is
    // widened so that the product is computed in 64 bits.
    for (const auto& [window, surface] : m_Surfaces)
        if (surface->IsShared())
            bytes += int64_t(surface->GetWidth()) * surface->GetHeight() * int64_t(sizeof(uint32_t));
    return bytes;
}

void YX11Presenter::TakeOverSurfaces(YX11Presenter& lost)
{
    for (auto& [window, surface] : lost.m_Surfaces)
    {
        // Has to happen while the lost connection object still exists, as the surface points to it
        // until then. Moving the pointer leaves the pixels at their address, so back buffers drawn
        // into them stay valid.
        surface->Orphan();
        m_Surfaces[window] = std::move(surface);
    }
    lost.m_Surfaces.clear();
}

void YX11Presenter::EnsureContext(YX11Id window)
{
    if (!m_Context)
        m_Context = XCreateGC(m_Connection.GetDisplay(), window, 0, nullptr);
}

bool YX11Presenter::PresentPlain(YX11Id window, const YNativePixels& pixels, const YNativeRect& rect)
{
    // Wraps the caller's memory without copying. 32 is the row alignment in bits, and the last
    // argument is the row length in bytes: a stride of 1024 gives 4096. The const_cast is fine
    // because XPutImage only reads.
    XImage* image = XCreateImage(m_Connection.GetDisplay(), static_cast<Visual*>(m_Connection.GetVisual()),
                                 unsigned(m_Connection.GetDepth()), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.data)), unsigned(pixels.width),
                                 unsigned(pixels.height), 32, pixels.stride * int(sizeof(uint32_t)));
    if (!image)
        return false;
    XPutImage(m_Connection.GetDisplay(), window, static_cast<GC>(m_Context), image, rect.left, rect.top, rect.left,
              rect.top, unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
    // XDestroyImage would otherwise free this memory along with the image.
    image->data = nullptr; // the pixels are the caller's
    XDestroyImage(image);
    // Means only that the request was issued; callers learn from their trap whether the server
    // drew it.
    return true;
}

bool YX11Presenter::Capture(YX11Id window, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const
{
    if (m_Connection.IsBroken())
        return false;
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection);
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, which includes a mapped one inside an
    // unmapped parent.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    // The window may still go between the two requests, and XGetImage also refuses one that lies
    // partly off the screen. The outputs are untouched up to here.
    if (!image)
        return false;
    width = attributes.width;
    height = attributes.height;
    pixels.resize(size_t(width) * size_t(height));
    constexpr uint32_t Opaque = 0xFF000000;
    // XGetPixel copes with the image's own byte order and row layout. The top byte is then filled
    // in: 0x00336699 becomes 0xFF336699.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) | Opaque;
    XDestroyImage(image);
    return true;
}
