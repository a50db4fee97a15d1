#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <string_view>

// The screen as one monitor: the whole root window, the part the desktop leaves to windows
// (_NET_WORKAREA of the current desktop, else the whole screen) and the user's scale (the
// Xft.dpi resource; 96 without one).
class YX11Desktop
{
public:
    static YNativeMonitor ReadMonitor(const YX11Connection& connection);
    // The Xft.dpi value of a resource text, rounded; 96 when absent or unusable.
    static uint32_t DpiOfResources(std::string_view resources);
};
