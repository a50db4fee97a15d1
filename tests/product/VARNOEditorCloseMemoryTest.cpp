// What VARNO's editor keeps once the host closed it: the window object, not its pictures.
// Closing lets go of the decoded images and the layers made from them; opening again makes
// them afresh and shows the same pixels as the first opening.

#include "CustomPlugin.h"

#include "editor/YPluginEditor.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YMemoryNativeLayer.h"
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
#include <vector>

using namespace Steinberg;

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;
constexpr double MB = 1e6;

// One opening of the editor on the in-memory window layer, drawn in software: the picture
// it shows after a full repaint.
std::vector<uint32_t> OpenAndCapture(YAudioPluginVST3Adapter& adapter, YMemoryNativeLayer& layer,
                                     vst3host::RunLoop& loop, vst3host::PlugFrame& frame, int32_t sizeCommand,
                                     IPlugView*& view)
{
    view = adapter.createView(ViewType::kEditor);
    view->setFrame(&frame);
    if (view->attached(reinterpret_cast<void*>(uintptr_t(HostWindowId)), kPlatformTypeX11EmbedWindowID) != kResultOk)
        return {};
    YWindowInterface* window = adapter.GetPlugin()->GetEditorWindow();
    auto* editor = window ? dynamic_cast<YPluginEditor*>(window->GetControl()) : nullptr;
    if (!editor)
        return {};
    if (sizeCommand >= 0)
        editor->RunContextMenuCommand(sizeCommand, {});
    for (int32_t round = 0; round < 5; ++round)
        loop.Advance(20);
    const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(editor);
    if (!record)
        return {};
    // Everything invalid, then what the window procedure does for a paint message.
    editor->Invalidate();
    editor->FlushInvalidRect();
    const YNativeRect invalid = layer.BeginPaint(record->GetHandle());
    editor->GetWindowSystem()->Paint(editor, YRect{invalid.left, invalid.top, invalid.right - 1, invalid.bottom - 1});
    layer.EndPaint(record->GetHandle());
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    layer.CaptureWindow(record->GetHandle(), pixels, width, height);
    return pixels;
}

void Close(IPlugView*& view, vst3host::RunLoop& loop)
{
    view->removed();
    view->release();
    view = nullptr;
    for (int32_t round = 0; round < 5; ++round)
        loop.Advance(20);
}

// The editor opened at the size (a row of its size menu), closed, opened and closed again;
// one bit per failed check, the figures on the error output.
int ReopenedEditorFailures(int32_t sizeCommand)
{
    char folder[] = "/tmp/varno-close-memory-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("YLIB_COMMON_DATA_HOME", folder, 1);
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
    YMemoryNativeLayer layer;
    layer.SetMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 96}});
    layer.RegisterForeignWindow(HostWindowId, YNativeRect{0, 0, 2400, 2000});
    YNativeLayer::Install(&layer);
    int failed = 0;
    {
        YWindowsModule module;
        YTexturedStyle::InstallStyleFactory();
        vst3host::RunLoop loop;
        vst3host::PlugFrame frame;
        frame.Loop = &loop;
        auto* adapter = new YAudioPluginVST3Adapter(
            CustomPlugin::Create(YPluginCreationRecord{&module, YString::Literal("VARNO"), YString()}));
        IPlugView* view = nullptr;
        // The style (fonts, textures) is the GUI module's, held from the first editor on
        // by the plug-in, not by the editor: made before the first figure, it is left out.
        if (adapter->GetPlugin()->PrepareEditorStyle() == 0)
            return 1;
        module.AcquireGUI();
        std::vector<uint32_t> first;
        std::vector<uint32_t> again;
        // The heap the editor holds, without the test's own pictures.
        const auto editorBytes = [&] {
            return HeldHeapBytes() - int64_t((first.capacity() + again.capacity()) * sizeof(uint32_t));
        };
        const int64_t before = editorBytes();
        first = OpenAndCapture(*adapter, layer, loop, frame, sizeCommand, view);
        const int64_t open = editorBytes();
        Close(view, loop);
        const int64_t closed = editorBytes();
        again = OpenAndCapture(*adapter, layer, loop, frame, -1, view);
        Close(view, loop);
        const int64_t closedAgain = editorBytes();
        std::fprintf(stderr, "open %.1f MB, kept after closing %.1f MB, after the second closing %.1f MB\n",
                     double(open - before) / MB, double(closed - before) / MB, double(closedAgain - before) / MB);
        failed |= first.empty() ? 2 : 0;
        failed |= again != first ? 4 : 0;
        // The window object and its controls stay; no picture does.
        failed |= closed - before > int64_t(3 * MB) ? 8 : 0;
        // Opening again costs what the first opening cost, and no more.
        failed |= closedAgain - closed > int64_t(0.5 * MB) ? 16 : 0;
        static_cast<Vst::IComponent*>(adapter)->release();
        module.ReleaseGUI();
    }
    YNativeLayer::Install(nullptr);
    std::filesystem::remove_all(folder);
    return failed;
}
} // namespace

// Each size in a process of its own, so that the product's picture library starts with no
// picture decoded. Rows 2 and 4 of the editor's size menu: 100% and 200%.
TEST(VARNOEditorCloseMemory, AClosedEditorKeepsNoPictureAndReopensWithTheSamePixels)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int32_t sizeCommand : {2, 4})
        EXPECT_EXIT(std::exit(ReopenedEditorFailures(sizeCommand)), testing::ExitedWithCode(0), "")
            << "size menu row " << sizeCommand;
}
