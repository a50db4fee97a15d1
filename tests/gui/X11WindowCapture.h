#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "platform/YNativeLayer.h"

#include <cstdint>
#include <vector>

// What the server shows of the window now, opaque; false before it shows the whole window.
inline bool CaptureShownWindow(YNativeLayer& layer, const YControl& window, YBitmap& picture)
{
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(&window)->GetHandle();
    if (!layer.CaptureWindow(handle, pixels, width, height) || width != window.GetWidth() ||
        height != window.GetHeight())
        return false;
    picture.SetSize(width, height);
    for (size_t i = 0; i < pixels.size(); ++i)
        picture.GetPixels()[i] = YColor(pixels[i] | 0xFF000000u);
    return true;
}
