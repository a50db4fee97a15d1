// VARNO's editor view attached in a host's window, to its first picture: the host's
// attached call, then its run loop's timer until the window presents its first frame;
// removed after each one. On the in-memory window layer (no X server), so the figure is
// the editor's own work: window, layout and the first full paint of 600 x 640.
// Target: under 200 ms.
#include "CustomPlugin.h"

#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YMemoryNativeLayer.h"
#include "vst3host/YVST3TestHost.h"

#include <benchmark/benchmark.h>

using namespace Steinberg;

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;

// The in-memory layer counting the frames presented.
class CountingLayer : public YMemoryNativeLayer
{
public:
    void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) override
    {
        ++presented;
        YMemoryNativeLayer::Present(window, pixels, rect);
    }
    void PresentSurface(YNativeWindowHandle window, const YNativeRect& rect) override
    {
        ++presented;
        YMemoryNativeLayer::PresentSurface(window, rect);
    }
    int64_t presented = 0;
};

void BM_AttachedToFirstPicture(benchmark::State& state)
{
    CountingLayer layer;
    YNativeLayer::Install(&layer);
    layer.RegisterForeignWindow(HostWindowId, YNativeRect{0, 0, 1200, 1000});
    {
        YWindowsModule module;
        auto* adapter = new YAudioPluginVST3Adapter(
            CustomPlugin::Create(YPluginCreationRecord{&module, YString::Literal("VARNO"), YString()}));
        vst3host::RunLoop loop;
        vst3host::PlugFrame frame;
        frame.Loop = &loop;
        IPlugView* view = adapter->createView(ViewType::kEditor);
        view->setFrame(&frame);
        ViewRect size{};
        view->getSize(&size);
        void* parent = reinterpret_cast<void*>(uintptr_t(HostWindowId));
        for (auto _ : state)
        {
            const int64_t before = layer.presented;
            if (view->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
            {
                state.SkipWithError("attached failed");
                break;
            }
            for (int32_t round = 0; round < 100 && layer.presented == before; ++round)
                loop.Advance(20);
            if (layer.presented == before)
            {
                state.SkipWithError("no picture");
                break;
            }
            state.PauseTiming();
            view->removed();
            state.ResumeTiming();
        }
        state.counters["width"] = size.getWidth();
        state.counters["height"] = size.getHeight();
        view->release();
        static_cast<Vst::IComponent*>(adapter)->release();
    }
    YNativeLayer::Install(nullptr);
}
BENCHMARK(BM_AttachedToFirstPicture)->Unit(benchmark::kMillisecond);
} // namespace
