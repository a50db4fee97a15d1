// Presenting a window's back buffer of 1000 x 600 pixels on an X server (Xvfb under
// ./test.sh), whole and one 64 x 64 rectangle of it, through MIT-SHM and through the
// connection (XPutImage). Each present ends when the server has drawn it. Goals: the whole
// buffer through MIT-SHM within 2 ms and at least twice as fast as the plain path; the
// small rectangle within a tenth of the whole.
#include "platform/YX11NativeLayer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int32_t Width = 1000;
constexpr int32_t Height = 600;

void Present(benchmark::State& state, bool sharedMemory, YNativeRect rect)
{
    const std::unique_ptr<YX11NativeLayer> layer = YX11NativeLayer::Open();
    if (!layer)
    {
        state.SkipWithError("no X display (DISPLAY)");
        return;
    }
    YNativeWindowParams params;
    params.className = "STATIC";
    params.style = WS_POPUP | WS_VISIBLE;
    params.width = Width;
    params.height = Height;
    const YNativeWindowHandle window = layer->CreateWindow(params);
    layer->SetSharedMemoryAllowed(sharedMemory);
    if (layer->IsUsingSharedMemory() != sharedMemory)
    {
        state.SkipWithError("the server offers no MIT-SHM");
        return;
    }
    std::vector<uint32_t> pixels(size_t(Width) * Height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const YNativePixels buffer{pixels.data(), Width, Height, Width};
    for (auto _ : state)
        layer->Present(window, buffer, rect);
    state.SetBytesProcessed(int64_t(state.iterations()) * (rect.right - rect.left) * (rect.bottom - rect.top) * 4);
    layer->DestroyWindow(window);
}

void WholeShared(benchmark::State& state)
{
    Present(state, true, {0, 0, Width, Height});
}
void WholePlain(benchmark::State& state)
{
    Present(state, false, {0, 0, Width, Height});
}
void SmallShared(benchmark::State& state)
{
    Present(state, true, {400, 300, 464, 364});
}
void SmallPlain(benchmark::State& state)
{
    Present(state, false, {400, 300, 464, 364});
}
}

BENCHMARK(WholeShared)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallShared)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallPlain)->Unit(benchmark::kMicrosecond);
