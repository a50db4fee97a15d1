#include "hosts/YHostDisplay.h"

#include "platform/YX11NativeLayer.h"
#include "window/YTimer.h"

#include <memory>

namespace
{
// The layer opened by the holders, while they hold it, and how many they are. Plain values:
// at the library's end nothing here is destroyed (a host that ends its process with editors
// open leaves the connection to the system).
YX11NativeLayer* g_opened = nullptr;
int g_holders = 0;

bool IsInstalled(const YX11NativeLayer* layer)
{
    return layer && YNativeLayer::IsInstalled() && &YNativeLayer::Get() == layer;
}
} // namespace

YHostDisplay::YHostDisplay()
{
    if (g_holders++ > 0 || YNativeLayer::IsInstalled())
    {
        Reconnect();
        return;
    }
    g_opened = YX11NativeLayer::Open().release();
    if (g_opened)
        YTimer::InstallLayer(g_opened);
}

YHostDisplay::~YHostDisplay()
{
    if (--g_holders > 0 || !g_opened)
        return;
    if (IsInstalled(g_opened))
        YTimer::InstallLayer(nullptr);
    delete g_opened;
    g_opened = nullptr;
}

void YHostDisplay::Reconnect()
{
    if (IsInstalled(g_opened) && g_opened->IsConnectionLost())
        g_opened->Reconnect();
}
