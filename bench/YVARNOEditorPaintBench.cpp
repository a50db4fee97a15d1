// VARNO's editor repainted in full (invalidate, flush and the paint step of WM_PAINT into
// the window's back buffer) on the in-memory window layer, at 100% (600 x 640) and 200%
// (1200 x 1280), through the software drawer and, where EGL works, through the OpenGL
// drawer on Mesa's llvmpipe with the read-back that presents it. Beside them pixman does
// the same blits on buffers of the same sizes: the background over the whole window and
// one composite per placed element over its rectangle, each from a picture at the
// description's resolution (twice 100%), filtered down at 100% and copied at 200%.
// Targets: the software repaint at most 1.5 times pixman's blits, 5 ms at 100% and
// 12.5 ms at 200%. OpenGL: figures only. VARNOEditorMemory gives the memory the software
// editor holds while open and after closing (targets: at most 30 MB open, at most 3 MB
// after closing); VARNOEditorMemorySized the same for an editor opened at 100% and then
// sized as a host sizes it.
#include "CustomPlugin.h"

#include "editor/YPluginEditor.h"
#include "gui/YNativeWindow.h"
#include "gui/YOpenGLWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YMemoryNativeLayer.h"
#include "plugin/YAudioPlugin.h"
#include "styles/YTexturedStyle.h"
#include "vst3host/YVST3TestHost.h"
#include "window/YWindowConfiguration.h"
#include "window/YWindowInterface.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;

// The process's resident anonymous memory (RssAnon of /proc/self/status) after the heap
// has given back what it can, in bytes.
int64_t ResidentAnonymousBytes()
{
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stoll(line.substr(8)) * 1024;
    return 0;
}

// The row of the editor's size menu for a size percentage (100 or 200).
int32_t SizeCommand(int32_t percent)
{
    return percent == 200 ? 4 : 2;
}

// VARNO's editor shown in a host window of the in-memory layer (one 4K monitor), at a size
// percentage (100 or 200) and with the GPU setting given ("Enable": 0 software, 2 OpenGL,
// for which the OpenGL windows are let in). With a first percentage the editor is shown and
// painted at that size before it is sized to the percentage.
class ShownEditor
{
public:
    ShownEditor(int32_t percent, int32_t gpu, int32_t firstPercent = 0)
    {
        YNativeLayer::Install(&layer);
        layer.SetMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 96}});
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{0, 0, 2400, 2000});
        YWindowConfiguration::Set(YWindowConfiguration::Enable, gpu);
        if (gpu != 0)
            YOpenGLWindow::Install();
        module = std::make_unique<YWindowsModule>();
        // The product's module installs the textured style once it is initialised.
        YTexturedStyle::InstallStyleFactory();
        adapter = new YAudioPluginVST3Adapter(
            CustomPlugin::Create(YPluginCreationRecord{module.get(), YString::Literal("VARNO"), YString()}));
        frame.Loop = &loop;
        residentBeforeStyle = ResidentAnonymousBytes();
        // The style (fonts, textures) is the GUI module's: the first editor makes it, the
        // plug-in keeps it while the editor is closed. Made first, it is counted apart.
        if (adapter->GetPlugin() && adapter->GetPlugin()->PrepareEditorStyle() != 0)
        {
            module->AcquireGUI();
            holdsGUI = true;
        }
        residentBeforeView = ResidentAnonymousBytes();
        view = adapter->createView(ViewType::kEditor);
        view->setFrame(&frame);
        ViewRect size{};
        view->getSize(&size);
        attached = view->attached(reinterpret_cast<void*>(uintptr_t(HostWindowId)), kPlatformTypeX11EmbedWindowID) ==
                   kResultOk;
        YWindowInterface* window = adapter->GetPlugin() ? adapter->GetPlugin()->GetEditorWindow() : nullptr;
        editor = window ? dynamic_cast<YPluginEditor*>(window->GetControl()) : nullptr;
        if (!attached || !editor)
            return;
        const std::vector<YMultiParameter*> none;
        if (firstPercent != 0)
        {
            editor->RunContextMenuCommand(SizeCommand(firstPercent), none);
            for (int32_t round = 0; round < 5; ++round)
                loop.Advance(20);
            RepaintAll();
        }
        editor->RunContextMenuCommand(SizeCommand(percent), none);
        for (int32_t round = 0; round < 5; ++round)
            loop.Advance(20);
    }
    ~ShownEditor()
    {
        Close();
        static_cast<Vst::IComponent*>(adapter)->release();
        if (holdsGUI)
            module->ReleaseGUI();
        module.reset();
        SetOpenGLWindowFactory(nullptr);
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
        YNativeLayer::Install(nullptr);
    }

    // Takes the editor's view away; the plug-in stays.
    void Close()
    {
        if (!view)
            return;
        view->removed();
        view->release();
        view = nullptr;
        editor = nullptr;
    }

    bool IsShown() const { return attached && editor; }
    bool DrawsWithOpenGL() const
    {
        const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(editor);
        return record && record->GetOpenGL();
    }
    // Everything invalid, then what the window procedure does for WM_PAINT.
    void RepaintAll()
    {
        editor->Invalidate();
        editor->FlushInvalidRect();
        const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(editor)->GetHandle();
        const YNativeRect invalid = layer.BeginPaint(handle);
        editor->GetWindowSystem()->Paint(editor, YRect{invalid.left, invalid.top, invalid.right - 1, invalid.bottom - 1});
        layer.EndPaint(handle);
    }

    YMemoryNativeLayer layer;
    std::unique_ptr<YWindowsModule> module;
    YAudioPluginVST3Adapter* adapter = nullptr;
    vst3host::RunLoop loop;
    vst3host::PlugFrame frame;
    IPlugView* view = nullptr;
    bool attached = false;
    YPluginEditor* editor = nullptr;
    bool holdsGUI = false;
    int64_t residentBeforeStyle = 0;
    int64_t residentBeforeView = 0;
};

void VARNOEditorRepaint(benchmark::State& state)
{
    const int32_t percent = int32_t(state.range(0));
    const bool openGL = state.range(1) != 0;
    ShownEditor shown(percent, openGL ? 2 : 0);
    if (!shown.IsShown())
    {
        state.SkipWithError("the editor did not open");
        return;
    }
    if (shown.DrawsWithOpenGL() != openGL)
    {
        state.SkipWithError(openGL ? "no OpenGL drawer here" : "the software drawer was not chosen");
        return;
    }
    for (auto _ : state)
        shown.RepaintAll();
    state.counters["width"] = shown.editor->GetWidth();
    state.counters["height"] = shown.editor->GetHeight();
    state.counters["elements"] = double(shown.editor->GetPlacements().size());
}
BENCHMARK(VARNOEditorRepaint)
    ->ArgNames({"percent", "opengl"})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond);

// What the editor shown in software adds to the process's resident anonymous memory
// while it is open (after one full repaint, its style included) and what it keeps after
// it is closed (the style apart, which the plug-in keeps), in MB, at 100% and 200%, shown
// at the first percentage before when one is given. One run: a figure, not a speed.
void MeasureEditorMemory(benchmark::State& state, int32_t firstPercent)
{
    for (auto _ : state)
    {
        ShownEditor shown(int32_t(state.range(0)), 0, firstPercent);
        if (!shown.IsShown())
        {
            state.SkipWithError("the editor did not open");
            return;
        }
        shown.RepaintAll();
        const int64_t open = ResidentAnonymousBytes() - shown.residentBeforeStyle;
        shown.Close();
        for (int32_t round = 0; round < 5; ++round)
            shown.loop.Advance(20);
        const int64_t closed = ResidentAnonymousBytes() - shown.residentBeforeView;
        state.counters["open_MB"] = double(open) / 1e6;
        state.counters["closed_MB"] = double(closed) / 1e6;
        state.counters["style_MB"] = double(shown.residentBeforeView - shown.residentBeforeStyle) / 1e6;
    }
}
void VARNOEditorMemory(benchmark::State& state)
{
    MeasureEditorMemory(state, 0);
}
BENCHMARK(VARNOEditorMemory)->ArgName("percent")->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same for the editor opened and painted at 100%, then sized to 200% as a host sizes it.
void VARNOEditorMemorySized(benchmark::State& state)
{
    MeasureEditorMemory(state, 100);
}
BENCHMARK(VARNOEditorMemorySized)->ArgName("percent")->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// A premultiplied picture with an alpha ramp, so that OVER has real work.
std::vector<uint32_t> MakeSource(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint32_t a = uint32_t((x + y) & 0xFF);
            pixels[size_t(y) * size_t(width) + size_t(x)] = a << 24 | (a / 2) << 16 | (a / 3) << 8 | (a / 4);
        }
    return pixels;
}

void PixmanSameBlits(benchmark::State& state)
{
    const int32_t percent = int32_t(state.range(0));
    std::vector<YRect> blits;
    int32_t width = 0;
    int32_t height = 0;
    YPoint reference{};
    {
        ShownEditor shown(percent, 0);
        if (!shown.IsShown())
        {
            state.SkipWithError("the editor did not open");
            return;
        }
        width = shown.editor->GetWidth();
        height = shown.editor->GetHeight();
        reference = shown.editor->GetReferenceSize();
        for (const YElementPlacement& placement : shown.editor->GetPlacements())
            blits.push_back(YRect{placement.left, placement.top, placement.right, placement.bottom});
    }
    const double scale = reference.x > 0 ? double(width) / reference.x : 1.0;
    std::vector<uint32_t> target(size_t(width) * size_t(height));
    std::vector<uint32_t> background = MakeSource(reference.x, reference.y);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, target.data(), width * 4);
    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, reference.x, reference.y, background.data(), reference.x * 4);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(1.0 / scale), pixman_double_to_fixed(1.0 / scale));
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, scale < 1.0 ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
        for (const YRect& blit : blits)
        {
            const int32_t x = int32_t(blit.left * scale);
            const int32_t y = int32_t(blit.top * scale);
            const int32_t w = int32_t((blit.right - blit.left + 1) * scale);
            const int32_t h = int32_t((blit.bottom - blit.top + 1) * scale);
            if (w > 0 && h > 0)
                pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, x, y, 0, 0, x, y, w, h);
        }
        benchmark::DoNotOptimize(target.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.counters["width"] = width;
    state.counters["height"] = height;
    state.counters["blits"] = double(blits.size() + 1);
}
BENCHMARK(PixmanSameBlits)->ArgName("percent")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
} // namespace
