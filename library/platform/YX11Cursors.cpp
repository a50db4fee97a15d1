/*
 * Makes X cursors for the pointer: standard shapes are built on first request and then served from
 * a map, while image cursors are built anew on each call. The map's cursors belong to this object
 * and are freed with it; a cursor from Create never enters the map, so its caller has to hand it
 * to Destroy. Creation runs under an error trap, which turns a server's refusal into None.
 */
#include "platform/YX11Cursors.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>

namespace
{
constexpr int32_t HiddenShape = 13;

unsigned int FontGlyphOfShape(int32_t shape)
{
    switch (shape)
    {
    case 1:
        return XC_watch;
    case 2:
        return XC_crosshair;
    case 3:
        return XC_xterm;
    case 4:
        return XC_hand2;
    case 5:
        return XC_circle; // not allowed
    case 9:
        return XC_fleur;
    case 10:
        return XC_bottom_right_corner;
    case 11:
        return XC_sb_v_double_arrow;
    case 12:
        return XC_sb_h_double_arrow;
    case 14:
        return XC_target; // pin
    default:
        return XC_left_ptr;
    }
}
}

YX11Cursors::YX11Cursors(const YX11Connection& connection)
    : m_Connection(connection)
{
}

YX11Cursors::~YX11Cursors()
{
    if (m_Connection.IsBroken())
        return;
    YX11ErrorTrap trap(m_Connection);
    for (const auto& [shape, cursor] : m_Standard)
        XFreeCursor(m_Connection.GetDisplay(), cursor);
}

YX11Id YX11Cursors::GetStandard(int32_t shape)
{
    const auto found = m_Standard.find(shape);
    if (found != m_Standard.end())
        return found->second;
    YX11ErrorTrap trap(m_Connection);
    const YX11Id cursor =
        shape == HiddenShape ? MakeHidden() : XCreateFontCursor(m_Connection.GetDisplay(), FontGlyphOfShape(shape));
    // Failed waits for the server, so a refused id never enters the map. A failure is not
    // remembered, and the next call tries again.
    if (trap.Failed() || !cursor)
        return None;
    m_Standard[shape] = cursor;
    return cursor;
}

YX11Id YX11Cursors::MakeHidden() const
{
    Display* display = m_Connection.GetDisplay();
    const char empty[1] = {0};
    // The one bit is 0 and also serves as the mask, so no pixel is drawn.
    const Pixmap mask = XCreateBitmapFromData(display, m_Connection.GetRootWindow(), empty, 1, 1);
    XColor black{};
    const Cursor cursor = XCreatePixmapCursor(display, mask, mask, &black, &black, 0, 0);
    // The server allows the pixmap to go once the cursor exists.
    XFreePixmap(display, mask);
    return cursor;
}

YX11Id YX11Cursors::Create(const uint32_t* pixels, int32_t width, int32_t height, int32_t hotX, int32_t hotY)
{
    Display* display = m_Connection.GetDisplay();
    if (width <= 0 || height <= 0 || !XcursorSupportsARGB(display))
        return None;
    XcursorImage* image = XcursorImageCreate(width, height);
    if (!image)
        return None;
    // The hot spot has to lie inside the image: with width 32, a hotX of 40 becomes 31.
    image->xhot = XcursorDim(std::clamp(hotX, 0, width - 1));
    image->yhot = XcursorDim(std::clamp(hotY, 0, height - 1));
    std::copy(pixels, pixels + size_t(width) * size_t(height), image->pixels);
    YX11ErrorTrap trap(m_Connection);
    const Cursor cursor = XcursorImageLoadCursor(display, image);
    XcursorImageDestroy(image);
    return trap.Failed() ? None : cursor;
}

void YX11Cursors::Destroy(YX11Id cursor)
{
    if (!cursor || m_Connection.IsBroken())
        return;
    YX11ErrorTrap trap(m_Connection);
    XFreeCursor(m_Connection.GetDisplay(), cursor);
}
