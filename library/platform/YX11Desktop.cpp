/*
 * Describes the X screen as one monitor from root window properties and the display's resource
 * string. Neither source has to exist: a missing or implausible work area gives way to the whole
 * screen, and a missing or out-of-range DPI to 96. ReadMonitor therefore always returns usable
 * values and reports no failure.
 */
#include "platform/YX11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t DefaultDpi = 96;
constexpr double SmallestDpi = 24;
constexpr double LargestDpi = 960;
constexpr size_t MaxDesktops = 64;

// The work area of the current desktop inside the screen; the screen when none is set.
YNativeRect ReadWorkArea(const YX11Connection& connection, const YNativeRect& screen)
{
    const YX11Atoms& atoms = connection.GetAtoms();
    std::vector<YX11Id> areas;
    std::vector<YX11Id> current;
    if (connection.ReadProperty(connection.GetRootWindow(), atoms.netWorkArea, XA_CARDINAL, 4 * MaxDesktops, areas) !=
            YX11PropertyStatus::Read ||
        areas.size() < 4)
        return screen;
    size_t desktop = 0;
    // Each desktop owns four items: x, y, width and height. Desktop 2 starts at item 8 and needs a
    // list of at least 12; an index beyond the list leaves desktop 0 chosen.
    if (connection.ReadProperty(connection.GetRootWindow(), atoms.netCurrentDesktop, XA_CARDINAL, 1, current) ==
            YX11PropertyStatus::Read &&
        current.size() == 1 && (current[0] + 1) * 4 <= areas.size())
        desktop = current[0];
    // The values are 32-bit cardinals; anything outside the screen is not believed.
    const int64_t x = int32_t(areas[desktop * 4]);
    const int64_t y = int32_t(areas[desktop * 4 + 1]);
    const int64_t width = int32_t(areas[desktop * 4 + 2]);
    const int64_t height = int32_t(areas[desktop * 4 + 3]);
    // The sums are 64-bit, so two large 32-bit values cannot wrap round and pass the test.
    if (x < screen.left || y < screen.top || width <= 0 || height <= 0 || x + width > screen.right ||
        y + height > screen.bottom)
        return screen;
    return YNativeRect{int32_t(x), int32_t(y), int32_t(x + width), int32_t(y + height)};
}
}

YNativeMonitor YX11Desktop::ReadMonitor(const YX11Connection& connection)
{
    Display* display = connection.GetDisplay();
    YNativeMonitor monitor;
    monitor.area = YNativeRect{0, 0, DisplayWidth(display, connection.GetScreen()),
                               DisplayHeight(display, connection.GetScreen())};
    monitor.workArea = ReadWorkArea(connection, monitor.area);
    const char* resources = XResourceManagerString(display);
    monitor.dpi = DpiOfResources(resources ? resources : "");
    return monitor;
}

uint32_t YX11Desktop::DpiOfResources(std::string_view resources)
{
    XrmInitialize();
    // The view need not end in a zero byte, which Xrm relies on, hence the copy.
    const std::string text(resources);
    XrmDatabase database = XrmGetStringDatabase(text.c_str());
    if (!database)
        return DefaultDpi;
    char* type = nullptr;
    XrmValue value{};
    uint32_t dpi = DefaultDpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
    {
        const std::string number(value.addr, strnlen(value.addr, value.size));
        char* parsedEnd = nullptr;
        const double parsed = std::strtod(number.c_str(), &parsedEnd);
        // "120.6" gives 121, while "abc", "nan" and "1000" leave 96.
        if (parsedEnd != number.c_str() && std::isfinite(parsed) && parsed >= SmallestDpi && parsed <= LargestDpi)
            dpi = uint32_t(std::lround(parsed));
    }
    // The value points into the database, so this has to come after the parsing.
    XrmDestroyDatabase(database);
    return dpi;
}
