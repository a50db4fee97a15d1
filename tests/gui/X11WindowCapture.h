#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "platform/YNativeLayer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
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

// Two captured windows in one picture of the screen's part they cover (grey elsewhere),
// the second above the first: what the server shows, also where it cannot be read back
// from the screen (windows of another depth).
inline YBitmap ComposeWindows(const YBitmap& first, const YNativeRect& firstRect, const YBitmap& second,
                              const YNativeRect& secondRect)
{
    const int32_t left = std::min(firstRect.left, secondRect.left);
    const int32_t top = std::min(firstRect.top, secondRect.top);
    YBitmap whole(std::max(firstRect.right, secondRect.right) - left, std::max(firstRect.bottom, secondRect.bottom) - top);
    whole.Fill(YColor(0xFF808080));
    for (const auto& [picture, rect] : {std::pair{&first, firstRect}, std::pair{&second, secondRect}})
        for (int32_t y = 0; y < picture->GetHeight(); ++y)
            for (int32_t x = 0; x < picture->GetWidth(); ++x)
                whole.GetPixels()[size_t(rect.top - top + y) * size_t(whole.GetWidth()) + size_t(rect.left - left + x)] =
                    picture->GetPixel(x, y);
    return whole;
}
