/*
 * Creates, shows and tears down the plugin's editor window and runs the parameter context menu,
 * reaching the user interface through a factory and hooks installed at run time. CreateEditor
 * fails until a factory is set, and ShowParameterMenu reports false without a menu hook.
 * ownedEditorWindow holds the window's lifetime while editorWindow is the pointer the other
 * methods use, so the two are set and cleared together. Repaint and layout requests go to the
 * nearest window up the parent chain and are dropped while its editor is closed.
 */
#include "plugin/YAudioPlugin.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "params/YMultiParameter.h"
#include "plugin/YHostParameter.h"
#include "window/YMenuInterface.h"
#include "window/YWindowInterface.h"

#include <atomic>

namespace
{
// Null until SetEditorWindowFactory runs. The release store there pairs with the acquire load in
// CreateEditorWindow.
std::atomic<YAudioPlugin::EditorWindowFactory> editorWindowFactory{nullptr};
// Not atomic, unlike the factory, so hooks have to be installed before another thread can read
// them.
YAudioPlugin::EditorHooks editorHooks;

struct TagRow
{
    const char* Name;
    const char* Tags;
};
constexpr TagRow HelpTags[] = {
    {"name", "<l1><cred>"},     {"shortcut", "<p><cgreen>"}, {"shortcutnop", "<cgreen>"}, {"control", "<cgreen>"},
    {"value", "<cgreen>"},      {"reference", "<cred><i>"},  {"symbol", "<cgreen>"},      {"example", "<i>"},
    {"range", "<cgreen>"},      {"module", "<b><cred>"},
};
} // namespace

void YAudioPlugin::SetEditorHooks(const EditorHooks& hooks)
{
    editorHooks = hooks;
}

YAudioPlugin::EditorHooks YAudioPlugin::GetEditorHooks()
{
    return editorHooks;
}

YString YAudioPlugin::GetHelpTagSet()
{
    YString text;
    for (const TagRow& row : HelpTags)
    {
        text += YTextView("<tagset name=\"");
        text += YString(row.Name).View();
        text += YTextView("\">");
        text += YString(row.Tags).View();
        text += YTextView("</tagset>");
    }
    return text;
}

void YAudioPlugin::BuildParameterMenu(int32_t row, YMenuInterface& menu)
{
    menu.AddMenuItem(YString("Default value"), YString("Resets the parameter to its default value."), 116,
                     DefaultValueCommand);
    // Help is left out only for a valid row whose parameter has no help text. The range test comes
    // first so that GetHostRow never sees a bad index.
    if (row >= 0 && row < GetHostRowCount() && GetHostRow(row)->GetParameter()->GetHelp().IsEmpty())
        return;
    menu.AddMenuItem(YString("Help"), YString("Displays information about the parameter."), 30, HelpCommand);
}

bool YAudioPlugin::ShowParameterMenu(int32_t row, YControl* control)
{
    if (!editorHooks.runMenu)
        return false;
    // The lambda captures by reference, so the hook may call it only before it returns.
    const int64_t command = editorHooks.runMenu(control, [&](YMenuInterface& menu) { BuildParameterMenu(row, menu); });
    RunParameterMenuCommand(row, command);
    return true;
}

void YAudioPlugin::RunParameterMenuCommand(int32_t row, int64_t command)
{
    if (row < 0 || row >= GetHostRowCount())
        return;
    YParameterBase* parameter = GetHostRow(row)->GetParameter();
    if (command == HelpCommand)
    {
        // The tag definitions go in front of the help text, so they are defined before the text
        // uses them.
        const YString markup = GetHelpTagSet().View() + parameter->GetHelp().View();
        if (editorHooks.showHelp)
            editorHooks.showHelp(GetDialogOwner(), markup);
        return;
    }
    if (command != DefaultValueCommand)
        return;
    // Listeners get the value read back after setting, and only if SetNormalized returned true.
    // The SetChanged call below happens either way.
    if (parameter->SetNormalized(parameter->GetDefaultNormalized()))
        parameter->NotifyChanged(parameter->GetNormalized());
    if (auto* edited = dynamic_cast<YParameter*>(parameter))
        edited->SetChanged(true, false, true);
}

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
        // Must be set before ActivateEditorWindow, which does nothing while this pointer is null.
        editorWindow = ownedEditorWindow.get();
        ActivateEditorWindow();
        ResizeEditorWindow(true);
        return true;
    }, false);
}

void YAudioPlugin::ActivateEditorWindow()
{
    // Taken before the pointer test, so DestroyPluginWindow cannot delete the window between test
    // and call.
    YScopedLock lock(GetEditorLock());
    if (editorWindow)
        editorWindow->ActivateAsEditor();
}

void YAudioPlugin::SetEditorOpen(bool open)
{
    GetSharedState().EditorOpen.store(open, std::memory_order_relaxed);
    // Hidden displays cost the audio thread nothing.
    if (analyserFeed)
        analyserFeed->SetFeeding(open);
    // Closing keeps the window object and only releases its pictures; DestroyPluginWindow is what
    // deletes it.
    if (!open && editorWindow)
    {
        OnEditorClosing();
        editorWindow->ReleasePictures();
    }
}

// A plugin without its own window uses that of its closest ancestor that has one, and that
// ancestor's open state decides. Returns null if the chain ends without a window.
YWindowInterface* YAudioPlugin::GetShownEditorWindow()
{
    YAudioPlugin* owner = this;
    while (!owner->editorWindow && owner->GetParent())
        owner = owner->GetParent();
    return owner->IsEditorOpen() ? owner->editorWindow : nullptr;
}

void YAudioPlugin::InvalidateEditor()
{
    if (YWindowInterface* window = GetShownEditorWindow())
        window->Repaint();
}

void YAudioPlugin::UpdateEditorLayout()
{
    if (YWindowInterface* window = GetShownEditorWindow())
        window->RequestLayout();
}

void YAudioPlugin::RelayoutEditor()
{
    if (YWindowInterface* window = GetShownEditorWindow())
        window->LayOutAgain();
}

YAnalyserFeed& YAudioPlugin::ProvideAnalyserFeed()
{
    if (!analyserFeed)
    {
        // Built and given its feeding state before the locks are taken, so they cover only the
        // pointer swap.
        auto feed = std::make_unique<YAnalyserFeed>();
        feed->SetFeeding(IsEditorOpen());
        YScopedLock processing(GetProcessingLock());
        YScopedLock audio(GetAudioLock());
        analyserFeed = std::move(feed);
    }
    return *analyserFeed;
}

void YAudioPlugin::DestroyEditorContents()
{
    RunGuarded("YAudioPlugin::DestroyEditorContents", [&] {
        YScopedLock lock(GetEditorLock());
        OnEditorClosing();
        if (analyserFeed)
            analyserFeed->SetFeeding(false);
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
        // DestroyEditorContents takes the same lock again, so it has to be one that a thread can
        // enter twice.
        YScopedLock lock(GetEditorLock());
        DestroyEditorContents();
        // The pointer is cleared before the window is deleted, and is left alone if it refers to a
        // window not owned here.
        if (ownedEditorWindow && editorWindow == ownedEditorWindow.get())
            editorWindow = nullptr;
        ownedEditorWindow.reset();
    });
}
