#include "plugin/YAudioPlugin.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "params/YMultiParameter.h"
#include "window/YWindowInterface.h"

#include <atomic>

namespace
{
std::atomic<YAudioPlugin::EditorWindowFactory> editorWindowFactory{nullptr};
} // namespace

void YAudioPlugin::SetEditorWindowFactory(EditorWindowFactory factory)
{
    editorWindowFactory.store(factory, std::memory_order_release);
}

YWindowInterface* YAudioPlugin::CreateEditorWindow(YControl* parent, const YString& text)
{
    const EditorWindowFactory factory = editorWindowFactory.load(std::memory_order_acquire);
    return factory ? factory(parent, text, *this) : nullptr;
}

bool YAudioPlugin::CreateEditor(YControl* parent)
{
    if (editorWindow && ownedEditorWindow)
        return true;
    return RunGuarded("YAudioPlugin::CreateEditor", [&] {
        if (PrepareEditorStyle() == 0)
            return false;
        std::unique_ptr<YWindowInterface> window(CreateEditorWindow(parent, GetName()));
        if (!window)
            return false;
        ownedEditorWindow = std::move(window);
        editorWindow = ownedEditorWindow.get();
        ActivateEditorWindow();
        ResizeEditorWindow(true);
        return true;
    }, false);
}

void YAudioPlugin::ActivateEditorWindow()
{
    YScopedLock lock(GetEditorLock());
    if (editorWindow)
        editorWindow->ActivateAsEditor();
}

void YAudioPlugin::SetEditorOpen(bool open)
{
    GetSharedState().EditorOpen = open;
    if (!open && editorWindow)
        OnEditorClosing();
}

void YAudioPlugin::DestroyEditorContents()
{
    RunGuarded("YAudioPlugin::DestroyEditorContents", [&] {
        YScopedLock lock(GetEditorLock());
        OnEditorClosing();
        try
        {
            for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
                GetMultiParameter(k)->ClearGUI();
        }
        catch (const YException&)
        {
        }
    });
}

void YAudioPlugin::DestroyPluginWindow()
{
    RunGuarded("YAudioPlugin::DestroyPluginWindow", [&] {
        YScopedLock lock(GetEditorLock());
        DestroyEditorContents();
        if (ownedEditorWindow && editorWindow == ownedEditorWindow.get())
            editorWindow = nullptr;
        ownedEditorWindow.reset();
    });
}
