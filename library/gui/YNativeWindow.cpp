#include "gui/YNativeWindow.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<YOpenGLWindowFactory> g_openGLFactory{nullptr};
}

void SetOpenGLWindowFactory(YOpenGLWindowFactory factory)
{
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
