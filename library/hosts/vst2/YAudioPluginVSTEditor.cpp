#include "hosts/vst2/YAudioPluginVSTEditor.h"

#include "core/YEntryGuard.h"
#include "plugin/YAudioPlugin.h"

namespace
{
// The editor rectangle a host reads; one for every editor of the process.
ERect sharedRect{};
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
        sharedRect = ERect{0, 0, int16_t(height), int16_t(width)};
        *rect = &sharedRect;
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
    const bool accepted = RunGuarded("YAudioPluginVSTAdapter::ChangeEditorSize",
                                     [&] { return CallHost(audioMasterSizeWindow, width, height) != 0; });
    EditorResizeGuard.store(0);
    return accepted;
}
