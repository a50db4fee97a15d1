// Opens a VST 2 library's editor in a window of the X server ($DISPLAY) as a Linux host
// does: the editor's rectangle, a host window of that size, effEditOpen with the window's
// id, then the host's idle calls (effEditIdle) every 10 ms.
//     vst2host-show <library.so> [--screenshot FILE]
// Exit 0 when the editor opened and painted.

#include "vst2host/YVST2TestHost.h"
#include "vst3host/YHostPicture.h"
#include "vst3host/YVST3HostWindow.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace
{
int Run(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: vst2host-show <library.so> [--screenshot FILE]\n");
        return 2;
    }
    const std::string screenshot = argc >= 4 && std::strcmp(argv[2], "--screenshot") == 0 ? argv[3] : "";
    vst2host::Host host;
    vst2host::Library library(argv[1]);
    vst2host::Effect effect(library.CreateEffect());
    if (!effect.IsValid() || !(effect.Get()->flags & effFlagsHasEditor))
    {
        std::fprintf(stderr, "no effect with an editor in %s: %s\n", argv[1], library.GetError().c_str());
        return 1;
    }
    effect.Prepare(48000.0f, 512);
    ERect* rect = nullptr;
    if (effect.Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect)
    {
        std::fprintf(stderr, "no editor rectangle\n");
        return 1;
    }
    const int32_t width = rect->right - rect->left;
    const int32_t height = rect->bottom - rect->top;
    std::printf("size %dx%d\n", width, height);
    vst3host::HostWindow window(width, height);
    if (!window.IsOpen() ||
        effect.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(window.GetId()))) != 1)
    {
        std::fprintf(stderr, "the editor could not be opened\n");
        return 1;
    }
    std::vector<uint32_t> pixels;
    bool painted = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!painted && std::chrono::steady_clock::now() < end)
    {
        effect.Dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pixels = window.Capture();
        painted = vst3host::ShowsAPicture(pixels);
    }
    std::printf("picture %s\n", painted ? "shown" : "missing");
    if (!screenshot.empty() && !pixels.empty())
        vst3host::SavePicture(pixels, window.GetWidth(), window.GetHeight(), screenshot);
    effect.Dispatch(effEditClose);
    return painted ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return Run(argc, argv);
}
