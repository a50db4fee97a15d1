// Reads arbitrary bytes as a style file: the resource library is loaded from them, a
// settings node applied, the resources and every control kind read, and one control of
// each of the 25 control types painted into a small bitmap. Whatever the file says,
// loading fails only with a YException and painting stays inside the bitmap's memory.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YMessageHook.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YResourceLibrary.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"
#include "platform/YMemoryNativeLayer.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YStyleLook.h"
#include "styles/YTexturedStyle.h"

namespace
{
// The process's module (the owner of the styles), in a private data root with the
// in-memory window layer.
YWindowsModule& Module()
{
    static YWindowsModule* const module = [] {
        UseFuzzDataFolders("style-file");
        YMessageHook::SetHandler(&Silent);
        static YMemoryNativeLayer layer;
        YNativeLayer::Install(&layer);
        YResourceLibrary::MaxInflatedSize = 8 << 20;
        YDataNode::MaxDataSize = 16 << 20;
        YBitmap::MaxImagePixels = 1 << 20;
        return new YWindowsModule();
    }();
    return *module;
}

void PaintEveryType(YTexturedStyle& style, YControl& parent)
{
    YBitmap bitmap;
    bitmap.SetSize(48, 32);
    for (int32_t type = 0; type < YStyleLook::TypeCount; ++type)
    {
        YControl control(&parent, YString("Fuzz"));
        control.SetControlType(type);
        control.SetSize(48, 32);
        YDrawerToYBitmap drawer(&bitmap, &control, &style);
        style.UpdateColorInversion(control);
        style.PaintControl(control, drawer);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YWindowsModule& module = Module();
    YTexturedStyle style;
    style.SetModule(&module);
    try
    {
        YMemoryStream stream;
        stream.AttachBuffer(data, int64_t(size));
        style.LoadResourceLibrary(stream);
        YDataNode settings(YString("StyleConfiguration"));
        settings.SetAttribute(YHashedString("Resize"), YVariant(1.5));
        settings.SetAttribute(YHashedString("InvertColors"), YVariant(int32_t(size & 1)));
        style.YStyle::ApplySettings(settings);
        style.LoadResources(module);
    }
    catch (const YException&)
    {
        return 0;
    }
    YControl window(nullptr, YString("FuzzWindow"));
    window.SetSize(64, 48);
    PaintEveryType(style, window);
    return 0;
}
