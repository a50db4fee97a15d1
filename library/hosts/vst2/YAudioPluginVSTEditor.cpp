#include "hosts/vst2/YAudioPluginVSTEditor.h"

#include "core/YEntryGuard.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "platform/YNativeLayer.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>

namespace
{
// The height of a dialog's frame: a parent that is larger by twice this across is taken
// for the frame around the editor's window and the walk stops there.
constexpr int32_t DialogFrameHeight = 3;
// A parent larger by more than this is a window of its own that holds the editor.
constexpr int32_t MaxFrameGrowth = 80;
} // namespace

YAudioPluginVSTAdapter::YEditor::YEditor(YAudioPluginVSTAdapter& adapter)
    : AEffEditor(&adapter), adapter(adapter), hostEditor(adapter)
{
}

bool YAudioPluginVSTAdapter::YEditor::getRect(ERect** rect)
{
    return RunGuarded("YAudioPluginVSTAdapter::YEditor::getRect", [&] {
        int32_t width = 0;
        int32_t height = 0;
        if (!hostEditor.CreateWindow() || !hostEditor.GetReportedSize(width, height))
            return false;
        reportedRect = ERect{0, 0, int16_t(height), int16_t(width)};
        *rect = &reportedRect;
        return true;
    });
}

bool YAudioPluginVSTAdapter::YEditor::open(void* window)
{
    systemWindow = window;
    return RunGuarded("YAudioPluginVSTAdapter::YEditor::open", [&] {
        return window && hostEditor.Open(uint64_t(reinterpret_cast<uintptr_t>(window)), nullptr);
    });
}

void YAudioPluginVSTAdapter::YEditor::close()
{
    RunGuarded("YAudioPluginVSTAdapter::YEditor::close", [&] { hostEditor.Close(); });
}

void YAudioPluginVSTAdapter::YEditor::idle()
{
    RunGuarded("YAudioPluginVSTAdapter::YEditor::idle", [&] {
        adapter.GetPlugin()->ProcessUpdate();
        hostEditor.Idle();
    });
}

bool YAudioPluginVSTAdapter::YEditor::ProcessKey(const VstKeyCode& keyCode, bool down, const char* entryName)
{
    return RunGuarded(entryName, [&] {
        YControl* window = hostEditor.GetWindow();
        return window && YHostEditor::ProcessVSTKeyDown(keyCode.character, keyCode.virt, *window, down) != 0;
    });
}

bool YAudioPluginVSTAdapter::YEditor::onKeyDown(VstKeyCode& keyCode)
{
    return ProcessKey(keyCode, true, "YAudioPluginVSTAdapter::YEditor::onKeyDown");
}

bool YAudioPluginVSTAdapter::YEditor::onKeyUp(VstKeyCode& keyCode)
{
    return ProcessKey(keyCode, false, "YAudioPluginVSTAdapter::YEditor::onKeyUp");
}

bool YAudioPluginVSTAdapter::ChangeEditorSize(int32_t width, int32_t height)
{
    YAudioPlugin* plugin = GetPlugin();
    if (!plugin || !plugin->GetEditorWindow() || !plugin->IsEditorOpen())
        return false;
    int32_t free = 0;
    if (!EditorResizeGuard.compare_exchange_strong(free, 1))
        return false;
    const bool done = RunGuarded("YAudioPluginVSTAdapter::ChangeEditorSize", [&] {
        if (CallHost(audioMasterSizeWindow, width, height) != 0)
            return true;
        auto* editor = static_cast<YEditor*>(getEditor());
        return editor && editor->FitHostWindows(width, height);
    });
    EditorResizeGuard.store(0);
    return done;
}

bool YAudioPluginVSTAdapter::YEditor::FitHostWindows(int32_t width, int32_t height)
{
    YControl* window = hostEditor.GetWindow();
    const YNativeWindow* native = window ? YWin32WindowSystem::FindNativeWindow(window) : nullptr;
    if (!native || !native->GetHandle() || !systemWindow)
        return false;
    YNativeLayer& layer = YNativeLayer::Get();
    uint64_t p = uint64_t(reinterpret_cast<uintptr_t>(systemWindow));
    int32_t grownWidth = 0;
    int32_t grownHeight = 0;
    if (!layer.GetSystemWindowSize(p, grownWidth, grownHeight))
        return false;
    grownWidth = grownHeight = 0;
    const auto resize = [&](uint64_t target) {
        layer.ResizeSystemWindow(target, width + 1 + grownWidth, height + 1 + grownHeight);
    };
    while (grownWidth != 2 * DialogFrameHeight && p)
    {
        const uint64_t q = layer.GetSystemParent(p);
        int32_t pWidth = 0, pHeight = 0, qWidth = 0, qHeight = 0;
        if (!q || !layer.GetSystemWindowSize(p, pWidth, pHeight) || !layer.GetSystemWindowSize(q, qWidth, qHeight))
            break;
        resize(p);
        const int32_t nextWidth = grownWidth + qWidth - pWidth;
        const int32_t nextHeight = grownHeight + qHeight - pHeight;
        if (nextWidth > MaxFrameGrowth || nextHeight > MaxFrameGrowth)
            return true;
        grownWidth = std::max(nextWidth, 0);
        grownHeight = std::max(nextHeight, 0);
        p = q;
    }
    resize(p);
    return true;
}
