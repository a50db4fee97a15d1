/*
 * Keeps a native window's back buffer in step with the memory the window layer offers, and holds
 * the process-wide OpenGL factory. PrepareBackBuffer picks the layer's surface or own pixels and
 * records the choice, which PresentBackBuffer relies on, so it has to run first.
 */
#include "gui/YNativeWindow.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<YOpenGLWindowFactory> g_openGLFactory{nullptr};
}

void SetOpenGLWindowFactory(YOpenGLWindowFactory factory)
{
    // Pairs with the acquire load, so a thread that reads the pointer also sees what was written
    // before it was installed.
    g_openGLFactory.store(factory, std::memory_order_release);
}

YOpenGLWindowFactory GetOpenGLWindowFactory()
{
    return g_openGLFactory.load(std::memory_order_acquire);
}

YNativeWindow::YNativeWindow()
{
    std::fill(std::begin(pointerIds), std::end(pointerIds), int64_t(-1));
}

// The back buffer goes before the OpenGL side, whose end releases the context.
YNativeWindow::~YNativeWindow()
{
    backBuffer.Clear();
    openGL.reset();
}

bool YNativeWindow::PrepareBackBuffer(int32_t width, int32_t height)
{
    const YNativeSurface surface = YNativeLayer::Get().AcquireSurface(handle, width, height);
    YColor* pixels = reinterpret_cast<YColor*>(surface.data);
    if (!pixels && onSurface)
        backBuffer.Clear(); // the memory was the layer's
    // Compared only after the buffer may have been cleared above.
    const bool sameSize = backBuffer.GetWidth() == width && backBuffer.GetHeight() == height;
    onSurface = pixels != nullptr;
    if (!pixels)
    {
        if (sameSize)
            return false;
        backBuffer.SetSize(width, height);
        return true;
    }
    // The old picture is kept only if the layer hands back the same memory at the same size and
    // not as fresh.
    if (!surface.fresh && sameSize && backBuffer.GetPixels() == pixels)
        return false;
    backBuffer.SetSizeOnMemory(width, height, pixels);
    // As a back buffer of its own starts.
    backBuffer.Fill(YColor(0xFFFFFFFFu));
    return true;
}

void YNativeWindow::PresentBackBuffer(const YNativeRect& area)
{
    if (onSurface)
    {
        YNativeLayer::Get().PresentSurface(handle, area);
        return;
    }
    const YNativePixels pixels{reinterpret_cast<const uint32_t*>(backBuffer.GetPixels()), backBuffer.GetWidth(),
                               backBuffer.GetHeight(), backBuffer.GetWidth()};
    YNativeLayer::Get().Present(handle, pixels, area);
}
