#include "hosts/YHostDisplay.h"

#include "platform/YLibraryObject.h"
#include "platform/YX11NativeLayer.h"

#include <memory>

namespace
{
// The layer opened here, once it was.
YX11NativeLayer* g_opened = nullptr;

// Opened once; closed at the library's end, and uninstalled then if it is still the
// installed layer.
struct DisplayLayer
{
    DisplayLayer() : layer(YX11NativeLayer::Open()) {}
    ~DisplayLayer()
    {
        if (layer && YNativeLayer::IsInstalled() && &YNativeLayer::Get() == layer.get())
            YNativeLayer::Install(nullptr);
        g_opened = nullptr;
    }
    std::unique_ptr<YX11NativeLayer> layer;
};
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
    static constinit YLibraryObject<DisplayLayer> shared;
    YX11NativeLayer* layer = shared.Get().layer.get();
    g_opened = layer;
    if (layer)
        YNativeLayer::Install(layer);
}
