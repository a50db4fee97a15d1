#include "hosts/YHostDisplay.h"

#include "platform/YX11NativeLayer.h"

#include <memory>

namespace
{
// Opened once; uninstalled at the library's end if it is still the installed layer.
struct DisplayLayer
{
    DisplayLayer() : layer(YX11NativeLayer::Open()) {}
    ~DisplayLayer()
    {
        if (layer && YNativeLayer::IsInstalled() && &YNativeLayer::Get() == layer.get())
            YNativeLayer::Install(nullptr);
    }
    std::unique_ptr<YX11NativeLayer> layer;
};

// The layer opened here, once it was.
YX11NativeLayer* g_opened = nullptr;
} // namespace

void YHostDisplay::Ensure()
{
    if (YNativeLayer::IsInstalled())
    {
        // The host's X server went away under an earlier editor: the next one opens on the
        // server the host runs on now.
        if (g_opened && &YNativeLayer::Get() == g_opened && g_opened->IsConnectionLost())
            g_opened->Reconnect();
        return;
    }
    static DisplayLayer shared;
    g_opened = shared.layer.get();
    if (shared.layer)
        YNativeLayer::Install(shared.layer.get());
}
