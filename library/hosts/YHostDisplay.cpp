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
} // namespace

void YHostDisplay::Ensure()
{
    if (YNativeLayer::IsInstalled())
        return;
    static DisplayLayer shared;
    if (shared.layer)
        YNativeLayer::Install(shared.layer.get());
}
