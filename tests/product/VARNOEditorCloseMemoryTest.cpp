// What VARNO's editor keeps once the host closed it: the window object, not its pictures.
// Closing lets go of the decoded images and the layers made from them; opening again makes
// them afresh and shows the same pixels as the first opening. Sized to another size, the
// editor holds the pictures of that size only.

#include "CustomPlugin.h"

#include "editor/YPluginEditor.h"
#include "graphics/YImageLibrary.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YMemoryNativeLayer.h"
#include "platform/YPageMemory.h"
#include "plugin/YAudioPlugin.h"
#include "styles/YTexturedStyle.h"
#include "support/AllocationCounter.h"
#include "vst3host/YVST3TestHost.h"
#include "window/YWindowConfiguration.h"
#include "window/YWindowInterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

using namespace Steinberg;

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;
constexpr double MB = 1e6;

// The size menu's rows for 100% and 200%.
constexpr int32_t At100 = 2;
constexpr int32_t At200 = 4;

// The open editor sized by a row of its size menu (none: -1), given time on the host's
// loop and repainted in full: the picture it shows then.
std::vector<uint32_t> SizeAndCapture(YPluginEditor& editor, YMemoryNativeLayer& layer, vst3host::RunLoop& loop,
                                     int32_t sizeCommand)
{
    if (sizeCommand >= 0)
        editor.RunContextMenuCommand(sizeCommand, {});
    for (int32_t round = 0; round < 5; ++round)
        loop.Advance(20);
    const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&editor);
    if (!record)
        return {};
    // Everything invalid, then what the window procedure does for a paint message.
    editor.Invalidate();
    editor.FlushInvalidRect();
    const YNativeRect invalid = layer.BeginPaint(record->GetHandle());
    editor.GetWindowSystem()->Paint(&editor, YRect{invalid.left, invalid.top, invalid.right - 1, invalid.bottom - 1});
    layer.EndPaint(record->GetHandle());
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    layer.CaptureWindow(record->GetHandle(), pixels, width, height);
    return pixels;
}

// VARNO's editor as a host shows it on the in-memory window layer, drawn in software, with
// a data folder of its own; the style (fonts, textures), which the GUI module holds from the
// first editor on for the plug-in, is made first.
class EditorHost
{
public:
    EditorHost()
    {
        if (!mkdtemp(folder))
            return;
        setenv("XDG_DATA_HOME", folder, 1);
        setenv("YLIB_COMMON_DATA_HOME", folder, 1);
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
        layer.SetMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 96}});
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{0, 0, 2400, 2000});
        YNativeLayer::Install(&layer);
        module.emplace();
        YTexturedStyle::InstallStyleFactory();
        frame.Loop = &loop;
        adapter = new YAudioPluginVST3Adapter(
            CustomPlugin::Create(YPluginCreationRecord{&*module, YString::Literal("VARNO"), YString()}));
        holdsGUI = adapter->GetPlugin()->PrepareEditorStyle() != 0;
        if (holdsGUI)
            module->AcquireGUI();
    }
    ~EditorHost()
    {
        if (view)
            Close();
        if (adapter)
            static_cast<Vst::IComponent*>(adapter)->release();
        if (holdsGUI)
            module->ReleaseGUI();
        module.reset();
        YNativeLayer::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    bool IsReady() const { return holdsGUI; }

    // Opens the editor, sized by a row of its size menu (none: -1): the picture it shows.
    std::vector<uint32_t> Open(int32_t sizeCommand)
    {
        view = adapter->createView(ViewType::kEditor);
        view->setFrame(&frame);
        const auto parent = reinterpret_cast<void*>(uintptr_t(HostWindowId));
        if (view->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
            return {};
        YWindowInterface* window = adapter->GetPlugin()->GetEditorWindow();
        editor = window ? dynamic_cast<YPluginEditor*>(window->GetControl()) : nullptr;
        return editor ? SizeAndCapture(*editor, layer, loop, sizeCommand) : std::vector<uint32_t>();
    }
    // The open editor sized by a row of its size menu: the picture it shows then.
    std::vector<uint32_t> Resize(int32_t sizeCommand)
    {
        return editor ? SizeAndCapture(*editor, layer, loop, sizeCommand) : std::vector<uint32_t>();
    }
    void Close()
    {
        view->removed();
        view->release();
        view = nullptr;
        editor = nullptr;
        for (int32_t round = 0; round < 5; ++round)
            loop.Advance(20);
    }

private:
    char folder[32] = "/tmp/varno-editor-memory-XXXXXX";
    YMemoryNativeLayer layer;
    std::optional<YWindowsModule> module;
    vst3host::RunLoop loop;
    vst3host::PlugFrame frame;
    YAudioPluginVST3Adapter* adapter = nullptr;
    bool holdsGUI = false;
    IPlugView* view = nullptr;
    YPluginEditor* editor = nullptr;
};

// The editor opened at the size (a row of its size menu), closed, opened and closed again;
// one bit per failed check, the figures on the error output.
int ReopenedEditorFailures(int32_t sizeCommand)
{
    EditorHost host;
    if (!host.IsReady())
        return 1;
    int failed = 0;
    std::vector<uint32_t> first;
    std::vector<uint32_t> again;
    // The heap and the pages of large pictures the editor holds, without the test's own
    // pictures.
    const auto editorBytes = [&] {
        return HeldHeapBytes() + YPageMemory::GetMappedBytes() -
               int64_t((first.capacity() + again.capacity()) * sizeof(uint32_t));
    };
    const int64_t before = editorBytes();
    first = host.Open(sizeCommand);
    const int64_t open = editorBytes();
    host.Close();
    const int64_t closed = editorBytes();
    again = host.Open(-1);
    host.Close();
    const int64_t closedAgain = editorBytes();
    std::fprintf(stderr, "open %.1f MB, kept after closing %.1f MB, after the second closing %.1f MB\n",
                 double(open - before) / MB, double(closed - before) / MB, double(closedAgain - before) / MB);
    failed |= first.empty() ? 2 : 0;
    failed |= again != first ? 4 : 0;
    // The window object and its controls stay; no picture does.
    failed |= closed - before > int64_t(3 * MB) ? 8 : 0;
    // Opening again costs what the first opening cost, and no more.
    failed |= closedAgain - closed > int64_t(0.5 * MB) ? 16 : 0;
    return failed;
}

// The editor opened at 200%, closed, then opened at 100% and sized to 200% and back to 100%
// as a host does: each size shows the pixels of the editor opened at that size, and the
// product's picture library holds the pictures of the size shown only. One bit per failed
// check, the figures on the error output.
int ResizedEditorFailures()
{
    EditorHost host;
    if (!host.IsReady())
        return 1;
    const YImageLibrary& pictures = YImageLibrary::GetGlobal();
    const std::vector<uint32_t> opened200 = host.Open(At200);
    const int64_t held200 = pictures.GetHeldBytes();
    host.Close();
    const std::vector<uint32_t> opened100 = host.Open(At100);
    const int64_t held100 = pictures.GetHeldBytes();
    const std::vector<uint32_t> resized200 = host.Resize(At200);
    const int64_t heldResized200 = pictures.GetHeldBytes();
    const std::vector<uint32_t> resized100 = host.Resize(At100);
    const int64_t heldResized100 = pictures.GetHeldBytes();
    std::fprintf(stderr,
                 "pictures held: opened at 200%% %.1f MB, at 100%% %.1f MB; sized to 200%% %.1f MB, back to 100%% "
                 "%.1f MB\n",
                 double(held200) / MB, double(held100) / MB, double(heldResized200) / MB, double(heldResized100) / MB);
    int failed = 0;
    failed |= opened200.empty() || opened100.empty() || opened100.size() * 4 != opened200.size() ? 2 : 0;
    failed |= resized200 != opened200 ? 4 : 0;
    failed |= resized100 != opened100 ? 8 : 0;
    failed |= heldResized200 != held200 ? 16 : 0;
    failed |= heldResized100 != held100 ? 32 : 0;
    return failed;
}
} // namespace

// Each size in a process of its own, so that the product's picture library starts with no
// picture decoded: at 100% and at 200%.
TEST(VARNOEditorCloseMemory, AClosedEditorKeepsNoPictureAndReopensWithTheSamePixels)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int32_t sizeCommand : {At100, At200})
        EXPECT_EXIT(std::exit(ReopenedEditorFailures(sizeCommand)), testing::ExitedWithCode(0), "")
            << "size menu row " << sizeCommand;
}

// In a process of its own, so that the picture library starts with no picture decoded.
TEST(VARNOEditorCloseMemory, ASizedEditorHoldsThePicturesOfTheSizeShownOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ResizedEditorFailures()), testing::ExitedWithCode(0), "");
}
